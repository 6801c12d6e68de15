// What a tween changes: a driver reads the start value when the tween starts and writes the
// value for a given eased progress. Drivers of transform values, of values reached through a
// getter and setter, the punch, and the timeline of a sequence. Internal to the tween library.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng::tween::detail {

// How the start value of a tween is found.
enum class FromMode : uint8_t {
  None,      // the target's value when the tween starts
  Reversed,  // From(): the given end value is the start, the target's value the end
  Given,     // From(v): v is the start
};

// --- value arithmetic; the ends are exact, so a finished tween sits exactly on its end value ---

inline float Mix(float a, float b, float t) { return (1 - t) * a + t * b; }
inline Vec3 Mix(Vec3 a, Vec3 b, float t) { return a * (1 - t) + b * t; }
inline Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline Quat Mix(Quat a, Quat b, float t) { return t >= 1 ? b : Quat::Slerp(a, b, t); }

inline float Add(float a, float d) { return a + d; }
inline Vec3 Add(Vec3 a, Vec3 d) { return a + d; }
inline Color Add(Color a, Color d) { return {a.r + d.r, a.g + d.g, a.b + d.b, a.a + d.a}; }
inline Quat Add(Quat a, Quat d) { return (a * d).Normalized(); }

// The start of pass `k` of an incremental loop from `a` to `b`: each pass goes on by b - a.
inline float Repeat(float a, float b, int k) { return a + (b - a) * static_cast<float>(k); }
inline Vec3 Repeat(Vec3 a, Vec3 b, int k) { return a + (b - a) * static_cast<float>(k); }
inline Color Repeat(Color a, Color b, int k) {
  return {Repeat(a.r, b.r, k), Repeat(a.g, b.g, k), Repeat(a.b, b.b, k), Repeat(a.a, b.a, k)};
}
Quat Repeat(Quat a, Quat b, int k);

// --- where values are read and written ---------------------------------------------------------

struct PositionAccess {
  Transform* transform;
  bool world;
  Vec3 Get() const { return world ? transform->position() : transform->localPosition; }
  void Set(Vec3 v) const {
    if (world) transform->SetPosition(v);
    else transform->localPosition = v;
  }
};

// One coordinate of the position; the others are left as they are.
struct AxisAccess {
  Transform* transform;
  bool world;
  int axis;
  float Get() const { return (world ? transform->position() : transform->localPosition)[axis]; }
  void Set(float v) const {
    if (!world) {
      transform->localPosition[axis] = v;
      return;
    }
    Vec3 p = transform->position();
    p[axis] = v;
    transform->SetPosition(p);
  }
};

struct RotationAccess {
  Transform* transform;
  bool world;
  Quat Get() const { return world ? transform->rotation() : transform->localRotation; }
  void Set(Quat q) const {
    if (world) transform->SetRotation(q);
    else transform->localRotation = q;
  }
};

struct ScaleAccess {
  Transform* transform;
  Vec3 Get() const { return transform->localScale; }
  void Set(Vec3 v) const { transform->localScale = v; }
};

template <class V>
struct FunctionAccess {
  std::function<V()> get;
  std::function<void(V)> set;
  V Get() const { return get(); }
  void Set(V v) const { set(v); }
};

// --- drivers -------------------------------------------------------------------------------------

template <class V, class Access>
struct ValueDriver {
  using Value = V;
  Access access;
  V from{};
  V to{};

  void Startup(FromMode mode, bool relative) {
    if (mode == FromMode::None) from = access.Get();
    if (relative && mode != FromMode::Reversed) to = Add(from, to);
  }
  void Apply(float progress, int pass, bool incremental) {
    if (incremental && pass > 0) {
      access.Set(Mix(Repeat(from, to, pass), Repeat(from, to, pass + 1), progress));
    } else {
      access.Set(Mix(from, to, progress));
    }
  }
  // From(): the end value becomes the start and applies at once; the current value is the end.
  void Reverse(bool relative) {
    V current = access.Get();
    from = relative ? Add(current, to) : to;
    to = current;
    access.Set(from);
  }
  void StartAt(V start) {
    from = start;
    access.Set(from);
  }
};

// Swings around the value the target had when the punch started and comes back to it exactly.
template <class Access>
struct PunchDriver {
  Access access;
  Vec3 amount;
  int vibrato = 10;
  float elasticity = 1;
  Vec3 rest{};

  void Startup(FromMode, bool) { rest = access.Get(); }
  void Apply(float progress, int, bool) {
    float swing = easing::Punch(progress, vibrato, elasticity);
    access.Set(swing == 0 ? rest : rest + amount * swing);
  }
};

// The tweens and callbacks of a sequence, each at its time on the sequence's timeline.
struct SequenceTimeline {
  struct Entry {
    double start;
    uint32_t slot;
  };
  struct Callback {
    double at;
    std::function<void()> call;
  };
  std::vector<Entry> tweens;
  std::vector<Callback> callbacks;
  double duration = 0;
  double lastInsert = 0;     // where the last tween went in; Join adds there
  double lastPosition = -1;  // where the last render left the timeline; -1 before the first
  int lastPass = -1;
};

using Driver = std::variant<std::monostate, ValueDriver<Vec3, PositionAccess>, ValueDriver<float, AxisAccess>,
                            ValueDriver<Quat, RotationAccess>, ValueDriver<Vec3, ScaleAccess>,
                            PunchDriver<ScaleAccess>, ValueDriver<float, FunctionAccess<float>>,
                            ValueDriver<Vec3, FunctionAccess<Vec3>>,
                            ValueDriver<Color, FunctionAccess<Color>>, SequenceTimeline>;

}  // namespace eng::tween::detail

// Handles to tweens and sequences. A handle is a small value, copied freely, that controls its
// tween while the tween lives and does nothing once it has ended or been killed (it never
// dangles). Settings return the handle, so they chain:
//
//   tween::Move(product->transform(), slideEnd, 1.0f).SetDelay(0.4f).OnComplete([this] { ... });
//   tween::Scale(button->transform(), {1.25f, 1.25f, 1.25f}, 0.5f).SetLoops(-1, LoopType::Yoyo);
//
// Tweens start playing by themselves and first advance in the frame after the one they were
// made in. Settings apply at once; timing settings of a tween inside a sequence are read when it
// is added. The functions that make tweens are in Tweens.h.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Easing.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng::tween {

enum class LoopType {
  Restart,      // each pass starts again from the start value
  Yoyo,         // every second pass plays backwards
  Incremental,  // each pass goes on from where the last one ended (a sequence restarts)
};

struct TweenId {
  uint32_t manager = 0;  // 0: no tween
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const TweenId&) const = default;
};

template <class Self>
class TweenControls {
 public:
  // --- settings ------------------------------------------------------------------------------
  // Default: Ease::OutQuad; Ease::Linear for punches and for a sequence's timeline.
  const Self& SetEase(Ease ease) const;
  const Self& SetEase(const Curve& curve) const;
  // Seconds to wait before the first pass (and again after Restart).
  const Self& SetDelay(float seconds) const;
  // Plays `loops` passes; -1 plays without end.
  const Self& SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // The end value is an offset from the start value (for rotations: turned further by it).
  const Self& SetRelative(bool relative = true) const;
  // true: advanced by real time, which a time scale of 0 does not stop. Default: game time.
  const Self& SetUpdate(bool realTime) const;
  // false: the tween stays after completing, so it can be rewound and restarted; kill it then.
  const Self& SetAutoKill(bool autoKill) const;
  // Ends the tween silently (no callbacks) once `owner` is destroyed. Tweens of a transform are
  // bound to its object anyway; tweens through a getter and setter to the owner they name.
  const Self& SetLink(Ref<Object> owner) const;

  // Once, when the first pass begins (after the delay).
  const Self& OnStart(std::function<void()> callback) const;
  // After every frame that moved the tween.
  const Self& OnUpdate(std::function<void()> callback) const;
  // When the last pass ends (again after a restart).
  const Self& OnComplete(std::function<void()> callback) const;
  // Once, when the tween goes away: killed, or completed with auto-kill on.
  const Self& OnKill(std::function<void()> callback) const;

  // --- control (a tween inside a sequence is controlled through its sequence) ----------------
  void Play() const;
  void Pause() const;
  // Back to the start values and paused.
  void Rewind() const;
  // Back to the start values, the delay included, and playing.
  void Restart() const;
  // Jumps to the end values and completes (a tween without end does nothing).
  void Complete() const;
  // Ends the tween: its OnKill runs; with `complete` it first jumps to the end and completes.
  void Kill(bool complete = false) const;

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds of one pass, without delay and loops.
  float Duration() const;

  TweenId id() const { return id_; }

 protected:
  TweenControls() = default;
  explicit TweenControls(TweenId id) : id_(id) {}

 private:
  TweenId id_;
};

// Any tween or sequence.
class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenControls(id) {}
  template <class S>
  Tween(const TweenControls<S>& other) : TweenControls(other.id()) {}
};

// A tween of one value of type V (float, Vec3, Quat or Color), which can start from elsewhere.
template <class V>
class TweenOf : public TweenControls<TweenOf<V>> {
 public:
  TweenOf() = default;
  explicit TweenOf(TweenId id) : TweenControls<TweenOf<V>>(id) {}

  // A from-tween: the end value given becomes the start value and applies at once; the tween
  // then goes to the value the target had. Call before the tween starts, after SetRelative.
  const TweenOf& From() const;
  // Starts from `start`, applied at once, instead of the target's value when the tween starts.
  const TweenOf& From(V start) const;
};

// Tweens and callbacks placed on one timeline and played as one tween. Add everything before
// the sequence starts (the frame after it was made); a tween added becomes part of the sequence.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : TweenControls(id) {}

  // After everything added so far.
  const Sequence& Append(const Tween& tween) const;
  // At the same time as the tween added last.
  const Sequence& Join(const Tween& tween) const;
  // At `seconds` from the start of the timeline.
  const Sequence& Insert(float seconds, const Tween& tween) const;
  const Sequence& AppendInterval(float seconds) const;
  const Sequence& AppendCallback(std::function<void()> callback) const;
  const Sequence& InsertCallback(float seconds, std::function<void()> callback) const;
};

}  // namespace eng::tween

// Making tweens: each picks the driver for what it changes and hands it to the manager.
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace eng::tween {

using namespace detail;

namespace {
// Turns each request into a driver, which holds how to reach the value and where it should end,
// and hands it through Make to the manager of the current world. The public functions fix the
// world flag or axis and call a helper, which also names the object the tween is bound to. The
// value drivers leave their middle member empty, since the start value is read only when the tween
// begins to play.
template <class Handle, class D>
Handle Make(D driver, float duration, Object* target, Ease ease = kDefaultEase) {
  return Handle(Manager().Add(std::move(driver), duration, target, ease));
}

TweenOf<Vec3> Position(Transform& t, bool world, Vec3 to, float duration) {
  return Make<TweenOf<Vec3>>(ValueDriver<Vec3, PositionAccess>{{&t, world}, {}, to}, duration,
                             t.gameObject());
}

TweenOf<float> Axis(Transform& t, bool world, int axis, float to, float duration) {
  return Make<TweenOf<float>>(ValueDriver<float, AxisAccess>{{&t, world, axis}, {}, to}, duration,
                              t.gameObject());
}

TweenOf<Quat> Rotation(Transform& t, bool world, Quat to, float duration) {
  // The end rotation is brought to unit length first, so a quaternion of length 2 gives the same
  // turn as one of length 1.
  return Make<TweenOf<Quat>>(ValueDriver<Quat, RotationAccess>{{&t, world}, {}, to.Normalized()}, duration,
                             t.gameObject());
}

template <class V>
TweenOf<V> Value(Object* owner, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
  // Calling an empty std::function throws, so it is caught here, where the tween is made, and not
  // in a later frame. The caller gets a default handle and nothing is added to the manager.
  if (!get || !set) {
    Log::Error("tween: To needs both a getter and a setter");
    return {};
  }
  return Make<TweenOf<V>>(ValueDriver<V, FunctionAccess<V>>{{std::move(get), std::move(set)}, {}, to},
                          duration, owner);
}
}  // namespace

TweenManager& Manager() { return World::Current().Service<TweenManager>(); }

TweenOf<Vec3> Move(Transform& t, Vec3 to, float duration) { return Position(t, true, to, duration); }
TweenOf<Vec3> LocalMove(Transform& t, Vec3 to, float duration) { return Position(t, false, to, duration); }
TweenOf<float> MoveX(Transform& t, float to, float duration) { return Axis(t, true, 0, to, duration); }
TweenOf<float> MoveY(Transform& t, float to, float duration) { return Axis(t, true, 1, to, duration); }
TweenOf<float> MoveZ(Transform& t, float to, float duration) { return Axis(t, true, 2, to, duration); }
TweenOf<float> LocalMoveX(Transform& t, float to, float duration) { return Axis(t, false, 0, to, duration); }
TweenOf<float> LocalMoveY(Transform& t, float to, float duration) { return Axis(t, false, 1, to, duration); }
TweenOf<float> LocalMoveZ(Transform& t, float to, float duration) { return Axis(t, false, 2, to, duration); }
TweenOf<Quat> Rotate(Transform& t, Quat to, float duration) { return Rotation(t, true, to, duration); }
TweenOf<Quat> LocalRotate(Transform& t, Quat to, float duration) { return Rotation(t, false, to, duration); }

TweenOf<Vec3> Scale(Transform& t, Vec3 to, float duration) {
  return Make<TweenOf<Vec3>>(ValueDriver<Vec3, ScaleAccess>{{&t}, {}, to}, duration, t.gameObject());
}

Tween PunchScale(Transform& t, Vec3 amount, float duration, int vibrato, float elasticity) {
  // Settings out of range are pulled in, not refused: vibrato 0 becomes 1 and elasticity 1.5
  // becomes 1.
  PunchDriver<ScaleAccess> punch{{&t}, amount, std::max(1, vibrato), std::clamp(elasticity, 0.0f, 1.0f), {}};
  return Make<Tween>(punch, duration, t.gameObject(), Ease::Linear);
}

// The overloads name exact std::function types so that lambdas convert to them; the Value template
// could not deduce V from a lambda.
TweenOf<float> To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration) {
  return Value(owner, std::move(get), std::move(set), to, duration);
}
TweenOf<Vec3> To(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                 float duration) {
  return Value(owner, std::move(get), std::move(set), to, duration);
}
TweenOf<Color> To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                  float duration) {
  return Value(owner, std::move(get), std::move(set), to, duration);
}

// The duration of 0 does not set the length, since TweenSlot::PassLength reads a sequence's length
// from its timeline. The null target binds it to no object.
Sequence NewSequence() { return Make<Sequence>(SequenceTimeline{}, 0, nullptr, Ease::Linear); }

}  // namespace eng::tween

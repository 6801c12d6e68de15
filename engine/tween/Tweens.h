// The functions that make tweens in the current world: moves, one-axis moves, rotations the
// shortest way, scale, punch scale, values reached through a getter and setter, and sequences.
// Each returns a playing tween (see Tween.h for its settings) that first advances in the next
// frame and starts from the value its target has then. Transform tweens are bound to the
// transform's object and end silently when it is destroyed.
//
//   tween::LocalMoveY(bill, 4.9f, 2.0f);
//   tween::LocalRotate(holder, Quat::Euler(a, 0, 0), 0.5f).From(Quat::Euler(-a, 0, 0));
//   tween::To(group, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 1.0f, 0.7f).From(0.0f);
#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace eng::tween {

class TweenManager;

// The current world's manager.
TweenManager& Manager();

// World position; and local position.
TweenOf<Vec3> Move(Transform& transform, Vec3 to, float duration);
TweenOf<Vec3> LocalMove(Transform& transform, Vec3 to, float duration);
// One coordinate of the world or local position; the other two are left as they are.
TweenOf<float> MoveX(Transform& transform, float to, float duration);
TweenOf<float> MoveY(Transform& transform, float to, float duration);
TweenOf<float> MoveZ(Transform& transform, float to, float duration);
TweenOf<float> LocalMoveX(Transform& transform, float to, float duration);
TweenOf<float> LocalMoveY(Transform& transform, float to, float duration);
TweenOf<float> LocalMoveZ(Transform& transform, float to, float duration);
// World or local rotation, turning the shortest way.
TweenOf<Quat> Rotate(Transform& transform, Quat to, float duration);
TweenOf<Quat> LocalRotate(Transform& transform, Quat to, float duration);
// Local scale.
TweenOf<Vec3> Scale(Transform& transform, Vec3 to, float duration);
// Pushes the local scale by `amount` and lets it spring back over `duration` in `vibrato`
// swings to alternate sides, dying out; `elasticity` (0 to 1) is how far the swings past rest
// go, relative to the push. Ends exactly on the scale the transform had when the punch started.
// Its default easing is Linear: the swings are its own shape.
Tween PunchScale(Transform& transform, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);

// A value reached through `get` and `set`. `owner` is the object those reach into: the tween
// ends silently when it is destroyed (nullptr: a value that outlives every object).
TweenOf<float> To(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration);
TweenOf<Vec3> To(Object* owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                 float duration);
TweenOf<Color> To(Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                  float duration);

// An empty sequence; fill it in the same frame (Sequence in Tween.h).
Sequence NewSequence();

}  // namespace eng::tween

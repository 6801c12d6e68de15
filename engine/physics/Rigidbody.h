// A rigid body: the velocity of an object that code moves. The physics world moves every
// non-kinematic body by its velocity and angular velocity once per frame, after Update (game
// time). There is no contact solver and no gravity: movers that keep a body on the ground read
// `useGravity` and do it themselves. Zeroing `velocity` stops a body on the spot.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Vec3 velocity;         // world units per second
  Vec3 angularVelocity;  // radians per second about a world axis
  bool isKinematic = false;
  bool useGravity = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  int slot_ = -1;
};

}  // namespace eng

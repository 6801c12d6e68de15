/*
 * Enrols the body with its world's physics service while it is enabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void Rigidbody::OnEnable() {
  physics_ = &world().Service<PhysicsWorld>();
  physics_->Register(this);
}

void Rigidbody::OnDisable() {
  // Null before the first enable and after the physics world has been destroyed.
  if (physics_) physics_->Unregister(this);
}

}  // namespace eng

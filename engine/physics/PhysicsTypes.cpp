/*
 * Binds the names used in data to the C++ component types and their members, in one pass over the
 * given registry. The strings are the data-side names, so renaming a member here leaves existing
 * data readable, while changing a string does not.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void RegisterPhysicsTypes(data::ComponentRegistry& registry) {
  registry.Enum<Axis>({{Axis::X, "X"}, {Axis::Y, "Y"}, {Axis::Z, "Z"}});
  registry.Register<BoxCollider>("BoxCollider")
      .Field("isTrigger", &BoxCollider::isTrigger)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  registry.Register<SphereCollider>("SphereCollider")
      .Field("isTrigger", &SphereCollider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  registry.Register<CapsuleCollider>("CapsuleCollider")
      .Field("isTrigger", &CapsuleCollider::isTrigger)
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
  // The body's `physics_` and `slot_` are left out because they are bookkeeping that registration
  // with the physics world sets at run time.
  registry.Register<Rigidbody>("Rigidbody")
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity);
}

}  // namespace eng

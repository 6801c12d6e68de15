/*
 * Turns a collider's local settings and its object's transform into a world shape on request, and
 * keeps the collider registered with the physics service while enabled. Shapes are worked out
 * afresh on each call, and negative sizes or scales count by their magnitude.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {
Vec3 AbsScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

int Collider::layer() const { return gameObject()->layer(); }
const std::string& Collider::tag() const { return gameObject()->tag(); }
bool Collider::CompareTag(std::string_view tag) const { return gameObject()->CompareTag(tag); }
Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
  physics_ = &world().Service<PhysicsWorld>();
  physics_->Register(this);
}

void Collider::OnDisable() {
  // physics_ is null until the first enable.
  if (physics_) physics_->Unregister(this);
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Vec3 half = Vec3::Scale(AbsScale(t), Vec3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}) * 0.5f;
  return WorldShape::Box(t.TransformPoint(center), t.rotation(), half);
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Vec3 s = AbsScale(t);
  return WorldShape::Sphere(t.TransformPoint(center), std::fabs(radius) * std::max({s.x, s.y, s.z}));
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  Vec3 s = AbsScale(t);
  int axis = static_cast<int>(direction);
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::fabs(radius) * across;
  // Height includes the caps: 2 high with radius 0.5 leaves a half segment of 0.5. A height below
  // the diameter clamps to 0, which makes a sphere.
  float halfInner = std::max(std::fabs(height) * s[axis] * 0.5f - r, 0.0f);
  Vec3 localAxis;
  localAxis[axis] = 1;
  // Only rotation is applied to the axis, as halfInner already holds the scale.
  return WorldShape::Capsule(t.TransformPoint(center), t.rotation() * localAxis * halfInner, r);
}

}  // namespace eng

#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {
Vec3 Abs(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }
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
  const Transform::WorldPose pose = transform().PoseOf(center);
  Vec3 half = Vec3::Scale(Abs(pose.scale), Abs(size)) * 0.5f;
  return WorldShape::Box(pose.point, pose.rotation, half);
}

Collider::ShapeParameters BoxCollider::shapeParameters() const {
  return {center.x, center.y, center.z, size.x, size.y, size.z};
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform::WorldPose pose = transform().PoseOf(center);
  Vec3 s = Abs(pose.scale);
  return WorldShape::Sphere(pose.point, std::fabs(radius) * std::max({s.x, s.y, s.z}));
}

Collider::ShapeParameters SphereCollider::shapeParameters() const { return {center.x, center.y, center.z, radius}; }

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Transform::WorldPose pose = transform().PoseOf(center);
  Vec3 s = Abs(pose.scale);
  int axis = static_cast<int>(direction);
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  float r = std::fabs(radius) * across;
  float halfInner = std::max(std::fabs(height) * s[axis] * 0.5f - r, 0.0f);
  Vec3 localAxis;
  localAxis[axis] = 1;
  return WorldShape::Capsule(pose.point, pose.rotation * localAxis * halfInner, r);
}

Collider::ShapeParameters CapsuleCollider::shapeParameters() const {
  return {center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
}

}  // namespace eng

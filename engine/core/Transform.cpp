#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner_->childCount(); }
Transform* Transform::GetChild(int index) const { return &owner_->GetChild(index)->transform(); }
int Transform::GetSiblingIndex() const { return owner_->GetSiblingIndex(); }

Transform* Transform::Find(std::string_view path) const {
  GameObject* g = owner_->Find(path);
  return g ? &g->transform() : nullptr;
}

// Scales, rotates, then moves: with scale 2, no rotation and position (1,0,0), local (3,0,0)
// becomes (7,0,0) in the parent's space.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = localPosition + localRotation * Vec3::Scale(localScale, local);
  const Transform* up = parent();
  return up ? up->TransformPoint(p) : p;
}

Transform::WorldPose Transform::PoseOf(Vec3 local) const {
  constexpr int kMaxDepth = 64;
  const Transform* chain[kMaxDepth];
  int depth = 0;
  for (const Transform* t = this; t; t = t->parent()) {
    if (depth == kMaxDepth) return {TransformPoint(local), rotation(), lossyScale()};
    chain[depth++] = t;
  }
  WorldPose pose{local, chain[depth - 1]->localRotation, chain[depth - 1]->localScale};
  for (int i = 0; i < depth; ++i)
    pose.point = chain[i]->localPosition + chain[i]->localRotation * Vec3::Scale(chain[i]->localScale, pose.point);
  for (int i = depth - 2; i >= 0; --i) {
    pose.rotation = pose.rotation * chain[i]->localRotation;
    pose.scale = Vec3::Scale(pose.scale, chain[i]->localScale);
  }
  return pose;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* up = parent();
  Vec3 inParent = up ? up->InverseTransformPoint(world) : world;
  Vec3 v = localRotation.Inverse() * (inParent - localPosition);
  // An axis scaled to zero has no inverse; its coordinate becomes 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale.x), safeDiv(v.y, localScale.y), safeDiv(v.z, localScale.z)};
}

Vec3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* up = parent();
  localPosition = up ? up->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* up = parent();
  return up ? up->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
  const Transform* up = parent();
  localRotation = up ? (up->rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? Vec3::Scale(up->lossyScale(), localScale) : localScale;
}

void Transform::LookAt(Vec3 worldTarget, Vec3 upAxis) {
  Vec3 dir = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, upAxis));
}

}  // namespace eng

// Position, rotation and scale of an object relative to its parent, and the world pose derived
// from the chain of parents. The hierarchy itself (parent, children in sibling order) lives on
// GameObject; Transform offers the familiar views of it.
#pragma once

#include <string_view>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale = Vec3::One();

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  // A descendant by a path of names separated by '/', or nullptr.
  Transform* Find(std::string_view path) const;

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 lossyScale() const;

  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // TransformPoint(local), rotation() and lossyScale() in one walk up the hierarchy, with the
  // same results: colliders need all three every frame.
  struct WorldPose {
    Vec3 point;
    Quat rotation;
    Vec3 scale;
  };
  WorldPose PoseOf(Vec3 local) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
  void SetPositionAndRotation(Vec3 p, Quat r) {
    SetPosition(p);
    SetRotation(r);
  }

 private:
  GameObject* owner_;
};

}  // namespace eng

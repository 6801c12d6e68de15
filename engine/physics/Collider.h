// Colliders: the shapes that ray casts and sphere overlaps find. Each is set in its object's
// local space (centre and size before the object's world pose and scale), takes part while it
// is enabled on an active object, and answers with its object's layer and tag.
//
// Scale follows the usual engine rules: a box scales per axis; a sphere's radius scales by the
// largest axis; a capsule's height scales along its axis and its radius by the larger of the
// other two.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/physics/Shapes.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  // Triggers are found by queries unless a query asks to skip them.
  bool isTrigger = false;

  int layer() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  // The rigid body on this object or its nearest ancestor that has one.
  Rigidbody* attachedRigidbody() const;

  // The shape in world space from the object's pose right now.
  virtual WorldShape ComputeWorldShape() const = 0;
  Aabb bounds() const { return ComputeWorldShape().Bounds(); }
  // What the world shape is made of besides the transforms above it.
  using ShapeParameters = std::array<float, 8>;
  virtual ShapeParameters shapeParameters() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  int slot_ = -1;             // index in the physics world's dense list while registered
  uint64_t enableOrder_ = 0;  // query results come in the order colliders were enabled
};

class BoxCollider : public Collider {
 public:
  Vec3 center;
  Vec3 size = Vec3::One();

  WorldShape ComputeWorldShape() const override;
  ShapeParameters shapeParameters() const override;
};

class SphereCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;

  WorldShape ComputeWorldShape() const override;
  ShapeParameters shapeParameters() const override;
};

enum class Axis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  Axis direction = Axis::Y;

  WorldShape ComputeWorldShape() const override;
  ShapeParameters shapeParameters() const override;
};

}  // namespace eng

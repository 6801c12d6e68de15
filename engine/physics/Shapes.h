// Collision shapes in world space and the exact tests the physics queries run on them: ray
// against box, sphere and capsule, sphere against each, and their bounding boxes.
// A ray that starts inside a shape does not hit it.
#pragma once

#include <algorithm>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

struct Aabb {
  Vec3 min, max;

  Vec3 Center() const { return (min + max) * 0.5f; }
  static Aabb Union(const Aabb& a, const Aabb& b) {
    return {Vec3::Min(a.min, b.min), Vec3::Max(a.max, b.max)};
  }
  bool operator==(const Aabb&) const = default;
};

enum class WorldShapeKind { Box, Sphere, Capsule };

// One collider's shape after its object's world pose and scale are applied.
struct WorldShape {
  WorldShapeKind kind = WorldShapeKind::Box;
  Vec3 center;
  Quat rotation;     // box only
  Vec3 halfExtents;  // box only
  Vec3 halfSegment;  // capsule only: from the centre to one end of its inner segment
  float radius = 0;  // sphere and capsule

  static WorldShape Box(Vec3 center, Quat rotation, Vec3 halfExtents);
  static WorldShape Sphere(Vec3 center, float radius);
  static WorldShape Capsule(Vec3 center, Vec3 halfSegment, float radius);

  Aabb Bounds() const;
};

struct ShapeHit {
  float distance = 0;
  Vec3 normal;
};

// The first entry of `ray` (unit direction) into `shape` within `maxDistance`.
bool IntersectRay(const Ray& ray, float maxDistance, const WorldShape& shape, ShapeHit& out);
// Whether the sphere touches or overlaps `shape`.
bool OverlapsSphere(Vec3 center, float radius, const WorldShape& shape);

// 1 / direction per axis, kept finite so that no slab product becomes 0 * infinity.
Vec3 InverseDirection(Vec3 direction);

// Slab test of a ray against a box, for the broad phase; `inverseDirection` comes from
// InverseDirection. Returns the entry distance (0 when the origin is inside), or a negative value
// on a miss.
inline float RayEntersAabb(Vec3 origin, Vec3 inverseDirection, float maxDistance, const Aabb& box) {
  // Written out per axis: this is the innermost loop of every ray cast.
  float x1 = (box.min.x - origin.x) * inverseDirection.x, x2 = (box.max.x - origin.x) * inverseDirection.x;
  float y1 = (box.min.y - origin.y) * inverseDirection.y, y2 = (box.max.y - origin.y) * inverseDirection.y;
  float z1 = (box.min.z - origin.z) * inverseDirection.z, z2 = (box.max.z - origin.z) * inverseDirection.z;
  float enter = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
  float exit =
      std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), maxDistance));
  return enter <= exit ? enter : -1.0f;
}

inline bool SphereTouchesAabb(Vec3 center, float radius, const Aabb& box) {
  Vec3 nearest = Vec3::Min(Vec3::Max(center, box.min), box.max);
  return (center - nearest).SqrLength() <= radius * radius;
}

}  // namespace eng

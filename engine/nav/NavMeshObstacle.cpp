/*
 * Converts a box in an object's local space to the world-space form the mesh builder takes;
 * absolute values keep half sizes positive under mirrored scales.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace eng {

NavBox WorldBoxOf(const Transform& transform, Vec3 center, Vec3 size) {
  Vec3 scale = transform.lossyScale();
  Vec3 half{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z)};
  return {transform.TransformPoint(center), half * 0.5f, transform.rotation()};
}

NavBox NavMeshObstacle::WorldBox() const { return WorldBoxOf(transform(), center, size); }

}  // namespace eng

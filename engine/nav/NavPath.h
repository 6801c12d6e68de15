// The answers of navigation queries: the status of a path, a path as its corner points, and a
// point found on the mesh.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

enum class NavMeshPathStatus {
  PathComplete,  // the path ends at the target
  PathPartial,   // the target is off the mesh or cannot be reached: the path ends nearest to it
  PathInvalid,   // no path: no mesh, or the start is not on it
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vec3> corners;  // start first, end last; empty when invalid

  float Length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += Vec3::Distance(corners[i - 1], corners[i]);
    return sum;
  }
};

struct NavMeshHit {
  bool hit = false;
  Vec3 position;
  float distance = std::numeric_limits<float>::infinity();
};

}  // namespace eng

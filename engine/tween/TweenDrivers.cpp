// Driver arithmetic that does not fit in a line.
#include "engine/tween/TweenDrivers.h"

#include <algorithm>
#include <cmath>

namespace eng::tween::detail {

Quat Repeat(Quat a, Quat b, int k) {
  // The turn from a to b, taken k times.
  Quat step = (a.Inverse() * b).Normalized();
  if (step.w < 0) step = {-step.x, -step.y, -step.z, -step.w};
  float half = std::acos(std::min(step.w, 1.0f));
  float s = std::sin(half);
  if (s < 1e-6f) return a;
  Vec3 axis{step.x / s, step.y / s, step.z / s};
  return (a * Quat::AngleAxis(2 * half * kRad2Deg * static_cast<float>(k), axis)).Normalized();
}

}  // namespace eng::tween::detail

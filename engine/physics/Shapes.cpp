/*
 * Builds boxes, spheres and capsules in world space and computes their bounds, ray entries and
 * overlaps with a sphere. IntersectRay and OverlapsSphere choose the test by `kind`, and each test
 * reads just the fields that the matching factory fills in. Boxes are tested in their own frame,
 * where they are axis-aligned, and capsules as a segment with a radius. Ray directions must be
 * unit length, because the sphere formula relies on it and the ray parameter is returned as the
 * distance. A ray that starts inside a shape does not hit it.
 */
#include "engine/physics/Shapes.h"

#include <cmath>
#include <limits>

namespace eng {

namespace {

// Serves both as a bound on squared lengths and as a bound on single direction components.
constexpr float kParallel = 1e-12f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = ab.SqrLength();
  // A segment without length has no direction to project on, and dividing by its squared length
  // would fail.
  if (len2 < kParallel) return a;
  float t = std::clamp(Vec3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

bool RaySphere(const Ray& ray, Vec3 center, float radius, float& t) {
  Vec3 oc = ray.origin - center;
  float b = Vec3::Dot(oc, ray.direction);
  // With a unit direction the hit solves t^2 + 2bt + c = 0. Starting 5 units from the center of a
  // unit sphere and heading straight at it, b = -5, c = 24 and disc = 1, so the smaller root gives
  // t = 4.
  float c = oc.SqrLength() - radius * radius;
  if (c <= 0 || b > 0) return false;  // inside, or outside and heading away
  float disc = b * b - c;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return true;
}

bool RayBox(const Ray& ray, float maxDistance, const WorldShape& box, ShapeHit& out) {
  Quat toLocal = box.rotation.Inverse();
  Vec3 o = toLocal * (ray.origin - box.center);
  Vec3 d = toLocal * ray.direction;
  const Vec3& h = box.halfExtents;
  // The ray is inside the box while it is between all three pairs of faces, which is from the
  // latest entry to the earliest exit. If the entry passes the exit, the ray misses.
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces the ray never crosses them: it misses if it starts outside
    // them, and otherwise they set no limit.
    if (std::fabs(d[i]) < kParallel) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    // A negative direction component meets the positive face first, so the two crossings are put
    // in order.
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  // A negative entry means the ray starts inside (or the box is behind it).
  if (enter < 0 || enter > maxDistance) return false;
  Vec3 normal;
  // The face that was entered last is the one hit, and its normal points against the ray on that
  // axis.
  normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
  out = {enter, box.rotation * normal};
  return true;
}

// The first entry into the capsule's cylindrical side, between its two end circles.
bool RayCylinderSide(const Ray& ray, Vec3 a, Vec3 b, float radius, float& t) {
  Vec3 axis = b - a;
  float length = axis.Length();
  // A capsule this short is covered by its two end spheres.
  if (length < 1e-6f) return false;
  Vec3 u = axis / length;
  Vec3 oa = ray.origin - a;
  // Removing the part along the axis from direction and origin leaves a ray against a circle in
  // the plane across the axis.
  Vec3 dp = ray.direction - u * Vec3::Dot(ray.direction, u);
  Vec3 op = oa - u * Vec3::Dot(oa, u);
  float qa = dp.SqrLength();
  // A ray along the axis cannot enter through the side, only through the end spheres.
  if (qa < kParallel) return false;
  float qb = Vec3::Dot(op, dp);
  float qc = op.SqrLength() - radius * radius;
  float disc = qb * qb - qa * qc;
  if (disc < 0) return false;
  // `qa` stays in the formula because the projected direction is generally shorter than one;
  // dividing by it gives a distance along the original ray.
  float hit = (-qb - std::sqrt(disc)) / qa;
  if (hit < 0) return false;
  float along = Vec3::Dot(oa + ray.direction * hit, u);
  // Beyond either end the infinite cylinder is no longer part of the capsule, and the end spheres
  // take over.
  if (along < 0 || along > length) return false;
  t = hit;
  return true;
}

bool RayCapsule(const Ray& ray, float maxDistance, const WorldShape& capsule, ShapeHit& out) {
  Vec3 a = capsule.center - capsule.halfSegment;
  Vec3 b = capsule.center + capsule.halfSegment;
  float r = capsule.radius;
  // The parts overlap inside the capsule, so a ray starting in one could still report entering
  // another; this test rules that out first.
  if ((ray.origin - ClosestOnSegment(ray.origin, a, b)).SqrLength() <= r * r) return false;
  // Outside the capsule the ray is outside each of its parts, so the first entry into the
  // union is the nearest entry into any part.
  float best = std::numeric_limits<float>::infinity();
  float t;
  if (RaySphere(ray, a, r, t)) best = std::min(best, t);
  if (RaySphere(ray, b, r, t)) best = std::min(best, t);
  if (RayCylinderSide(ray, a, b, r, t)) best = std::min(best, t);
  if (best > maxDistance) return false;
  Vec3 p = ray.GetPoint(best);
  // The nearest point on the inner segment gives the right normal for the side and the round ends
  // alike.
  out = {best, (p - ClosestOnSegment(p, a, b)).Normalized()};
  return true;
}

}  // namespace

WorldShape WorldShape::Box(Vec3 center, Quat rotation, Vec3 halfExtents) {
  WorldShape s;
  s.kind = WorldShapeKind::Box;
  s.center = center;
  s.rotation = rotation;
  s.halfExtents = halfExtents;
  return s;
}

WorldShape WorldShape::Sphere(Vec3 center, float radius) {
  WorldShape s;
  s.kind = WorldShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Capsule(Vec3 center, Vec3 halfSegment, float radius) {
  WorldShape s;
  s.kind = WorldShapeKind::Capsule;
  s.center = center;
  s.halfSegment = halfSegment;
  s.radius = radius;
  return s;
}

Aabb WorldShape::Bounds() const {
  Vec3 extent;
  switch (kind) {
    case WorldShapeKind::Box:
      // Each rotated half edge adds its absolute reach on the world axes. Half extents (2, 1, 1)
      // turned 90 degrees about z give an extent of (1, 2, 1).
      extent = Abs(rotation * Vec3{halfExtents.x, 0, 0}) + Abs(rotation * Vec3{0, halfExtents.y, 0}) +
               Abs(rotation * Vec3{0, 0, halfExtents.z});
      break;
    case WorldShapeKind::Sphere:
      extent = {radius, radius, radius};
      break;
    case WorldShapeKind::Capsule:
      // A half segment of (0, 1, 0) with radius 0.5 gives an extent of (0.5, 1.5, 0.5).
      extent = Abs(halfSegment) + Vec3{radius, radius, radius};
      break;
  }
  return {center - extent, center + extent};
}

bool IntersectRay(const Ray& ray, float maxDistance, const WorldShape& shape, ShapeHit& out) {
  switch (shape.kind) {
    case WorldShapeKind::Box:
      return RayBox(ray, maxDistance, shape, out);
    case WorldShapeKind::Sphere: {
      float t;
      if (!RaySphere(ray, shape.center, shape.radius, t) || t > maxDistance) return false;
      out = {t, (ray.GetPoint(t) - shape.center).Normalized()};
      return true;
    }
    case WorldShapeKind::Capsule:
      return RayCapsule(ray, maxDistance, shape, out);
  }
  return false;
}

bool OverlapsSphere(Vec3 center, float radius, const WorldShape& shape) {
  switch (shape.kind) {
    case WorldShapeKind::Box: {
      Vec3 local = shape.rotation.Inverse() * (center - shape.center);
      const Vec3& h = shape.halfExtents;
      // Clamping gives the point of the box nearest to the sphere's center. A center inside the
      // box is its own nearest point, so the distance is zero and even radius 0 overlaps.
      Vec3 nearest{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                   std::clamp(local.z, -h.z, h.z)};
      return (local - nearest).SqrLength() <= radius * radius;
    }
    case WorldShapeKind::Sphere: {
      float reach = radius + shape.radius;
      return (center - shape.center).SqrLength() <= reach * reach;
    }
    case WorldShapeKind::Capsule: {
      float reach = radius + shape.radius;
      Vec3 nearest =
          ClosestOnSegment(center, shape.center - shape.halfSegment, shape.center + shape.halfSegment);
      return (center - nearest).SqrLength() <= reach * reach;
    }
  }
  return false;
}

Vec3 InverseDirection(Vec3 direction) {
  // A component too close to zero is replaced by 1e-12 with the same sign, so 0 gives 1e12 instead
  // of infinity. Multiplying an infinite inverse by a zero offset would give NaN in a box test.
  auto inverse = [](float d) { return 1.0f / (std::fabs(d) > kParallel ? d : std::copysign(kParallel, d)); };
  return {inverse(direction.x), inverse(direction.y), inverse(direction.z)};
}

}  // namespace eng

#include "engine/physics/Penetration.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr float kParallel = 1e-12f;
// Closer than this, the round shape's core counts as reaching into the other shape.
constexpr float kCoreContactSq = 1e-12f;

struct Segment {
  Vec3 a, b;
  float radius;
};

Segment CoreOf(const WorldShape& round) {
  return {round.center - round.halfSegment, round.center + round.halfSegment, round.radius};
}

Vec3 AnyAcross(Vec3 axis) {
  Vec3 across = Vec3::Cross(axis, Vec3::Up());
  return across.SqrLength() > kParallel ? across.Normalized() : Vec3::Right();
}

// --- round against round ---------------------------------------------------------------------

// The closest points of segments [p1, q1] and [p2, q2] (either may be a point).
void ClosestOnSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = Vec3::Dot(d1, d1), e = Vec3::Dot(d2, d2), f = Vec3::Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kParallel && e > kParallel) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else if (a > kParallel) {
    float c = Vec3::Dot(d1, r);
    if (e <= kParallel) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = Vec3::Dot(d1, d2);
      float denom = a * e - b * b;
      s = denom > kParallel ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

bool RoundInRound(const Segment& round, const Segment& other, Penetration& out, float tolerance) {
  Vec3 onRound, onOther;
  ClosestOnSegments(round.a, round.b, other.a, other.b, onRound, onOther);
  Vec3 apart = onRound - onOther;
  float distance = apart.Length();
  float depth = round.radius + other.radius - distance;
  if (depth <= tolerance) return false;
  out.direction = distance > 1e-6f ? apart / distance : AnyAcross(round.b - round.a);
  out.depth = depth;
  return true;
}

// --- round against box -------------------------------------------------------------------------

float BoxDistanceSq(Vec3 p, Vec3 half) {
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    float beyond = std::fabs(p[i]) - half[i];
    if (beyond > 0) sum += beyond * beyond;
  }
  return sum;
}

// The parameter in [0, 1] of the point of segment a + t d nearest to the box (box frame). The
// squared distance is a quadratic between the parameters where the segment crosses a face
// plane, so the exact minimum is the best of the per-piece minima.
float NearestToBox(Vec3 a, Vec3 d, Vec3 half) {
  float cuts[8] = {0, 1};
  int count = 2;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kParallel) continue;
    for (float face : {-half[i], half[i]}) {
      float t = (face - a[i]) / d[i];
      if (!(t > 0 && t < 1)) continue;
      int at = count++;  // insertion keeps the few cuts in order
      for (; at > 0 && cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
      cuts[at] = t;
    }
  }
  float bestT = 0, best = BoxDistanceSq(a, half);
  for (int k = 0; k + 1 < count; ++k) {
    float t0 = cuts[k], t1 = cuts[k + 1];
    float mid = 0.5f * (t0 + t1);
    float qa = 0, qb = 0;
    for (int i = 0; i < 3; ++i) {
      float x = a[i] + d[i] * mid;
      if (std::fabs(x) <= half[i]) continue;
      float offset = a[i] - std::copysign(half[i], x);
      qa += d[i] * d[i];
      qb += d[i] * offset;
    }
    float t = qa > 0 ? std::clamp(-qb / qa, t0, t1) : t0;
    float distance = BoxDistanceSq(a + d * t, half);
    if (distance < best) {
      best = distance;
      bestT = t;
    }
  }
  return bestT;
}

// Separating axes of a segment and a box: the box's faces and each face axis crossed with the
// segment. The least travel along any of them frees the round shape.
bool LeastBoxExit(Vec3 a, Vec3 d, float radius, Vec3 half, Quat rotation, Penetration& out, float tolerance) {
  Vec3 axes[6] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
  int count = 3;
  for (int i = 0; i < 3; ++i) {
    Vec3 across = Vec3::Cross(d, axes[i]);
    if (across.SqrLength() > 1e-10f) axes[count++] = across.Normalized();
  }
  float best = std::numeric_limits<float>::infinity();
  Vec3 direction;
  for (int k = 0; k < count; ++k) {
    Vec3 axis = axes[k];
    float reach = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) + half.z * std::fabs(axis.z);
    float s0 = Vec3::Dot(a, axis), s1 = Vec3::Dot(a + d, axis);
    float forward = reach - (std::min(s0, s1) - radius);
    float backward = std::max(s0, s1) + radius + reach;
    if (forward < best) {
      best = forward;
      direction = axis;
    }
    if (backward < best) {
      best = backward;
      direction = -axis;
    }
  }
  if (best <= tolerance) return false;
  out.direction = rotation * direction;
  out.depth = best;
  return true;
}

bool RoundInBox(const Segment& round, const WorldShape& box, Penetration& out, float tolerance) {
  Quat toLocal = box.rotation.Inverse();
  Vec3 a = toLocal * (round.a - box.center);
  Vec3 d = toLocal * (round.b - round.a);
  const Vec3& half = box.halfExtents;
  Vec3 p = a + d * NearestToBox(a, d, half);
  Vec3 q{std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
         std::clamp(p.z, -half.z, half.z)};
  float distanceSq = (p - q).SqrLength();
  if (distanceSq <= kCoreContactSq)
    return LeastBoxExit(a, d, round.radius, half, box.rotation, out, tolerance);
  float distance = std::sqrt(distanceSq);
  float depth = round.radius - distance;
  if (depth <= tolerance) return false;
  out.direction = box.rotation * ((p - q) / distance);
  out.depth = depth;
  return true;
}

}  // namespace

bool ComputePenetration(const WorldShape& round, const WorldShape& other, Penetration& out, float tolerance) {
  if (round.kind == WorldShapeKind::Box) return false;
  Segment core = CoreOf(round);
  switch (other.kind) {
    case WorldShapeKind::Box:
      return RoundInBox(core, other, out, tolerance);
    case WorldShapeKind::Sphere:
    case WorldShapeKind::Capsule:
      return RoundInRound(core, CoreOf(other), out, tolerance);
  }
  return false;
}

}  // namespace eng

// The signed-distance toolkit of the code-drawn pictures.
#include "engine/render/SpriteShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quat.h"

namespace eng {

namespace {

// Each builder returns a closure that maps a point to a signed distance, and no geometry is
// computed until Draw samples the finished shape once per pixel. The closures own copies of their
// parameters and parts, so a shape outlives the arguments it was built from.
float Length(Vec2 v) { return v.Length(); }

}  // namespace

Shape Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return Length(p - c) - r; };
}

Shape Ring(Vec2 c, float r, float halfWidth) {
  return [=](Vec2 p) { return std::fabs(Length(p - c) - r) - halfWidth; };
}

Shape RoundBox(Vec2 c, Vec2 half, float radius, float degrees) {
  return [=](Vec2 p) {
    Vec2 d = p - c;
    float a = -degrees * kDeg2Rad;
    Vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    // Measures against a core shrunk by `radius`, which the last subtraction grows back with round
    // corners: with half 0.5 and radius 0.1, the unturned local point (0.7, 0) gives q.x 0.3 and a
    // distance of 0.2.
    Vec2 q{std::fabs(local.x) - half.x + radius, std::fabs(local.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](Vec2 p) {
    Vec2 ab = b - a, ap = p - a;
    // Clamping to the end points is what gives the segment round ends.
    float t = std::clamp(Vec2::Dot(ap, ab) / Vec2::Dot(ab, ab), 0.0f, 1.0f);
    return Length(ap - ab * t) - halfWidth;
  };
}

// Any simple polygon: the distance to its nearest edge, negative inside (even-odd rule).
Shape Polygon(std::vector<Vec2> points) {
  return [points = std::move(points)](Vec2 p) {
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      Vec2 a = points[j], b = points[i];
      Vec2 ab = b - a, ap = p - a;
      float t = std::clamp(Vec2::Dot(ap, ab) / Vec2::Dot(ab, ab), 0.0f, 1.0f);
      best = std::min(best, Length(ap - ab * t));
      // The strict comparisons count a corner shared by two edges consistently and skip level
      // edges, so the division never meets a zero height.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Vec2 p) {
    float d = 1e9f;
    for (const Shape& s : parts) d = std::min(d, s(p));
    return d;
  };
}

Shape Minus(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

SpriteMask Draw(std::vector<std::string> names, int size, int border, const Shape& shape) {
  SpriteMask mask{std::move(names), size, border, std::vector<uint8_t>(static_cast<size_t>(size * size))};
  const float unitsPerPixel = 2.0f / static_cast<float>(size);
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column) {
      Vec2 p{(static_cast<float>(column) + 0.5f) * unitsPerPixel - 1,
             1 - (static_cast<float>(row) + 0.5f) * unitsPerPixel};
      // An edge through the pixel's centre gives half coverage; half a pixel further in or out
      // gives 1 or 0.
      float coverage = std::clamp(0.5f - shape(p) / unitsPerPixel, 0.0f, 1.0f);
      mask.alpha[static_cast<size_t>(row * size + column)] =
          static_cast<uint8_t>(std::lround(coverage * 255));
    }
  return mask;
}

}  // namespace eng

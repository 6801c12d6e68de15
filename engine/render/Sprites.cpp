// The sprite set, drawn from signed distances: each picture is a union or difference of circles,
// rounded boxes, thick segments and polygons, covered with one pixel of anti-aliasing.
#include "engine/render/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

namespace {

// Distances are in picture units: the picture spans -1..1 on both axes, y up.
using Shape = std::function<float(Vec2)>;

float Length(Vec2 v) { return v.Length(); }

Shape Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return Length(p - c) - r; };
}

Shape Ring(Vec2 c, float r, float halfWidth) {
  return [=](Vec2 p) { return std::fabs(Length(p - c) - r) - halfWidth; };
}

Shape RoundBox(Vec2 c, Vec2 half, float radius, float degrees = 0) {
  return [=](Vec2 p) {
    Vec2 d = p - c;
    float a = -degrees * kDeg2Rad;
    Vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    Vec2 q{std::fabs(local.x) - half.x + radius, std::fabs(local.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](Vec2 p) {
    Vec2 ab = b - a, ap = p - a;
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

std::vector<Vec2> StarPoints(int points, float outer, float inner) {
  std::vector<Vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    float angle = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(points);
    float r = i % 2 == 0 ? outer : inner;
    out.push_back({std::cos(angle) * r, std::sin(angle) * r});
  }
  return out;
}

// Eight teeth: four bars through the middle, 45 degrees apart.
Shape Gear() {
  std::vector<Shape> parts{Circle({}, 0.58f)};
  for (int i = 0; i < 4; ++i)
    parts.push_back(RoundBox({}, {0.14f, 0.84f}, 0.05f, 45.0f * static_cast<float>(i)));
  return Minus(Union(std::move(parts)), Circle({}, 0.24f));
}

SpriteMask Draw(std::vector<std::string> names, int size, int border, const Shape& shape) {
  SpriteMask mask{std::move(names), size, border, std::vector<uint8_t>(static_cast<size_t>(size * size))};
  const float unitsPerPixel = 2.0f / static_cast<float>(size);
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column) {
      Vec2 p{(static_cast<float>(column) + 0.5f) * unitsPerPixel - 1,
             1 - (static_cast<float>(row) + 0.5f) * unitsPerPixel};
      float coverage = std::clamp(0.5f - shape(p) / unitsPerPixel, 0.0f, 1.0f);
      mask.alpha[static_cast<size_t>(row * size + column)] =
          static_cast<uint8_t>(std::lround(coverage * 255));
    }
  return mask;
}

}  // namespace

std::vector<SpriteMask> DrawSprites() {
  constexpr int kIcon = 128;
  const float edge = 1 - 2.0f / kIcon;  // a pixel of room for the anti-aliased rim
  std::vector<SpriteMask> sprites;
  sprites.push_back(Draw({"RoundedPanel", "UISprite", "Background"}, 64, 24,
                         RoundBox({}, {1 - 1 / 32.0f, 1 - 1 / 32.0f}, 0.62f)));
  sprites.push_back(Draw({"Circle", "Knob"}, kIcon, 0, Circle({}, edge)));
  sprites.push_back(Draw({"Ring"}, kIcon, 0, Ring({}, edge - 0.1f, 0.09f)));
  sprites.push_back(Draw({"BubbleTail"}, kIcon, 0, Polygon({{-0.6f, 1.0f}, {0.6f, 1.0f}, {0.0f, -0.9f}})));
  sprites.push_back(Draw({"Play"}, kIcon, 0, Polygon({{-0.45f, -0.62f}, {0.68f, 0}, {-0.45f, 0.62f}})));
  sprites.push_back(
      Draw({"Pause"}, kIcon, 0,
           Union({RoundBox({-0.3f, 0}, {0.15f, 0.6f}, 0.05f), RoundBox({0.3f, 0}, {0.15f, 0.6f}, 0.05f)})));
  sprites.push_back(Draw({"Close"}, kIcon, 0,
                         Union({Segment({-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f),
                                Segment({-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f)})));
  sprites.push_back(Draw({"Check"}, kIcon, 0,
                         Union({Segment({-0.6f, 0.02f}, {-0.18f, -0.42f}, 0.13f),
                                Segment({-0.18f, -0.42f}, {0.65f, 0.5f}, 0.13f)})));
  sprites.push_back(Draw(
      {"Arrow"}, kIcon, 0,
      Union({Segment({-0.65f, 0}, {0.3f, 0}, 0.13f), Polygon({{0.1f, 0.48f}, {0.75f, 0}, {0.1f, -0.48f}})})));
  sprites.push_back(Draw({"Home"}, kIcon, 0,
                         Minus(Union({Polygon({{-0.8f, 0.02f}, {0, 0.78f}, {0.8f, 0.02f}}),
                                      RoundBox({0, -0.35f}, {0.52f, 0.42f}, 0.04f)}),
                               RoundBox({0, -0.5f}, {0.14f, 0.28f}, 0.03f))));
  sprites.push_back(Draw({"Restart"}, kIcon, 0,
                         Union({Minus(Ring({}, 0.55f, 0.12f), Polygon({{0, 0}, {0.2f, 1.2f}, {1.2f, 1.2f}})),
                                Polygon({{0.05f, 0.9f}, {0.5f, 0.55f}, {0.05f, 0.2f}})})));
  sprites.push_back(Draw({"Settings"}, kIcon, 0, Gear()));
  sprites.push_back(Draw({"Star"}, kIcon, 0, Polygon(StarPoints(5, 0.92f, 0.4f))));
  sprites.push_back(
      Draw({"Cash"}, kIcon, 0, Minus(RoundBox({}, {0.88f, 0.52f}, 0.1f), Ring({}, 0.26f, 0.06f))));
  sprites.push_back(Draw({"Sound"}, kIcon, 0,
                         Union({RoundBox({-0.5f, 0}, {0.16f, 0.22f}, 0.03f),
                                Polygon({{-0.4f, 0.22f}, {0.02f, 0.58f}, {0.02f, -0.58f}, {-0.4f, -0.22f}}),
                                Minus(Ring({0.02f, 0}, 0.38f, 0.07f), Circle({-0.5f, 0}, 0.72f)),
                                Minus(Ring({0.02f, 0}, 0.66f, 0.07f), Circle({-0.6f, 0}, 0.9f))})));
  sprites.push_back(
      Draw({"Music"}, kIcon, 0,
           Union({Circle({-0.28f, -0.48f}, 0.24f), RoundBox({-0.1f, 0.1f}, {0.06f, 0.6f}, 0.02f),
                  Segment({-0.1f, 0.66f}, {0.45f, 0.32f}, 0.08f)})));
  return sprites;
}

}  // namespace eng

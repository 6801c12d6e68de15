// Pictures drawn from signed distances: each is a union or difference of circles, rounded
// boxes, thick segments and polygons, covered with one pixel of anti-aliasing. Distances are in
// picture units: the picture spans -1..1 on both axes, y up; negative inside.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Sprites.h"

namespace eng {

using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 c, float r);
Shape Ring(Vec2 c, float r, float halfWidth);
// Half extents `half`, corners rounded by `radius`, turned `degrees` anticlockwise.
Shape RoundBox(Vec2 c, Vec2 half, float radius, float degrees = 0);
Shape Segment(Vec2 a, Vec2 b, float halfWidth);
// Any simple polygon (even-odd rule).
Shape Polygon(std::vector<Vec2> points);
Shape Union(std::vector<Shape> parts);
// `a` with `b` cut out of it.
Shape Minus(Shape a, Shape b);

// The coverage of `shape` on a square of `size` pixels.
SpriteMask Draw(std::vector<std::string> names, int size, int border, const Shape& shape);

}  // namespace eng

// Rectangles and the placement of a UI element: where its pivot lies in canvas units, the scale
// gathered down its chain of parents, its own size and pivot. Canvas coordinates start at the
// bottom-left corner of the canvas, y up.
#pragma once

#include <algorithm>

#include "engine/math/Vec.h"

namespace eng {

inline constexpr Vec2 MulComponents(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

struct Rect {
  Vec2 min, max;

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The same area with min below and left of max, whatever the signs of a scale.
  Rect Normalized() const {
    return {{std::min(min.x, max.x), std::min(min.y, max.y)}, {std::max(min.x, max.x), std::max(min.y, max.y)}};
  }
  bool operator==(const Rect&) const = default;
};

// Local coordinates are relative to the element's pivot, in the element's own units (before
// the scale of its chain).
struct RectPlacement {
  Vec2 pivotPoint;  // canvas units
  Vec2 scale{1, 1};
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};

  Rect localRect() const { return {-MulComponents(pivot, size), MulComponents(Vec2{1, 1} - pivot, size)}; }
  Vec2 LocalToCanvas(Vec2 local) const { return pivotPoint + MulComponents(scale, local); }
  Vec2 CanvasToLocal(Vec2 canvas) const {
    Vec2 d = canvas - pivotPoint;
    return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0};
  }
  Rect canvasRect() const {
    Rect local = localRect();
    return Rect{LocalToCanvas(local.min), LocalToCanvas(local.max)}.Normalized();
  }
};

}  // namespace eng

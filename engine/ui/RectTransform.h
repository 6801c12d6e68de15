// The rectangle of a UI element, laid out inside its parent's rectangle:
//   anchors (min, max)  fractions of the parent's rectangle that the element's corners follow;
//   pivot               the point of the element (fractions of its size) that it is placed and
//                       scaled by;
//   anchoredPosition    the pivot's offset from the anchor point (the anchors' rectangle at the
//                       pivot fractions);
//   sizeDelta           the size beyond the anchors' rectangle (the whole size when the anchors
//                       meet in one point).
// The object's Transform adds to this: its localPosition (x, y) moves the pivot further, in the
// parent's units (tweens move UI this way), and its localScale scales the element and its
// children about the pivot. Rotation is not part of UI layout, except a world-space canvas's own.
//
// An object under a canvas without a RectTransform stretches over its parent's rectangle.
// Components that need a rectangle (graphics, canvases, opacity groups) add one when they wake.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Transform;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // The RectTransform of `object`, added when it has none.
  static RectTransform& Of(GameObject& object);

  // Anchors at the parent's corners, no offsets: the element covers its parent.
  void FillParent();

  // The root canvas above (or on) this object, or null outside any canvas.
  Canvas* canvas() const;
  // Resolved through the chain of parents up to the root canvas. Outside any canvas the screen
  // (in pixels) stands in for the canvas.
  RectPlacement placement() const;
  Rect canvasRect() const { return placement().canvasRect(); }
  // In screen pixels (origin bottom-left); meaningful for screen-space canvases.
  Rect screenRect() const;
  // Bottom-left, top-left, top-right, bottom-right in world space; for world-space canvases.
  std::array<Vec3, 4> worldCorners() const;

  // The UI parts on the same object, as they registered when they woke.
  Graphic* graphic() const;
  CanvasGroup* group() const;
  Canvas* ownCanvas() const;

  // The RectTransform of child `index` (null when it has none). Remembered between calls, so
  // walks over the UI find their children's rectangles without a search.
  RectTransform* ChildRect(int index) const;

 private:
  struct ChildEntry {
    const GameObject* object = nullptr;
    Ref<RectTransform> rect;
  };

  friend class Graphic;
  friend class CanvasGroup;
  friend class Canvas;
  Ref<Graphic> graphic_;
  Ref<CanvasGroup> group_;
  Ref<Canvas> canvas_;
  mutable std::vector<ChildEntry> childRects_;
};

// The placement of a child inside its parent's placement; `rect` may be null (stretched).
RectPlacement PlaceChild(const RectPlacement& parent, const RectTransform* rect, const Transform& transform);

}  // namespace eng

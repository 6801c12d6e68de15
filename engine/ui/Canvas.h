// A canvas: the root of a UI tree. While enabled (and active) it is drawn and, in screen space,
// hit-tested. Screen-space canvases are laid out for a reference resolution of 1920 x 1080 and
// scaled to the screen by "expand": the scale is the smaller of the two screen/reference ratios,
// so everything placed inside 1920 x 1080 stays on screen and the canvas grows along the other
// axis (a 2400 x 1080 screen gives a 2400 x 1080 canvas, a 1280 x 1024 screen one of 1920 x 1536).
// Root canvases draw by `sortingOrder` (higher on top), equal orders in hierarchy order.
//
// World-space canvases lie in the plane of their object (x right, y up, in the object's local
// units scaled by its Transform), sized by their own RectTransform; they are drawn in the scene
// (speech bubbles, billboards, the billing screen) and not hit-tested.
//
// A canvas below another canvas is nested: it is laid out as an ordinary element of its root,
// and disabling it hides its subtree.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/Rect.h"

namespace eng {

enum class RenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution{1920, 1080};

  RenderMode renderMode = RenderMode::ScreenSpace;
  int sortingOrder = 0;

  bool isRootCanvas() const;
  // Screen pixels per canvas unit (1 in world space).
  float scaleFactor() const;
  // The canvas's own rectangle: the scaled screen, or its RectTransform's size in world space.
  RectPlacement rootPlacement() const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;
  Vec2 ScreenToCanvas(Vec2 screenPoint) const;
  // A canvas point in the world: through the object's Transform in world space, screen pixels
  // at depth 0 in screen space.
  Vec3 CanvasToWorld(Vec2 canvasPoint) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng

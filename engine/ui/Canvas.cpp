// Canvases: their scale to the screen, their own rectangle and their registration for drawing
// and hit-testing.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

// Maps between screen pixels, canvas units and the world, and ties a canvas to its object's
// rectangle and the UI services. The conversions and the screen-space rectangle share scaleFactor,
// so they agree with each other. Awake records the canvas on its rectangle; enabling and disabling
// add it to the UiSystem and remove it. A canvas is nested if any ancestor carries a Canvas,
// whether or not that one is enabled.
bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (g->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  // A 2880 x 2160 screen has ratios 1.5 and 2, so the scale is 1.5 and rootPlacement gives a
  // canvas of 1920 x 1440.
  return std::min(static_cast<float>(Screen::width()) / kReferenceResolution.x,
                  static_cast<float>(Screen::height()) / kReferenceResolution.y);
}

RectPlacement Canvas::rootPlacement() const {
  RectPlacement p;
  const RectTransform* rect = gameObject()->GetComponent<RectTransform>();
  if (rect) p.pivot = rect->pivot;
  if (renderMode == RenderMode::WorldSpace) {
    p.size = rect ? rect->sizeDelta : Vec2{};
  } else {
    float s = scaleFactor();
    p.size = Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / s;
  }
  p.pivotPoint = MulComponents(p.pivot, p.size);
  return p;
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / scaleFactor(); }

Vec3 Canvas::CanvasToWorld(Vec2 canvasPoint) const {
  if (renderMode == RenderMode::ScreenSpace) {
    Vec2 s = CanvasToScreen(canvasPoint);
    return {s.x, s.y, 0};
  }
  // The object's origin is the rectangle's pivot: with size 400 x 200 and pivot (0.5, 0.5), canvas
  // point (300, 100) becomes local (100, 0).
  Vec2 local = canvasPoint - rootPlacement().pivotPoint;
  return transform().TransformPoint({local.x, local.y, 0});
}

void Canvas::Awake() {
  RectTransform::Of(*gameObject()).canvas_ = this;
  world().Service<EventSystem>();  // a canvas is what makes the UI take presses
}

void Canvas::OnEnable() { world().Service<UiSystem>().Add(this); }

void Canvas::OnDisable() { world().Service<UiSystem>().Remove(this); }

}  // namespace eng

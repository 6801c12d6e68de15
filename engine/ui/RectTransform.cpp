// Rect layout: anchors, pivot, position and size resolved through the parent chain.
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {

// With the default centre pivot the pivot point is half the size: a 1920 x 1080 screen gives (960,
// 540), so the rectangle runs from (0, 0) to (1920, 1080) at scale 1.
RectPlacement ScreenPlacement() {
  RectPlacement p;
  p.size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  p.pivotPoint = MulComponents(p.pivot, p.size);
  return p;
}

// Walks from the top of the hierarchy down to `object`; `root` becomes the topmost canvas.
RectPlacement PlacementOf(const GameObject& object, const Canvas*& root) {
  // The recursion climbs first, so a null `root` after it means that no ancestor has a canvas.
  RectPlacement parent = object.parent() ? PlacementOf(*object.parent(), root) : ScreenPlacement();
  if (!root) {
    if (const Canvas* c = object.GetComponent<Canvas>()) {
      // The topmost canvas drops its parents' placement and starts afresh. A nested canvas finds
      // `root` set and is laid out as an ordinary child.
      root = c;
      return c->rootPlacement();
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Outside a canvas, an object without a rectangle goes back to the whole screen, dropping the
    // offsets and scales of its ancestors.
    return rect ? PlaceChild(parent, rect, object.transform()) : ScreenPlacement();
  }
  return PlaceChild(parent, object.GetComponent<RectTransform>(), object.transform());
}

}  // namespace

// Works in the parent's local units and converts to canvas units at the end. A default 100 x 100
// rect with anchoredPosition (10, 0), in a 200 x 100 parent whose centre pivot lies at (100, 50),
// has its anchor point at (0, 0) and its pivot at (110, 50).
RectPlacement PlaceChild(const RectPlacement& parent, const RectTransform* rect, const Transform& transform) {
  static const Vec2 kStretchMin{0, 0}, kStretchMax{1, 1}, kCentre{0.5f, 0.5f}, kNone{0, 0};
  const Vec2& anchorMin = rect ? rect->anchorMin : kStretchMin;
  const Vec2& anchorMax = rect ? rect->anchorMax : kStretchMax;
  const Vec2& pivot = rect ? rect->pivot : kCentre;
  const Vec2& anchored = rect ? rect->anchoredPosition : kNone;
  const Vec2& sizeDelta = rect ? rect->sizeDelta : kNone;

  // Anchor fractions count from the parent's bottom-left corner but local coordinates from its
  // pivot, hence this shift.
  Vec2 parentMin = -MulComponents(parent.pivot, parent.size);
  Vec2 cornerMin = parentMin + MulComponents(anchorMin, parent.size);
  Vec2 cornerMax = parentMin + MulComponents(anchorMax, parent.size);
  Vec2 anchorPoint = cornerMin + MulComponents(cornerMax - cornerMin, pivot);
  Vec2 offset{transform.localPosition.x, transform.localPosition.y};

  RectPlacement child;
  // With anchors 0 to 1 in a parent 200 wide, a sizeDelta of -20 gives a width of 180.
  child.size = cornerMax - cornerMin + sizeDelta;
  child.pivot = pivot;
  // Only the parent's scale applies here, so scaling the child leaves its own pivot in place.
  child.pivotPoint = parent.LocalToCanvas(anchorPoint + anchored + offset);
  child.scale = MulComponents(parent.scale, Vec2{transform.localScale.x, transform.localScale.y});
  return child;
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* r = object.GetComponent<RectTransform>()) return *r;
  return *object.AddComponent<RectTransform>();
}

void RectTransform::FillParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

Graphic* RectTransform::graphic() const { return graphic_.get(); }
CanvasGroup* RectTransform::group() const { return group_.get(); }
Canvas* RectTransform::ownCanvas() const { return canvas_.get(); }

// `index` must name an existing child, as the child is dereferenced unchecked.
RectTransform* RectTransform::ChildRect(int index) const {
  const GameObject* child = gameObject()->GetChild(index);
  if (childRects_.size() != static_cast<size_t>(gameObject()->childCount()))
    childRects_.resize(static_cast<size_t>(gameObject()->childCount()));
  ChildEntry& entry = childRects_[static_cast<size_t>(index)];
  // A reordered or replaced child no longer matches its entry. A null rectangle is searched for
  // again on each call, so one added later is found.
  if (entry.object != child || !entry.rect) {
    entry.object = child;
    entry.rect = child->GetComponent<RectTransform>();
  }
  return entry.rect.get();
}

Canvas* RectTransform::canvas() const {
  Canvas* root = nullptr;
  // The walk goes on past the first canvas, so the topmost one wins.
  for (const GameObject* g = gameObject(); g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) root = c;
  return root;
}

// Walks the whole parent chain on each call; keep the result when it is needed twice.
RectPlacement RectTransform::placement() const {
  const Canvas* root = nullptr;
  return PlacementOf(*gameObject(), root);
}

Rect RectTransform::screenRect() const {
  Rect r = canvasRect();
  const Canvas* c = canvas();
  return c ? Rect{c->CanvasToScreen(r.min), c->CanvasToScreen(r.max)} : r;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  Rect r = canvasRect();
  const Canvas* c = canvas();
  auto world = [c](Vec2 p) { return c ? c->CanvasToWorld(p) : Vec3{p.x, p.y, 0}; };
  return {world(r.min), world({r.min.x, r.max.y}), world(r.max), world({r.max.x, r.min.y})};
}

}  // namespace eng

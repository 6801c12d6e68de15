// Draw-order walks over a canvas's objects.
#include "engine/ui/UiWalk.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Visits the node before its children, so a refused child takes its whole subtree out of the walk.
void Visit(const UiNode& node, const std::function<void(const UiNode&)>& visit) {
  visit(node);
  for (int i = 0; i < node.object->childCount(); ++i) {
    UiNode child;
    if (EnterChild(node, i, child)) Visit(child, visit);
  }
}

}  // namespace

UiNode RootNode(const Canvas& canvas) {
  UiNode node;
  node.object = canvas.gameObject();
  node.rect = node.object->GetComponent<RectTransform>();
  node.placement = canvas.rootPlacement();
  // The root never passes through EnterChild, so its own group is applied here.
  if (node.rect && node.rect->group()) node.group = node.group.Within(*node.rect->group());
  return node;
}

bool EnterChild(const UiNode& parent, int index, UiNode& out) {
  GameObject& child = *parent.object->GetChild(index);
  if (!child.activeSelf()) return false;
  // A parent with a rect supplies the child's rect by index; only without one is the child itself
  // searched.
  RectTransform* rect = parent.rect ? parent.rect->ChildRect(index) : child.GetComponent<RectTransform>();
  out.object = &child;
  out.rect = rect;
  out.group = parent.group;
  if (rect) {
    // By now out is partly filled, so its contents count only when the result is true.
    if (const Canvas* nested = rect->ownCanvas(); nested && !nested->enabled()) return false;
    if (const CanvasGroup* group = rect->group()) out.group = out.group.Within(*group);
  }
  out.placement = PlaceChild(parent.placement, rect, child.transform());
  return true;
}

bool IsDrawn(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  bool underCanvas = false;
  // Starts at the object itself and goes on past the nearest canvas, because a disabled one
  // further up hides it too.
  for (const GameObject* g = &object; g; g = g->parent()) {
    if (const Canvas* canvas = g->GetComponent<Canvas>()) {
      if (!canvas->enabled()) return false;
      underCanvas = true;
    }
  }
  // An object with no canvas on it or above it counts as not drawn.
  return underCanvas && CanvasGroup::EffectiveFor(object).alpha > 0;
}

void VisitInDrawOrder(const Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
  Visit(RootNode(canvas), visit);
}

}  // namespace eng

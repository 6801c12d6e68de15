// Walking a canvas in draw order, the one order that drawing and hit-testing share: a parent
// before its children, children in sibling order, so the last drawn is the top-most. Inactive
// objects and disabled nested canvases are left out together with everything beneath them.
#pragma once

#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;
class GameObject;
class RectTransform;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null: the object stretches over its parent
  RectPlacement placement;
  CanvasGroup::State group;       // the combined opacity groups down to this object
};

UiNode RootNode(const Canvas& canvas);
// The node of the parent's child `index`; false when that child is hidden.
bool EnterChild(const UiNode& parent, int index, UiNode& out);

void VisitInDrawOrder(const Canvas& canvas, const std::function<void(const UiNode&)>& visit);

// What a player can see of an object: it is active, every canvas above it is enabled, and its
// opacity groups have not faded it out completely.
bool IsDrawn(const GameObject& object);

}  // namespace eng

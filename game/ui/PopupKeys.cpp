// Escape and Enter on the top-most popup.
#include "game/ui/PopupKeys.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWalk.h"

namespace game {

namespace {

// The popup's canvas: on its root or the nearest above.
const eng::Canvas* CanvasOf(const eng::GameObject& object) {
  // The search starts at the object itself, so a canvas on the popup's root wins over one further
  // up.
  for (const eng::GameObject* g = &object; g; g = g->parent())
    if (const auto* canvas = g->GetComponent<eng::Canvas>()) return canvas;
  return nullptr;
}

}  // namespace

PopupButtons* PopupKeys::TopPopup() const {
  const std::vector<eng::Canvas*>& order = world().Service<eng::UiSystem>().CanvasesInDrawOrder();
  PopupButtons* top = nullptr;
  long topIndex = -1;
  for (PopupButtons* popup : world().FindObjectsOfType<PopupButtons>()) {
    // Popups are hidden through their canvases as well as by deactivation, so being found is not
    // enough to count as shown.
    if (!eng::IsDrawn(*popup->gameObject())) continue;
    const eng::Canvas* canvas = CanvasOf(*popup->gameObject());
    const long index = std::find(order.begin(), order.end(), canvas) - order.begin();
    // A later place in the draw order wins: 4 beats 2. Popups sharing a canvas tie, and the one
    // found last is taken. Starting from -1 lets the first drawn popup in.
    if (index >= topIndex) {
      top = popup;
      topIndex = index;
    }
  }
  return top;
}

void PopupKeys::Update() {
  const auto& input = world().Service<eng::Input>();
  const bool back = input.GetKeyDown(eng::Key::Escape);
  const bool confirm = input.GetKeyDown(eng::Key::Enter);
  if (!back && !confirm) return;
  PopupButtons* popup = TopPopup();
  if (!popup) {
    back ? onBackWithoutPopup.Invoke() : onConfirmWithoutPopup.Invoke();
    return;
  }
  // Escape wins when both keys go down in one frame. A popup without the wanted button swallows
  // the key; it is not passed on to the scene.
  const eng::Ref<eng::Button>& button = back ? popup->closeButton : popup->focusedButton;
  if (button) button->Press();
}

}  // namespace game

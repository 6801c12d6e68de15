// Buttons: clicks while interactable.
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiWalk.h"

namespace eng {

// Raises onClick for a pointer click or a direct Press while the button is interactable; Press
// also checks that it is drawn.
void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::Press() {
  if (IsDrawn(*gameObject()) && IsInteractable()) onClick.Invoke();
}

}  // namespace eng

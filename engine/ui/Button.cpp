// Buttons: clicks while interactable.
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng

// Selectable controls: interactability through opacity groups and the pressed state.
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::EffectiveFor(*gameObject()).interactable;
}

Color Selectable::tint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() { pressed_ = false; }

}  // namespace eng

// The interaction button: shown for the targeted interactable, a press uses it.
#include "game/interaction/ActionRecieverInteract.h"

#include "engine/core/GameObject.h"

namespace game {

void ActionRecieverInteract::Awake() {
  if (!interectBtn) return;
  // The listener holds a reference and tests it on each press, so a press that finds the reference
  // empty does nothing.
  interectBtn->onClick.AddListener([self = eng::Ref<ActionRecieverInteract>(this)] {
    if (self) self->OnButtonPressed();
  });
}

void ActionRecieverInteract::OnButtonPressed() {
  if (currentlyInteractedWith) currentlyInteractedWith->PerformAction();
}

// `interactedWith` may be null: the view ray passes null for a collider without an interactable.
// The button then shows, but OnButtonPressed finds no target and does nothing.
void ActionRecieverInteract::ShowInterectIcon(GenericInteract* interactedWith) {
  SetBtnState(true);
  currentlyInteractedWith = interactedWith;
}

void ActionRecieverInteract::HideInterectIcon() {
  SetBtnState(false);
  currentlyInteractedWith = nullptr;
}

void ActionRecieverInteract::SetBtnState(bool v) {
  if (interectBtn) interectBtn->gameObject()->SetActive(v);
}

}  // namespace game

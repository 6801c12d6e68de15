// Using an interactable and switching it on and off.
#include "game/interaction/GenericInteract.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

// A switched-off interactable is not there for the player: a press that reaches it anyway (the
// button was up before it was switched off) does nothing.
void GenericInteract::PerformAction() {
  if (enabled()) OnActionPerform.Invoke();
}

void GenericInteract::SetOnActionPerfom(std::function<void()> callback) {
  OnActionPerform.AddListener(std::move(callback));
}

void GenericInteract::SetActive(bool v) { gameObject()->SetActive(v); }

void GenericInteract::EnableForInteraction(bool v) {
  if (auto* collider = GetComponent<eng::Collider>()) collider->SetEnabled(v);
}

}  // namespace game

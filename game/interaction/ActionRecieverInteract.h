// The one on-screen interaction button of the gameplay scene. It is shown for the interactable
// that is targeted (by the view ray or by walking into an area interactable), and a press uses
// that interactable. Whichever component showed or hid it last decides what a press does.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"
#include "game/interaction/GenericInteract.h"

namespace game {

class ActionRecieverInteract : public Singleton<ActionRecieverInteract> {
 public:
  eng::Ref<eng::Button> interectBtn;
  eng::Ref<GenericInteract> currentlyInteractedWith;

  void ShowInterectIcon(GenericInteract* interactedWith);
  void HideInterectIcon();
  // Shows or hides the button by switching its object.
  void SetBtnState(bool v);

  void Awake() override;

 private:
  void OnButtonPressed();
};

}  // namespace game

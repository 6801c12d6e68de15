// An interactable that offers itself while the player stands within `detectionRadius` of it:
// walking in shows the interaction button for it, walking out hides the button. The button is
// touched only on those two transitions, so another component may take it over in between.
// Switched off (used up, or the story moved on), it takes back the button it still offers, so
// no button stays up for something that is gone; switched on again with the player inside, it
// offers itself again.
#pragma once

#include "engine/core/Object.h"
#include "engine/physics/LayerMask.h"
#include "game/interaction/GenericInteract.h"

namespace game {

class ActionRecieverInteract;

class Interact_AreaTrigger : public GenericInteract {
 public:
  float detectionRadius = 5;
  eng::LayerMask playerLayer;
  // A collider of `playerLayer` was inside the sphere on the last frame tested while on.
  bool playerInside = false;

  void Update() override;
  void OnDisable() override;

 private:
  eng::Ref<ActionRecieverInteract> offeredOn_;
};

}  // namespace game

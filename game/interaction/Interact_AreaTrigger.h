// An interactable that offers itself while the player stands within `detectionRadius` of it:
// walking in shows the interaction button for it, walking out hides the button. The button is
// touched only on those two transitions, so another component may take it over in between.
#pragma once

#include "engine/physics/LayerMask.h"
#include "game/interaction/GenericInteract.h"

namespace game {

class Interact_AreaTrigger : public GenericInteract {
 public:
  float detectionRadius = 5;
  eng::LayerMask playerLayer;
  // A collider of `playerLayer` was inside the sphere on the last frame tested; kept while the
  // object is inactive, so a change meanwhile is noticed on its first frame back.
  bool playerInside = false;

  void Update() override;
};

}  // namespace game

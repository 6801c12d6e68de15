// Offering an area interactable on the button while the player stands in its sphere.
#include "game/interaction/Interact_AreaTrigger.h"

#include <array>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/interaction/ActionRecieverInteract.h"

namespace game {

void Interact_AreaTrigger::Update() {
  std::array<eng::Collider*, 1> first{};
  bool inside = world().Service<eng::PhysicsWorld>().OverlapSphere(transform().position(), detectionRadius,
                                                                    playerLayer, first) > 0;
  if (inside == playerInside) return;
  playerInside = inside;
  ActionRecieverInteract* button = ActionRecieverInteract::Instance();
  if (!button) return;
  if (inside) button->ShowInterectIcon(this);
  else button->HideInterectIcon();
}

void Interact_AreaTrigger::OnDisable() {
  const bool wasInside = playerInside;
  playerInside = false;
  ActionRecieverInteract* button = ActionRecieverInteract::Instance();
  if (wasInside && button && button->currentlyInteractedWith.get() == this) button->HideInterectIcon();
}

}  // namespace game

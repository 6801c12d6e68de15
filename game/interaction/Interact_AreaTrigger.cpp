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
  offeredOn_ = button;
  if (inside) button->ShowInterectIcon(this);
  else button->HideInterectIcon();
}

// The button it offered on, not a lookup: a button gone with the scene is left alone.
void Interact_AreaTrigger::OnDisable() {
  playerInside = false;
  ActionRecieverInteract* button = offeredOn_.get();
  if (button && button->currentlyInteractedWith.get() == this) button->HideInterectIcon();
}

}  // namespace game

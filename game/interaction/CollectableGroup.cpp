// Collecting a group's children one by one.
#include "game/interaction/CollectableGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/interaction/GenericInteract.h"

namespace game {

void CollectableGroup::HideIfAllCollected() {
  const auto& children = gameObject()->children();
  if (std::none_of(children.begin(), children.end(), [](const auto& child) { return child->activeSelf(); }))
    gameObject()->SetActive(false);
}

void CollectableGroup::SetChildrenInteractable(bool v) {
  for (const auto& child : gameObject()->children())
    if (auto* interact = child->GetComponent<GenericInteract>()) interact->EnableForInteraction(v);
}

}  // namespace game

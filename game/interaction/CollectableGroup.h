// A group of interactables that the player collects one by one, such as the boxes in the
// delivery truck: each child's action hides the child and asks the group to check itself, and
// the group hides its own object once no child is shown, which is what a script waiting on the
// group sees. The group can also make all its children targetable at once (the truck's boxes
// once the back-door shutter is up).
#pragma once

#include "engine/core/Component.h"

namespace game {

class CollectableGroup : public eng::Component {
 public:
  // Hides the group's object when none of its children is active any more.
  void HideIfAllCollected();
  // Enables or disables the collider of every child interactable.
  void SetChildrenInteractable(bool v);
};

}  // namespace game

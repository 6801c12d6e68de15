// The hand-items holder under a character's right hand: one entry per thing the character can
// show in hand (its object is a child of the holder). Exactly the entry last asked for is the
// current one, shown or not. Every item is hidden each time the holder becomes active, so a
// character always arrives empty-handed.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/characters/ItemName.h"

namespace game {

class ItemsInHandInfo : public eng::Component {
 public:
  struct ItemInHand {
    ItemName itemName = ItemName::none;
    eng::Ref<eng::GameObject> ItemObj;  // may be empty
  };

  // Only the first entry of a name is ever looked at.
  std::vector<ItemInHand> allItems;
  ItemInHand currentlyEnableItem;

  // Shows or hides the item of that name and makes its entry current; a name without an
  // entry changes nothing.
  void SetItemInHand(ItemName item_name, bool state);
  void SetallObjectsInHand(bool s);

  // The first entry of that name, or null.
  const ItemInHand* Find(ItemName item_name) const;

  void OnEnable() override;
};

}  // namespace game

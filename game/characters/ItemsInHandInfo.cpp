/*
 * Shows or hides held objects by name, taking the first matching entry.
 */
#include "game/characters/ItemsInHandInfo.h"

namespace game {

void ItemsInHandInfo::OnEnable() { SetallObjectsInHand(false); }

const ItemsInHandInfo::ItemInHand* ItemsInHandInfo::Find(ItemName item_name) const {
  for (const ItemInHand& item : allItems)
    if (item.itemName == item_name) return &item;
  return nullptr;
}

void ItemsInHandInfo::SetItemInHand(ItemName item_name, bool state) {
  const ItemInHand* item = Find(item_name);
  if (!item) return;
  if (item->ItemObj) item->ItemObj->SetActive(state);
  // A copy, made even when hiding or when the entry has no object, so it records the last request.
  currentlyEnableItem = *item;
}

void ItemsInHandInfo::SetallObjectsInHand(bool s) {
  for (const ItemInHand& item : allItems)
    if (item.ItemObj) item.ItemObj->SetActive(s);
}

}  // namespace game

/*
 * Refills a rack by switching models rather than moving them. DisableRackCurrentItems picks the
 * holder and hides its models, and each HandleLevelItemDrop then shows the next one in child
 * order.
 */
#include "game/interaction/ProductsShelfHandler.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

eng::GameObject* ProductsShelfHandler::FirstActiveHolder(int rackIndex) const {
  if (rackIndex < 0 || rackIndex >= static_cast<int>(racks.size()) || !racks[static_cast<size_t>(rackIndex)])
    return nullptr;
  for (const auto& holder : racks[static_cast<size_t>(rackIndex)]->children())
    if (holder->activeSelf()) return holder.get();
  return nullptr;
}

void ProductsShelfHandler::DisableRackCurrentItems(int rackIndex) {
  // The result is stored even when it is null, so after a failed call later drops do nothing
  // instead of filling the previous holder.
  activeProductInRack = FirstActiveHolder(rackIndex);
  nextChildOnActiveProduct = 0;
  if (!activeProductInRack) {
    eng::Log::Error("ProductsShelfHandler on '" + gameObject()->name() + "' has no shown product holder in rack " +
                    std::to_string(rackIndex) + ".");
    return;
  }
  for (const auto& model : activeProductInRack->children()) model->SetActive(false);
}

void ProductsShelfHandler::HandleLevelItemDrop() {
  // With three models, the drops show children 0, 1 and 2; a fourth finds 3 >= 3 and returns.
  if (!activeProductInRack || nextChildOnActiveProduct >= activeProductInRack->childCount()) return;
  activeProductInRack->GetChild(nextChildOnActiveProduct)->SetActive(true);
  ++nextChildOnActiveProduct;
}

}  // namespace game

// One shelf unit: its racks, each holding product holders whose children are the product
// models. A level empties one rack's first shown holder and, drop by drop, shows its models
// again one at a time; nothing moves from the box to the shelf.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ProductsShelfHandler : public eng::Component {
 public:
  // The rack that a level restocks is index 1.
  static constexpr int kRestockedRack = 1;

  std::vector<eng::Ref<eng::GameObject>> racks;
  eng::Ref<eng::GameObject> activeProductInRack;  // the holder being filled
  int nextChildOnActiveProduct = 0;               // the next model to show

  // Makes the first shown holder of racks[rackIndex] the one being filled and hides its models.
  void DisableRackCurrentItems(int rackIndex);
  // Shows the next hidden model of the holder being filled; a full rack stays as it is.
  void HandleLevelItemDrop();
  // The first shown product holder of racks[rackIndex], or null.
  eng::GameObject* FirstActiveHolder(int rackIndex) const;
};

}  // namespace game

/*
 * Finds catalogue records by product id and passes restocking calls on to the shelves. The lookup
 * walks the list and returns a copy, while the shelf calls skip references that are not set.
 */
#include "game/checkout/ProductManager.h"

#include <algorithm>

namespace game {

ProductDetail ProductManager::GetProductDetail(ProductId id) const {
  auto found = std::find_if(productDetail.begin(), productDetail.end(),
                            [id](const ProductDetail& d) { return d.p_Id == id; });
  return found == productDetail.end() ? ProductDetail{} : *found;
}

void ProductManager::DisableLevel1RackSpecificPRoduct() {
  if (level1ProductShelf) level1ProductShelf->DisableRackCurrentItems(ProductsShelfHandler::kRestockedRack);
}

void ProductManager::DropProductInLevel1Rack() {
  if (level1ProductShelf) level1ProductShelf->HandleLevelItemDrop();
}

// Clears the restocked rack on every level-8 shelf, whereas DropProductInLevel8Rack fills only the
// shelf chosen by curLevel8Shelf.
void ProductManager::DisableLevel8Racks() {
  for (const auto& shelf : level8ProductShelfs)
    if (shelf) shelf->DisableRackCurrentItems(ProductsShelfHandler::kRestockedRack);
}

void ProductManager::DropProductInLevel8Rack() {
  if (curLevel8Shelf < 0 || curLevel8Shelf >= static_cast<int>(level8ProductShelfs.size())) return;
  if (const auto& shelf = level8ProductShelfs[static_cast<size_t>(curLevel8Shelf)]) shelf->HandleLevelItemDrop();
}

}  // namespace game

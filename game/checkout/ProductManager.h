// The product catalogue, a scene singleton: one record per product, set in the gameplay scene.
// The checkout turns each product of a basket into its record for the bill. It also holds the
// shelves that levels restock and the operations levels wire to the item-drop event.
#pragma once

#include <vector>

#include "game/checkout/ProductDetail.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"
#include "game/interaction/ProductsShelfHandler.h"

namespace game {

class ProductManager : public Singleton<ProductManager> {
 public:
  // Search order is list order.
  std::vector<ProductDetail> productDetail;
  eng::Ref<ProductsShelfHandler> level1ProductShelf;
  std::vector<eng::Ref<ProductsShelfHandler>> level8ProductShelfs;
  static inline int curLevel8Shelf = 0;  // the level-8 shelf being filled

  // A copy of the first record with that id; the empty record (no name, no picture, price 0)
  // when there is none.
  ProductDetail GetProductDetail(ProductId id) const;

  void DisableLevel1RackSpecificPRoduct();
  void DropProductInLevel1Rack();
  void DisableLevel8Racks();
  // Fills level8ProductShelfs[curLevel8Shelf]; an index outside the array fills nothing.
  void DropProductInLevel8Rack();
};

}  // namespace game

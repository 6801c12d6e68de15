// The product catalogue, a scene singleton: one record per product, set in the gameplay scene.
// The checkout turns each product of a basket into its record for the bill.
#pragma once

#include <vector>

#include "game/checkout/ProductDetail.h"
#include "game/core/Singleton.h"

namespace game {

class ProductManager : public Singleton<ProductManager> {
 public:
  // Search order is list order.
  std::vector<ProductDetail> productDetail;

  // A copy of the first record with that id; the empty record (no name, no picture, price 0)
  // when there is none.
  ProductDetail GetProductDetail(ProductId id) const;
};

}  // namespace game

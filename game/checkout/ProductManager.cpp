#include "game/checkout/ProductManager.h"

#include <algorithm>

namespace game {

ProductDetail ProductManager::GetProductDetail(ProductId id) const {
  auto found = std::find_if(productDetail.begin(), productDetail.end(),
                            [id](const ProductDetail& d) { return d.p_Id == id; });
  return found == productDetail.end() ? ProductDetail{} : *found;
}

}  // namespace game

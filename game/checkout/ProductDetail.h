// What the store sells: the product ids that level scripts list in a customer's basket, and the
// catalogue record of one product (its name and price on the bill, its picture on the billing
// screen, its model on shelves, in baskets and on the counter).
#pragma once

#include <cstdint>
#include <string>

#include "engine/data/Template.h"
#include "engine/math/Color.h"

namespace eng {
class Image;
}

namespace game {

enum class ProductId : int32_t { P1 = 0, P2 = 1, P3 = 2, P4 = 3, P5 = 4, P6 = 5, P7 = 6, P8 = 7, P9 = 8 };

// A picture of the UI's sprite set in the product's colour. No sprite: no picture at all.
struct ProductPicture {
  std::string sprite;
  eng::Color color = eng::Color::White();

  bool empty() const { return sprite.empty(); }
  // Puts the picture on `image`; an empty picture leaves it drawing nothing (an image without a
  // sprite would otherwise draw a plain rectangle).
  void ShowOn(eng::Image& image) const;
};

struct ProductDetail {
  std::string p_name;
  ProductId p_Id = ProductId::P1;
  int32_t price = 0;
  ProductPicture p_Image;
  eng::data::Template p_3D_Object;  // "Products/P1": the model's template
};

}  // namespace game

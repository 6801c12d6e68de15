// The billing screen of one counter: a row per scanned product (picture, name, price and a
// quantity of 1) and the bill total. A row index past the screen's rows is not drawn, so a
// basket larger than the screen still bills every product in the total.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/checkout/ProductDetail.h"

namespace game {

struct BillingScreenUi {
  eng::Ref<eng::GameObject> screenCanvas;  // hidden until the player first sits at the counter
  eng::Ref<eng::Text> totalAmount;
  // One row per scanned product; the first three labels beneath it, in hierarchy order, are the
  // name, the price and the quantity.
  std::vector<eng::Ref<eng::GameObject>> itemsDetaileBar;
  std::vector<eng::Ref<eng::Image>> itemsImages;  // same length and order as the rows

  int RowCount() const;
  // Fills and shows row `index`; nothing when the screen has no such row.
  void UpdateProductDetail(int index, const std::string& name, int price, const ProductPicture& img);
  // Hides every row and empties the total.
  void ResetUi();
  void ShowTotal(int total);
};

}  // namespace game

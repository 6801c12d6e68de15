// Filling and clearing the rows of a billing screen.
#include "game/checkout/BillingScreenUi.h"

#include <algorithm>

namespace game {

namespace {
// In the order of the labels beneath a row; the last value is their count.
enum RowLabel { kName, kPrice, kQuantity, kLabelsPerRow };
}  // namespace

// The shorter list decides, so an index below this count is valid in both.
int BillingScreenUi::RowCount() const {
  return static_cast<int>(std::min(itemsDetaileBar.size(), itemsImages.size()));
}

void BillingScreenUi::UpdateProductDetail(int index, const std::string& name, int price, const ProductPicture& img) {
  if (index < 0 || index >= RowCount()) return;
  const auto row = static_cast<size_t>(index);
  if (eng::GameObject* bar = itemsDetaileBar[row].get()) {
    std::vector<eng::Text*> labels = bar->GetComponentsInChildren<eng::Text>(true);
    const std::string texts[kLabelsPerRow] = {name, std::to_string(price), "1"};
    // A row with fewer than three labels gets only the first texts, and labels beyond the third
    // stay untouched.
    for (size_t k = 0; k < kLabelsPerRow && k < labels.size(); ++k) labels[k]->text = texts[k];
    bar->SetActive(true);
  }
  if (eng::Image* picture = itemsImages[row].get()) {
    img.ShowOn(*picture);
    picture->gameObject()->SetActive(true);
  }
}

// Rows are hidden with their old texts and pictures still in them; UpdateProductDetail fills a row
// again before showing it.
void BillingScreenUi::ResetUi() {
  for (size_t k = 0; k < static_cast<size_t>(RowCount()); ++k) {
    if (itemsImages[k]) itemsImages[k]->gameObject()->SetActive(false);
    if (itemsDetaileBar[k]) itemsDetaileBar[k]->SetActive(false);
  }
  if (totalAmount) totalAmount->text.clear();
}

void BillingScreenUi::ShowTotal(int total) {
  if (totalAmount) totalAmount->text = std::to_string(total);
}

}  // namespace game

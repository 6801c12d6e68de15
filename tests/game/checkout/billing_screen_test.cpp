/*
 * Checks how a billing screen's rows are filled, hidden and cleared, on a small screen built in
 * code. SetUp puts three label rows and three pictures into two parallel lists of the screen under
 * test, where equal indices belong together. The tests draw products by index, then read back
 * label texts, sprites and active flags.
 */
#include "game/checkout/BillingScreenUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using eng::GameObject;

// A screen of three rows, each with name, price and quantity labels and a picture.
class BillingScreen : public test::WorldTest {
 protected:
  void SetUp() override {
    auto* screen = GameObject::Create("Screen");
    ui_.screenCanvas = screen;
    ui_.totalAmount = GameObject::Create("Total", screen)->AddComponent<eng::Text>();
    for (int r = 0; r < 3; ++r) {
      auto* row = GameObject::Create("Row" + std::to_string(r), screen);
      // Creation order matters: Labels returns the texts as the children are found, and the
      // expected lists read name, price, quantity.
      for (const char* label : {"Name", "Price", "Qty"}) GameObject::Create(label, row)->AddComponent<eng::Text>();
      ui_.itemsDetaileBar.push_back(row);
      ui_.itemsImages.push_back(GameObject::Create("Picture" + std::to_string(r), screen)->AddComponent<eng::Image>());
    }
  }
  std::vector<std::string> Labels(int row) {
    std::vector<std::string> texts;
    // Passing true takes in inactive objects, so the labels of a hidden row can be read as well.
    for (auto* t : ui_.itemsDetaileBar[static_cast<size_t>(row)]->GetComponentsInChildren<eng::Text>(true))
      texts.push_back(t->text);
    return texts;
  }
  bool RowShown(int row) {
    return ui_.itemsDetaileBar[static_cast<size_t>(row)]->activeSelf() &&
           ui_.itemsImages[static_cast<size_t>(row)]->gameObject()->activeSelf();
  }

  game::BillingScreenUi ui_;
};

TEST_F(BillingScreen, ARowGetsNamePriceQuantityAndPictureAndRowsPastTheScreenAreNotDrawn) {
  ui_.ResetUi();
  struct Case {
    int index;
    std::string name;
    int price;
    std::string picture;
  };
  // Indices 3 and -1 lie just outside the three rows and must be ignored. Index 1 is left out, so
  // its row has to stay hidden after the reset.
  const std::vector<Case> cases = {{0, "Milk", 40, "milk"}, {2, "", 0, ""}, {3, "Soap", 25, "soap"},
                                   {-1, "Tea", 9, "tea"}};
  for (const Case& c : cases) ui_.UpdateProductDetail(c.index, c.name, c.price, {c.picture});
  EXPECT_EQ(Labels(0), (std::vector<std::string>{"Milk", "40", "1"}));
  EXPECT_EQ(ui_.itemsImages[0]->sprite, "milk");
  EXPECT_EQ(Labels(2), (std::vector<std::string>{"", "0", "1"}));  // the empty record
  EXPECT_TRUE(RowShown(0));
  EXPECT_FALSE(RowShown(1));
  EXPECT_TRUE(RowShown(2));
  EXPECT_EQ(ui_.RowCount(), 3);
}

TEST_F(BillingScreen, ResetHidesEveryRowAndEmptiesTheTotal) {
  for (int r = 0; r < 3; ++r) ui_.UpdateProductDetail(r, "Bread", 30, {"bread"});
  ui_.ShowTotal(90);
  EXPECT_EQ(ui_.totalAmount->text, "90");
  ui_.ResetUi();
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(RowShown(r)) << r;
  EXPECT_EQ(ui_.totalAmount->text, "");
}

TEST_F(BillingScreen, UnequalRowAndPictureListsUseOnlyRowsThatHaveBoth) {
  ui_.ResetUi();
  // Three rows and two pictures leave min(3, 2) = 2 usable rows, so index 2 is refused although
  // its labels exist.
  ui_.itemsImages.pop_back();
  EXPECT_EQ(ui_.RowCount(), 2);
  ui_.UpdateProductDetail(2, "Eggs", 60, {"eggs"});
  EXPECT_FALSE(ui_.itemsDetaileBar[2]->activeSelf());
  EXPECT_EQ(Labels(2), (std::vector<std::string>{"", "", ""}));
}

}  // namespace

// Level 7 in the gameplay scene: the man's trolley is billed his products, and the woman's
// checkout starts from the seat once she stands at the counter, not while she walks there.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/checkout/ProductManager.h"
#include "game/core/CashSystem.h"
#include "game/levels/Level7.h"
#include "StoryLevelTest.h"

namespace {

class Level7Flow : public test::StoryLevelTest {
 protected:
  game::CashCounterInfo& Counter0() { return *Counter().cashcounters.at(0); }
  int Price(const std::vector<game::ProductId>& bought) {
    int sum = 0;
    for (game::ProductId id : bought) sum += game::ProductManager::Instance()->GetProductDetail(id).price;
    return sum;
  }
  bool ServedAndPaid(game::AiCharHandler* customer) {
    return Counter().DoneWithCustomer && Counter().currentCustomer.get() == customer;
  }
};

TEST_F(Level7Flow, TheTrolleyIsBilledItsProductsAndTheWomanIsServedFromTheSeatOnceAtTheCounter) {
  PlayTemplate("Level_06_Level7.json");
  game::Level7& level = Script<game::Level7>();
  const int start = game::CashSystem::cashAmount();
  ASSERT_TRUE(PlayUntil([&] { return Counter0().counterAreaEnterTrigger->activeSelf(); }, 60)) << "counter not armed";
  Counter0().interectionPoint->PerformAction();  // the interaction button at the till
  ASSERT_TRUE(PlayUntil([&] { return ServedAndPaid(level.male_2.get()); }, 120, true));
  const int manPays = Price(level.maleCustomersProductIds);
  EXPECT_GT(manPays, 0);
  EXPECT_EQ(Counter().nextProductIndex, static_cast<int>(level.maleCustomersProductIds.size()));
  EXPECT_EQ(Counter0().counterBillingScreen.totalAmount->text, std::to_string(manPays));
  EXPECT_EQ(game::CashSystem::cashAmount(), start + manPays);

  // The woman walks up; her first button shows only once she stands at her place.
  const eng::Vec3 place = level.femlaeCounterPosition->transform().position();
  const eng::Vec3 from = level.female_2->transform().position();
  ASSERT_GT(eng::Vec3::Distance(from, place), 1.0f);
  ASSERT_GE(FramesUntil([&] { return Shown(Counter().CheckCustomerBtn); }, 10 * 60), 30) << "she had to walk there";
  EXPECT_LT(eng::Vec3::Distance(level.female_2->transform().position(), place), 0.3f);
  EXPECT_EQ(Counter().currentCustomer.get(), level.female_2.get());
  EXPECT_TRUE(Counter().IsSeated());
  EXPECT_FALSE(Counter0().counterAreaEnterTrigger->activeSelf()) << "the counter is not used again";

  ASSERT_TRUE(PlayUntil([&] { return ServedAndPaid(level.female_2.get()); }, 120, true));
  const int womanPays = Price(level.femaleCustomersProductIds);
  EXPECT_EQ(Counter().nextProductIndex, static_cast<int>(level.femaleCustomersProductIds.size()));
  EXPECT_EQ(Counter0().counterBillingScreen.totalAmount->text, std::to_string(womanPays));
  EXPECT_EQ(game::CashSystem::cashAmount(), start + manPays + womanPays);
  EXPECT_GT(level.male_2->transform().position().z, 30.0f) << "the man has left through the front doors";
}

}  // namespace

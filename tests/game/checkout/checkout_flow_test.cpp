// A whole checkout as the player plays it, from the counter instruction to the level-complete
// popup, through taps on the real buttons only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerManager.h"
#include "engine/data/Resources.h"
#include "game/core/CashSystem.h"
#include "game/core/GameManager.h"
#include "game/interaction/ActionRecieverInteract.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/InstructionBox.h"
#include "game/ui/LevelCompletePopup.h"
#include "CheckoutFlowTest.h"

namespace {

using game::CashSystem;

// Splits a checkout into two steps that must run in order: TakeTheSeat, then ServeTheCustomer.
// Both return void because gtest's ASSERT macros need that; a failed one leaves the step, not the
// test that called it.
class CheckoutFlow : public test::CheckoutFlowTest {
 protected:
  game::InstructionBox& Instructions() { return *game::GameManager::Instance()->instructionBox; }
  eng::Ref<eng::Button> InteractionButton() { return game::ActionRecieverInteract::Instance()->interectBtn; }
  std::vector<std::string> RowLabels(int row) {
    std::vector<std::string> texts;
    auto& bar = Counter0().counterBillingScreen.itemsDetaileBar.at(static_cast<size_t>(row));
    for (auto* t : bar->GetComponentsInChildren<eng::Text>(true)) texts.push_back(t->text);
    return texts;
  }
  std::string TotalShown() { return Counter0().counterBillingScreen.totalAmount->text; }
  bool PopupShown() { return game::GameManager::Instance()->levelCompletePopup->myRender->enabled(); }

  // Up to the player's seat: the instruction bar's Next, then the interaction button.
  void TakeTheSeat() {
    ASSERT_GE(TapWhenShown(Instructions().instructionBarBtn), 0) << "no instruction bar";
    EXPECT_EQ(Instructions().instructionBarMsg->text, game::Level::kCounterInstruction);
    ASSERT_GE(TapWhenShown(InteractionButton(), 5), 0) << "the view ray found no counter";
    EXPECT_TRUE(game::PlayerCamRayCaster::allowRayDetection);
    EXPECT_TRUE(Counter().IsSeated());
  }
  // Greeting and machine start, one scan per product, bill and cash.
  void ServeTheCustomer() {
    ASSERT_GE(TapWhenShown(Counter().CheckCustomerBtn), 0);
    // The greeting goes to the twin on screen, not to the hidden avatar.
    game::PlayerManager& pm = *game::PlayerManager::Instance();
    game::DialogueBox& twinBubble = *pm.PlayerAi()->myDialogueBox;
    // The bubble counts as ready only when its text is fully typed and its canvas is on. The limit
    // of 5 * 60 frames is five seconds at 60 frames a second.
    ASSERT_GE(FramesUntil([&] { return twinBubble.doneType && twinBubble.myRenderCanvas->enabled(); }, 5 * 60), 0);
    EXPECT_EQ(twinBubble.msgTxt->text, game::CashCounterManager::kGreeting);
    EXPECT_EQ(pm.playerDialogueBox->msgTxt->text, "");
    ASSERT_GE(TapWhenShown(Counter().machineStartIndicator), 0);
    EXPECT_FALSE(twinBubble.myRenderCanvas->enabled());
    int sum = 0;
    for (size_t i = 0; i < Level().currentcustomerproduct.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_GE(TapWhenShown(Counter().scannerBtn), 0);
      const game::ProductDetail product = Bought(i);
      sum += product.price;
      const int row = static_cast<int>(i);
      // The index moving on marks the end of this product's scan, so labels and total are read
      // only after it. For the second product, row is 1 and the wait is for 2.
      ASSERT_GE(FramesUntil([&] { return Counter().nextProductIndex == row + 1; }, 6 * 60), 0);
      EXPECT_EQ(RowLabels(row), (std::vector<std::string>{product.p_name, std::to_string(product.price), "1"}));
      EXPECT_EQ(Counter0().counterBillingScreen.itemsImages[i]->sprite, product.p_Image.sprite);
      // The total is a running sum: prices of 40 and 60 would show "40" after the first scan and
      // "100" after the second.
      EXPECT_EQ(TotalShown(), std::to_string(sum));
    }
    ASSERT_GE(TapWhenShown(Counter().generateBillBtn), 0);
    ASSERT_GE(TapWhenShown(Counter().collectCashBtn), 0);
  }
  // Reads the level's list at the moment of the call, so once a test has swapped in another
  // customer it gives the new customer's sum.
  int BasketTotal() {
    int sum = 0;
    for (size_t i = 0; i < Level().currentcustomerproduct.size(); ++i) sum += Bought(i).price;
    return sum;
  }
};

TEST_F(CheckoutFlow, AWholeCheckoutBillsEachProductPaysOnceAndFinishesTheLevel) {
  Play();
  // Later balances are compared with this one, so the test doesn't depend on how much cash the
  // player starts with.
  const int before = CashSystem::cashAmount();
  TakeTheSeat();
  ServeTheCustomer();
  ASSERT_GE(FramesUntil([&] { return Counter().DoneWithCustomer; }, 10 * 60), 0);
  const int total = BasketTotal();
  // With a total of zero the next check would hold even if nothing had been paid.
  ASSERT_GT(total, 0);
  EXPECT_EQ(CashSystem::cashAmount(), before + total);

  // The finish sequence pays the reward, and the popup opens 6 s after it.
  const int rewardFrames = FramesUntil([&] { return CashSystem::cashAmount() == before + total + 1000; }, 60);
  ASSERT_GE(rewardFrames, 0);
  EXPECT_FALSE(PopupShown());
  // Counting starts at the frame in which the reward was seen, so six seconds are 360 frames, give
  // or take one.
  const int popupFrames = FramesUntil([&] { return PopupShown(); }, 7 * 60);
  EXPECT_NEAR(popupFrames, 6 * 60, 1);
  // Checked again after the wait, since a bill or reward paid twice in those six seconds would
  // raise the balance further.
  EXPECT_EQ(CashSystem::cashAmount(), before + total + 1000);
  EXPECT_EQ(ads_->interstitials, 1);
}

TEST_F(CheckoutFlow, UsingTheCounterAgainWhileSeatedStartsNoSecondCheckout) {
  Play();
  const int before = CashSystem::cashAmount();
  TakeTheSeat();
  EXPECT_FALSE(Counter0().counterAreaEnterTrigger->activeSelf());
  Counter0().interectionPoint->PerformAction();  // as a stale button press would
  ServeTheCustomer();
  // The repeat after the cash is collected covers the other end of the checkout, when the customer
  // may not be finished with yet.
  Counter0().interectionPoint->PerformAction();
  ASSERT_GE(FramesUntil([&] { return Counter().DoneWithCustomer; }, 10 * 60), 0);
  // Twelve seconds outlast the six between reward and popup, so a second checkout's payment or
  // reward would have time to show in the balance.
  Seconds(12);
  EXPECT_EQ(CashSystem::cashAmount(), before + BasketTotal() + 1000);
}

TEST_F(CheckoutFlow, AnEmptyBasketSkipsTheScanningAndBillsZero) {
  Play();
  // The basket's models are destroyed at once, not at the end of the frame, so childCount falls
  // with each pass and the loop below ends.
  eng::GameObject* contents = Level().customer->gameObject()->Find("RightHand/HandItems/Basket/Contents");
  ASSERT_NE(contents, nullptr);
  while (contents->childCount() > 0) world().DestroyImmediate(contents->GetChild(0));
  const int before = CashSystem::cashAmount();
  TakeTheSeat();
  ASSERT_GE(TapWhenShown(Counter().CheckCustomerBtn), 0);
  ASSERT_GE(TapWhenShown(Counter().machineStartIndicator), 0);
  // The bill button has to follow the machine start directly: no scanner tap comes between, and
  // the product index stays at 0.
  ASSERT_GE(TapWhenShown(Counter().generateBillBtn), 0);
  EXPECT_EQ(Counter().nextProductIndex, 0);
  ASSERT_GE(TapWhenShown(Counter().collectCashBtn), 0);
  ASSERT_GE(FramesUntil([&] { return Counter().DoneWithCustomer; }, 10 * 60), 0);
  EXPECT_EQ(CashSystem::cashAmount(), before);
  // Without a scan the label stays empty; it doesn't show "0".
  EXPECT_EQ(TotalShown(), "");
}

TEST_F(CheckoutFlow, ASeatedPlayerServesTheNextCustomerFromTheSeatedShotAfterTheFirstBill) {
  UseLevel("IdleTestLevel");
  Play();
  test::CheckoutTestLevel& level = Level();
  // The customer is touched only after the level reports that it can start.
  ASSERT_GE(FramesUntil([&] { return level.canStartLevel; }, 120), 0);
  level.customer->SetBasketInHand(true);
  // The counter's product list is set separately and must match the level's, whose length decides
  // how many scans ServeTheCustomer makes.
  Counter().currentcustomerproduct = level.currentcustomerproduct;
  level.StartCoroutine(level.GameEndWithCashCounter(level.customer, false));
  TakeTheSeat();
  ServeTheCustomer();
  ASSERT_GE(FramesUntil([&] { return Counter().DoneWithCustomer; }, 10 * 60), 0);
  const int afterFirst = CashSystem::cashAmount();
  EXPECT_TRUE(Counter0().counterBillingScreen.itemsDetaileBar[0]->activeSelf());  // the first bill stays

  // The next customer, with two products, is handed over while the player sits.
  eng::GameObject* next = eng::data::Instantiate(eng::data::Resources::Load("Characters/Customer_B"));
  next->transform().SetPosition({8.8f, 0, 24});
  auto* second = next->GetComponent<game::AiCharHandler>();
  second->SetBasketInHand(true);
  // Models are removed from the end until two are left, to match the two product ids given to the
  // level and the counter below.
  eng::GameObject* contents = second->currentTrolly->GetChild(0);
  while (contents->childCount() > 2) world().DestroyImmediate(contents->GetChild(contents->childCount() - 1));
  level.customer = second;
  level.currentcustomerproduct = {game::ProductId::P5, game::ProductId::P6};
  Counter().currentcustomerproduct = level.currentcustomerproduct;
  level.StartCoroutine(level.SetCustomerForCounter(second, true));
  // No frame has run since the coroutine was started, so the old bill must be cleared in its first
  // stretch, before it first waits.
  EXPECT_FALSE(Counter0().counterBillingScreen.itemsDetaileBar[0]->activeSelf());
  EXPECT_EQ(game::CinCamHandler::Instance()->previousCinCam, Counter().counterInterectCams[2]);
  EXPECT_LE(FramesUntil([&] { return Visible(Counter().CheckCustomerBtn); }, 60), 1);  // no seat-taking shots
  ServeTheCustomer();
  ASSERT_GE(FramesUntil([&] { return Counter().DoneWithCustomer; }, 10 * 60), 0);
  // BasketTotal now sums the second customer's two products. The balance may grow by that bill
  // alone, with no level reward in it.
  EXPECT_EQ(CashSystem::cashAmount(), afterFirst + BasketTotal());
  // The index starts again for each customer: it ends at 2 here, not at the first customer's count
  // plus 2.
  EXPECT_EQ(Counter().nextProductIndex, 2);
}

}  // namespace

// The pre-order level played by the bot by name: the customer's walk and line, the five stages,
// the billing list, exactly 2200 paid, and a level-complete popup that comes without an ad or the
// rate popup and leaves the saved level index where the loop had it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "StoryRun.h"

namespace {

using Lines = std::vector<std::string>;

TEST(PreorderStory, TheCheckoutPaysExactly2200AndLeavesTheLoopAlone) {
  const int before = 350;
  const auto run = test::StoryRun::Play({"--level", "Level_10_Preorder", "--autoplay-levels", "1", "--exit-after", "600"},
                                        SM_SOURCE_ASSETS_DIR, {{"CashAmount", before}, {"CurrentLevel", 3}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* stage : {"CheckCustomerBtn", "MachineStartBtn", "ScanBtn", "PrintBillBtn", "CollectCashBtn"})
    EXPECT_FALSE(run.Lines(std::string("presses CheckoutUI/") + stage).empty()) << stage;
  EXPECT_TRUE(run.InOrder("presses CheckoutUI/CheckCustomerBtn", "presses CheckoutUI/MachineStartBtn"));
  EXPECT_TRUE(run.InOrder("presses CheckoutUI/PrintBillBtn", "presses CheckoutUI/CollectCashBtn"));
  const Lines seen = run.Said("sees");
  for (const char* text : {"Hi i need to check out please make bill for me!", "PRE-ORDER  -  BILL", "2200"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), text), seen.end()) << text;
  EXPECT_EQ(run.Lines("level \"Level_Preorder\" complete, reward 2200").size(), 1u);
  const auto firstLine = [&run](std::string_view start) {
    const auto at = std::find_if(run.transcript.begin(), run.transcript.end(),
                                 [start](const std::string& line) { return line.starts_with(start); });
    return at - run.transcript.begin();
  };
  EXPECT_GT(firstLine("presses AdsManager/AdOverlay/FullScreenAd/Close"), firstLine("presses LevelCompletePopup/Panel/NextBtn"))
      << "no ad before the popup: the only one is the one its Next asks for";
  EXPECT_TRUE(run.Lines("presses RatePopup").empty());
  EXPECT_EQ(run.prefs.value("CashAmount", -1), before + 2200);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 3);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}, {"progression", "Level_10_Preorder"}}), 1);
  EXPECT_EQ(run.Lines("level \"Level_Preorder\" started").size(), 2u) << "Next plays the named level again";
}

}  // namespace

// The first level played by the bot from the menu: the intro tour, the twin's walk, the storage
// door, the supply box, six products dragged onto the empty rack, the rate popup the first time
// only, the level-complete popup, and Next into the second level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bills.h"
#include "StoryRun.h"

namespace {

const std::vector<std::string> kLevel1Instructions{
    "Its Stella's first Day here. Help Her manage the store!",
    "Refill Stocks on Shelf",
    "Open the door to enter in Storage Area!",
    "Pick up the supply box!",
    "Good! Now go to the empty rack and refill the product.",
    "Hold and drag the items to drop on empty shelf",
};

// A story run fails on problems it logs unless its test names them.
TEST(StoryRunProblems, OnlyTheErrorLinesAllowedByTheTestPass) {
  test::StoryRun run;
  run.output =
      "[info] Autoplay: level \"Level1\" started\n"
      "[error] Animator on 'Customer': no layer 2 in controller ''\n"
      "[warning] a late frame\n"
      "[info] an error mentioned in passing\n";
  const struct {
    std::vector<std::string> allowed;
    std::vector<std::string> unexpected;
  } cases[] = {
      {{}, {"[error] Animator on 'Customer': no layer 2 in controller ''", "[warning] a late frame"}},
      {{"no layer 2"}, {"[warning] a late frame"}},
      {{"no layer 2", "late frame"}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(run.UnexpectedProblems(c.allowed), c.unexpected);
}

TEST(Level1Story, FromTheMenuToTheLevelCompletePopupThenNextIntoLevelTwo) {
  const auto run = test::StoryRun::Play({"--autoplay-levels", "1", "--exit-after", "900"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.InOrder("presses MenuCanvas/PlayBtn", "level \"Level1\" started"));
  EXPECT_EQ(run.Said("instruction"), kLevel1Instructions);
  // Each product of the box is dragged once it is the one on top; the first drags may fall
  // before targeting is switched on and are tried again.
  for (int item = 0; item < 6; ++item)
    EXPECT_EQ(run.Lines("drags Player/Rig/Avatar/RightHand/HandItems/Box/Products/P4/Item" + std::to_string(item)).empty(),
              false)
        << item;
  EXPECT_TRUE(run.InOrder("presses RatePopup/Panel/CloseBtn", "level \"Level1\" complete, reward 1000, cash 1000"));
  EXPECT_TRUE(run.InOrder("presses LevelCompletePopup/Panel/NextBtn", "level \"Level2\" started"));
  EXPECT_EQ(run.prefs.value("RatePopupShown", ""), "true");
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 1);
  EXPECT_EQ(run.prefs.value("CashAmount", -1), 1000);
}

TEST(Level1Story, LevelsZeroAndOneArePlayedThroughAndBothRewardsPaid) {
  const auto run = test::StoryRun::Play({"--level", "0", "--autoplay-levels", "2", "--exit-after", "1800"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.InOrder("level \"Level1\" complete", "level \"Level2\" complete"));
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 2);
  // Two level rewards and the bill of level 2's customer, from an empty wallet.
  const test::Bill bill =
      test::CatalogueBill(SM_SOURCE_ASSETS_DIR, "SuperMarket_Levels/Level_01_Level2.json", "Level2", "customerproductIds");
  ASSERT_FALSE(bill.rows.empty());
  EXPECT_EQ(run.prefs.value("CashAmount", -1), 2 * 1000 + std::stoi(bill.total));
}

TEST(Level1Story, ARatingAlreadyAskedForIsNotAskedForAgain) {
  const auto run = test::StoryRun::Play({"--level", "0", "--autoplay-levels", "1", "--exit-after", "900"},
                                        SM_SOURCE_ASSETS_DIR, {{"RatePopupShown", "true"}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.Lines("presses RatePopup").empty());
  EXPECT_EQ(run.Lines("level \"Level1\" complete").size(), 1u);
}

}  // namespace

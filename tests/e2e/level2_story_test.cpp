// Level 2 as a player meets it, played by the autoplay bot through the program's input only:
// from the menu (the first-run privacy popup), Play, the interstitial and the loading screen,
// the store opening, the greeting, the first checkout, the level-complete popup and Next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Bills.h"
#include "StoryRun.h"
#include "support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kTemplate = "SuperMarket_Levels/Level_01_Level2.json";

// One level from the menu: the saved index 1 plays, and the run ends once the next has begun.
test::StoryRun PlayLevel2(const std::filesystem::path& assets) {
  return test::StoryRun::Play({"--scene", "1-MainMenu", "--level", "1", "--autoplay-levels", "1"}, assets);
}

test::Bill ExpectedBill(const std::filesystem::path& assets) {
  return test::CatalogueBill(assets, kTemplate, "Level2", "customerproductIds");
}

void ExpectPaidAndAdvanced(const test::StoryRun& run, const test::Bill& bill) {
  EXPECT_EQ(run.prefs.value("CashAmount", -1), std::stoi(bill.total) + 1000) << "a first run starts with an empty wallet";
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 2);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}, {"progression", "Level_1"}}), 1);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", "Level_2"}}), 1);
  EXPECT_TRUE(run.InOrder("presses LevelCompletePopup/Panel/NextBtn", "level \"Level3\" started"))
      << "the next level starts after Next";
}

TEST(Level2Story, FromTheMenuThroughTheFirstCheckoutToTheNextLevel) {
  const std::filesystem::path assets = SM_SOURCE_ASSETS_DIR;
  const test::Bill bill = ExpectedBill(assets);
  ASSERT_FALSE(bill.rows.empty());

  const test::StoryRun run = PlayLevel2(assets);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  EXPECT_TRUE(run.InOrder("presses PrivacyPolicyPopup/Panel/OkBtn", "presses MenuCanvas/PlayBtn"));
  EXPECT_TRUE(run.InOrder("presses MenuCanvas/PlayBtn", "presses AdsManager/AdOverlay/FullScreenAd/Close"));
  EXPECT_TRUE(run.InOrder("presses MenuCanvas/PlayBtn", "level \"Level2\" started"));
  EXPECT_EQ(run.Said("instruction"), (Lines{"Open store And deal with a customer.", "Set the tag to Opened!",
                                            "Lets Go to Cash Counter and wait for customer to come back",
                                            "Interact with cash counter to sit and scan products to generate bill."}));
  EXPECT_EQ(run.Said("line"), (Lines{"Hi! Welcome to The super market.",
                                     "Hey There! i heard this super market is new and has best deals.",
                                     "Yes! that is 100% true. what are you looking to buy today.",
                                     "i will just look around and see if i could find what i need.",
                                     "Great! ill be waiting for you in the cash counter. Happy Shopping!",
                                     "Hi i need to check out please make bill for me!"}));
  EXPECT_EQ(test::BillsSeen(run), std::vector<test::Bill>{bill});
  EXPECT_EQ(run.Lines("level \"Level2\" complete, reward 1000").size(), 1u);
  ExpectPaidAndAdvanced(run, bill);
}

TEST(Level2Story, WithSkipOnlyTheCounterInstructionAndTheCheckoutRemain) {
  test::TempDir assets;
  const std::filesystem::path real = SM_SOURCE_ASSETS_DIR;
  std::filesystem::copy(real, assets.path(), std::filesystem::copy_options::recursive);
  nlohmann::json level = test::ReadAsset(assets.path(), kTemplate);
  for (auto& c : level["components"])
    if (c["type"] == "Level2") c["skip"] = true;
  test::WriteFile(assets / kTemplate, level.dump(2));
  const test::Bill bill = ExpectedBill(assets.path());

  const test::StoryRun run = PlayLevel2(assets.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Said("instruction"), (Lines{"Interact with cash counter to sit and scan products to generate bill."}));
  EXPECT_EQ(run.Said("line"), Lines{}) << "no conversation and no counter line";
  EXPECT_EQ(test::BillsSeen(run), std::vector<test::Bill>{bill});
  ExpectPaidAndAdvanced(run, bill);
}

}  // namespace

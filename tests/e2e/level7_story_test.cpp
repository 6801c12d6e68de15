// Levels 7 and 8 played by the bot through the program's input: the two customers waiting at the
// counter, served one after the other from the seat, then the night restock of three shelves,
// both level-complete popups and Next into the level after.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Bills.h"
#include "StoryRun.h"
#include "support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kTemplate = "SuperMarket_Levels/Level_06_Level7.json";
const std::string kCounter = "Interact with cash counter to sit and scan products to generate bill.";
const Lines kWaitingScene{"Customers came in to buy grocery while you were receiving delivery. And are waiting for you on the counter.",
                          "Go Deal With Customers and help them check out!"};
const Lines kWaitingLines{"There is nobody. Where the casher?",
                          "I saw the manager going to the store room. let's wait for her to come back."};
const Lines kRestock{"Your store is doing great!Now lets Refill the products from storage to Shelfs.",
                     "Lets hurry and go to store room and pick up supplies",
                     "It's the milk box lets go there and place it soon.",
                     "Hold and drag the items to drop on empty shelf",
                     "Great work Now lets hurry and fill other shelfs so new customers dont have to wait.",
                     "Hold and drag the items to drop on empty shelf",
                     "Hold and drag the items to drop on empty shelf"};

std::vector<test::Bill> ExpectedBills(const std::filesystem::path& assets) {
  return {test::CatalogueBill(assets, kTemplate, "Level7", "maleCustomersProductIds"),
          test::CatalogueBill(assets, kTemplate, "Level7", "femaleCustomersProductIds")};
}

// The bot's lines from the first one starting with `from` up to the first one starting with
// `to` after it.
Lines Between(const test::StoryRun& run, const std::string& from, const std::string& to) {
  const auto begins = [](const std::string& start) { return [start](const std::string& l) { return l.starts_with(start); }; };
  const auto first = std::find_if(run.transcript.begin(), run.transcript.end(), begins(from));
  return {first, std::find_if(first, run.transcript.end(), begins(to))};
}

// Both checkouts of Level 7 are served from the seat the player took once.
void ExpectServedFromTheSeat(const test::StoryRun& run) {
  const Lines checkouts = Between(run, "presses CheckoutUI/CheckCustomerBtn", "level \"Level7\" complete");
  EXPECT_EQ(std::count(checkouts.begin(), checkouts.end(), "presses CheckoutUI/CheckCustomerBtn"), 2);
  EXPECT_EQ(std::count(checkouts.begin(), checkouts.end(), "presses Presentation/HudCanvas/Interaction/InteractBtn"), 0)
      << "the second checkout starts without using the counter again";
}

TEST(Level7Story, TwoCheckoutsFromTheSeatThenTheNightRestockThroughBothPopups) {
  const std::filesystem::path assets = SM_SOURCE_ASSETS_DIR;
  const std::vector<test::Bill> bills = ExpectedBills(assets);
  ASSERT_EQ(bills[0].rows.size(), 5u);
  ASSERT_EQ(bills[1].rows.size(), 4u);

  const test::StoryRun run = test::StoryRun::Play({"--level", "6", "--autoplay-levels", "2"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  Lines instructions = kWaitingScene;
  instructions.push_back(kCounter);
  instructions.insert(instructions.end(), kRestock.begin(), kRestock.end());
  EXPECT_EQ(run.Said("instruction"), instructions);
  EXPECT_EQ(run.Said("line"), kWaitingLines);
  EXPECT_EQ(test::BillsSeen(run), bills) << "the man's trolley and then the woman's basket";
  EXPECT_NE(bills[0].total, "0");
  ExpectServedFromTheSeat(run);
  EXPECT_TRUE(run.InOrder("level \"Level7\" complete, reward 1000", "level \"Level8\" started"));
  EXPECT_TRUE(run.InOrder("level \"Level8\" complete, reward 1000", "level \"Level9\" started"));
  EXPECT_EQ(run.prefs.value("CashAmount", -1), std::stoi(bills[0].total) + std::stoi(bills[1].total) + 2 * 1000);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 8);
  for (const char* level : {"Level_6", "Level_7"}) {
    EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", level}}), 1) << level;
    EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}, {"progression", level}}), 1) << level;
  }
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", "Level_8"}}), 1);
}

TEST(Level7Story, SkipDecidesWhetherTheWaitingCustomersSceneOpensTheLevel) {
  struct Case {
    bool skip;
    Lines instructions, lines;
  };
  Lines withScene = kWaitingScene;
  withScene.push_back(kCounter);
  for (const Case& c : {Case{true, withScene, kWaitingLines}, Case{false, {kCounter}, {}}}) {
    SCOPED_TRACE(c.skip);
    test::TempDir assets;
    std::filesystem::copy(SM_SOURCE_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
    std::string text = test::ReadFile(assets / kTemplate);
    const std::string set = R"("skip": true)";
    text.replace(text.find(set), set.size(), c.skip ? set : R"("skip": false)");
    test::WriteFile(assets / kTemplate, text);

    const test::StoryRun run = test::StoryRun::Play({"--level", "6", "--autoplay-levels", "1"}, assets.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.Said("instruction"), c.instructions);
    EXPECT_EQ(run.Said("line"), c.lines);
    EXPECT_EQ(test::BillsSeen(run), ExpectedBills(assets.path()));
    ExpectServedFromTheSeat(run);
  }
}

}  // namespace

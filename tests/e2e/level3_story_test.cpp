// Level 3 as a player meets it, played by the autoplay bot through the program's input only:
// from the menu, the customer's arrival, helping him through the interaction button, the
// greeting, leading him to the basket area and the three product sections, his checkout, the
// level-complete popup and Next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Bills.h"
#include "StoryRun.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kStartingCash = 730;

const Lines kInstructions{
    "You should be ready for any customer attendence!",
    "Look a new customer has just arrived he seem to need some help",
    "Help a customer in shopping and checkout!",
    "Take customer to basket area to pick a basket and wait for customer to pick it up.",
    "Now that we have a basket lets help customer pick up some products",
    "Take customer to next product section",
    "Take customer to next product section",
    "Great Job! now lets get back to cash counter.",
    "Interact with cash counter to sit and scan products to generate bill.",
};

const Lines kLines{
    "This store is to big where can I find my grocery",
    "Hi! Welcome to the super market.",
    "Hey there! i want to buy few things can you help me!",
    "Yes sure follow me!.",
    "Great! lead the way.",
};

TEST(Level3Story, FromTheMenuTheLostCustomerIsLedThroughTheStoreAndServed) {
  const test::Bill bill =
      test::CatalogueBill(SM_SOURCE_ASSETS_DIR, "SuperMarket_Levels/Level_02_Level3.json", "Level3", "customerproductIds");
  const int total = std::stoi(bill.total);
  ASSERT_EQ(bill.rows.size(), 3u);

  const auto run = test::StoryRun::Play({"--scene", "1-MainMenu", "--level", "2", "--autoplay-levels", "1"},
                                        SM_SOURCE_ASSETS_DIR, {{"CashAmount", kStartingCash}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;

  EXPECT_TRUE(run.InOrder("presses MenuCanvas/PlayBtn", "level \"Level3\" started"));
  EXPECT_EQ(run.Said("instruction"), kInstructions);
  EXPECT_EQ(run.Said("line"), kLines);
  // He is used through the interaction button once the help box is closed, and only then.
  EXPECT_TRUE(run.InOrder("instruction \"Help a customer in shopping and checkout!\"",
                          "presses Presentation/HudCanvas/Interaction/InteractBtn"));
  EXPECT_EQ(run.Lines("presses CheckoutUI/ScanBtn").size(), 3u);
  EXPECT_EQ(test::BillsSeen(run), std::vector<test::Bill>{bill});
  EXPECT_EQ(run.Lines("level \"Level3\" complete, reward 1000, cash " + std::to_string(kStartingCash + total + 1000))
                .size(),
            1u);

  EXPECT_EQ(run.prefs.value("CashAmount", -1), kStartingCash + total + 1000);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 3);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", "Level_2"}}), 1);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}, {"progression", "Level_2"}}), 1);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", "Level_3"}}), 1);
  EXPECT_TRUE(run.InOrder("presses LevelCompletePopup/Panel/NextBtn", "played 1 level(s)"));
}

}  // namespace

// Level 4 as a player meets it, played by the autoplay bot through the program's input only: the
// woman who loses her phone, the talk, the storage door and the security system, the camera
// feeds and the scan button, the walk to the phone no marker points at, the phone handed back
// in the closing talk, the reward and Next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StoryRun.h"
#include "support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kTemplate = "SuperMarket_Levels/Level_03_Level4.json";
constexpr int kCashBefore = 2275;  // what the first two levels leave in the wallet

const Lines kClosingTalk{"Is this the phone you lost?", "Yes! Yes! This is my Phone. Thank you for finding it for me!",
                         "Glad to be of service!"};

test::StoryRun PlayLevel4(const std::filesystem::path& assets) {
  return test::StoryRun::Play({"--level", "3", "--autoplay-levels", "1"}, assets,
                              {{"CashAmount", kCashBefore}});
}

void ExpectRewardedAndAdvanced(const test::StoryRun& run) {
  EXPECT_EQ(run.prefs.value("CashAmount", -1), kCashBefore + 1000);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 4);
  EXPECT_EQ(run.Lines("level \"Level4\" complete, reward 1000").size(), 1u);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", "Level_3"}}), 1);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}, {"progression", "Level_3"}}), 1);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", "Level_4"}}), 1);
  EXPECT_TRUE(run.InOrder("presses LevelCompletePopup/Panel/NextBtn", "level \"Level5\" started"));
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
}

TEST(Level4Story, TheLostPhoneIsFoundOnTheSecurityCameraAndHandedBack) {
  const test::StoryRun run = PlayLevel4(SM_SOURCE_ASSETS_DIR);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  EXPECT_EQ(run.Said("instruction"),
            (Lines{"Some one is screeming check out whats going on!", "Check security camera and return customers phone!",
                   "Open the door to enter in Storage Area!", "Interact With Security System To view Around the store!",
                   "A mobile is found on floor lets go grab it!", "Nice! Lets get it back to customer for verification."}));
  Lines lines{"OMG! I lost my phone.", "Hey There! What happen? you feeling well?",
              "No No No! I have my phone with me a few min ago, Now its lost. What should i do!",
              "Dont worry ill go check on security camera and see if i could find it.",
              "Ouhh Please Do! You are a life saver!"};
  lines.insert(lines.end(), kClosingTalk.begin(), kClosingTalk.end());
  EXPECT_EQ(run.Said("line"), lines);
  EXPECT_EQ(run.Lines("presses LevelManager/Level4/ScanCanvas/ScanBtn").size(), 1u);
  EXPECT_TRUE(run.InOrder("presses LevelManager/Level4/ScanCanvas/ScanBtn",
                          "instruction \"A mobile is found on floor lets go grab it!\""));
  ExpectRewardedAndAdvanced(run);
}

TEST(Level4Story, WithSkipOnlyTheClosingTalkAndTheRewardRemain) {
  test::TempDir assets;
  std::filesystem::copy(SM_SOURCE_ASSETS_DIR, assets.path(), std::filesystem::copy_options::recursive);
  std::string level = test::ReadFile(assets / kTemplate);
  level.replace(level.find("\"skip\": false"), 13, "\"skip\": true");
  test::WriteFile(assets / kTemplate, level);

  const test::StoryRun run = PlayLevel4(assets.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Said("instruction"), Lines{}) << "no instruction panel";
  EXPECT_EQ(run.Said("line"), kClosingTalk);
  EXPECT_TRUE(run.Lines("presses LevelManager/Level4/ScanCanvas/ScanBtn").empty());
  ExpectRewardedAndAdvanced(run);
}

}  // namespace

// Level 9 played by the bot at closing time: each piece of trash as its marker shows, the box out
// through the front doors, the bin outside, the reward, and the loop back to the first level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryRun.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Level9Story, TheTrashIsCollectedAndThrownOutAndTheLoopStartsOver) {
  const auto run = test::StoryRun::Play({"--level", "8", "--autoplay-levels", "1", "--exit-after", "900"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Said("instruction"), (Lines{"It's closing time. we need to clean up the store.",
                                            "Now let's take this trash out", "Throw this box in the trash bin"}));
  // Four pieces, then the bin, each through the interaction button.
  EXPECT_EQ(run.Lines("presses Presentation/HudCanvas/Interaction/InteractBtn").size(), 5u);
  EXPECT_TRUE(run.InOrder("instruction \"Throw this box in the trash bin\"", "level \"Level9\" complete, reward 1000"));
  EXPECT_EQ(run.prefs.value("CashAmount", -1), 1000);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 0) << "after the ninth level the loop starts over";
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}, {"progression", "Level_8"}}), 1);
  EXPECT_TRUE(run.InOrder("presses LevelCompletePopup/Panel/NextBtn", "level \"Level1\" started"));
}

}  // namespace

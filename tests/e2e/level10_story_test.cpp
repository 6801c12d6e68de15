// The open level, entered by name: the program opens it and the player is left to walk the store;
// nothing is paid, nothing completes and the saved index stays where the loop had it.
#include <gtest/gtest.h>

#include "StoryRun.h"

namespace {

TEST(Level10Story, TheOpenLevelRunsUntilThePlayerLeavesAndChangesNothing) {
  const auto run = test::StoryRun::Play({"--level", "Level_09_Level10", "--exit-after", "120"}, SM_SOURCE_ASSETS_DIR,
                                        {{"CashAmount", 700}, {"CurrentLevel", 6}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.Lines("level \"Level10\" started").size(), 1u);
  EXPECT_TRUE(run.Lines("level \"Level10\" complete").empty());
  EXPECT_EQ(run.prefs.value("CashAmount", -1), 700);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 6);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", "Level_09_Level10"}}), 1);
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}}), 0);
}

}  // namespace

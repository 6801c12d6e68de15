// Level 8 played by the bot: three supply boxes carried from the storage room one after another,
// each shelf filled by dragging the six products of its box before the next box is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryRun.h"

namespace {

TEST(Level8Story, EachBoxIsDraggedOntoItsOwnShelfInOrder) {
  const test::StoryRun run = test::StoryRun::Play({"--level", "7", "--autoplay-levels", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string box = "drags Player/Rig/Avatar/RightHand/HandItems/Box/Products/";
  const char* products[] = {"P1", "P3", "P6"};
  for (int shelf = 0; shelf < 3; ++shelf) {
    SCOPED_TRACE(shelf);
    const std::string onto = " to Level8Shelves/Shelf" + std::to_string(shelf) + "/Rack1/DropPoint";
    for (int item = 0; item < 6; ++item)
      EXPECT_FALSE(run.Lines(box + products[shelf] + "/Item" + std::to_string(item) + onto).empty()) << item;
    for (const std::string& line : run.Lines(box + products[shelf])) {
      EXPECT_TRUE(line.ends_with(onto)) << line;
    }
    if (shelf > 0) {
      EXPECT_TRUE(run.InOrder(std::string(products[shelf - 1]) + "/Item5", std::string(products[shelf]) + "/Item1"))
          << "the shelf before is filled first";
    }
  }
  EXPECT_EQ(run.Lines("level \"Level8\" complete, reward 1000, cash 1000").size(), 1u);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 8);
  EXPECT_EQ(run.prefs.value("CashAmount", -1), 1000);
}

}  // namespace

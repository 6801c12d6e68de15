// Levels 5 and 6 as a player meets them, played by the autoplay bot through the program's input
// only: the delivery service's call answered and read line by line, the storage door, the
// back-door shutter, the truck's boxes collected and the delivery paid, then the boxes carried
// to the storage shelves one at a time, each level through its level-complete popup and Next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryRun.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kStartCash = 500;
constexpr int kReward = 1000;
constexpr int kDeliveryCharge = 1000;

TEST(Level5And6Story, TheDeliveryIsAnnouncedCollectedPaidForAndShelved) {
  const test::StoryRun run = test::StoryRun::Play({"--level", "4", "--autoplay-levels", "2"}, SM_SOURCE_ASSETS_DIR,
                                                  {{"CashAmount", kStartCash}});
  ASSERT_EQ(run.exitCode, 0) << run.output;

  EXPECT_EQ(run.Said("phone"),
            (Lines{"Delivery Guy: Hello! Am i talking with Ms. Stela?",
                   "Stela: Yes! i am the manager Stela in Super Market.",
                   "Delivery Guy: Great! Miss Stela i am here with goods you have ordered.",
                   "Stela: Thank God just in time! our customers were going creazy over the short supply.",
                   "Delivery Guy: Glad we make it on time! come open the Store back door so we can proceed with delivery.",
                   "Stela: On My Way!"}));
  EXPECT_TRUE(run.InOrder("presses Presentation/HudCanvas/PhoneCall/Phone/IncomingCall/AnswerBtn", "phone \""))
      << "the call is answered before its first line";
  EXPECT_EQ(run.Said("instruction"),
            (Lines{"Recieve Delivery from Delivery service!", "Quickly open the Back Door shutter",
                   "Collect the Delivery boxes!", "Now that we have supplies we are good untill we run out!",
                   "Place the freshly delivered products to the shelfs.",
                   "Pick up a box and look for an empty spot on the shelfs!",
                   "Great work now place all other boxes to any of the empty spots",
                   "Great job placing all the boxes carefully."}));
  EXPECT_TRUE(run.InOrder("phone \"Stela: On My Way!\"", "instruction \"Recieve Delivery from Delivery service!\""));
  EXPECT_EQ(run.Said("line"), Lines{}) << "no speech bubbles in these levels";

  // The charge comes off once, when the boxes are in; each level pays its reward.
  EXPECT_EQ(run.CountEvents({{"kind", "resource"}, {"flow", "sink"}, {"amount", kDeliveryCharge}}), 1);
  EXPECT_EQ(run.CountEvents({{"kind", "resource"}, {"flow", "source"}, {"amount", kReward}}), 2);
  EXPECT_EQ(run.Lines("level \"Level5\" complete, reward 1000, cash " + std::to_string(kStartCash - kDeliveryCharge + kReward)).size(), 1u);
  EXPECT_EQ(run.Lines("level \"Level6\" complete, reward 1000, cash " + std::to_string(kStartCash - kDeliveryCharge + 2 * kReward)).size(), 1u);
  EXPECT_EQ(run.prefs.value("CashAmount", -1), kStartCash + 2 * kReward - kDeliveryCharge);
  EXPECT_EQ(run.prefs.value("CurrentLevel", -1), 6);

  for (const char* level : {"Level_4", "Level_5"}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", level}}), 1);
    EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "complete"}, {"progression", level}}), 1);
  }
  EXPECT_EQ(run.CountEvents({{"kind", "progression"}, {"status", "start"}, {"progression", "Level_6"}}), 1);
  EXPECT_TRUE(run.InOrder("level \"Level5\" complete", "level \"Level6\" started"));
  EXPECT_TRUE(run.InOrder("level \"Level6\" complete", "level \"Level7\" started"));
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
}

}  // namespace

// Level 5 in the gameplay scene: the call, the back-door marker that counts a player who is
// there before being told, and the delivery charge taken from the wallet once, even below zero.
#include <gtest/gtest.h>

#include <string>

#include "StoryLevelTest.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/CashSystem.h"
#include "game/core/SharedPref.h"
#include "game/interaction/GenericInteract.h"
#include "game/levels/Level5.h"
#include "game/presentation/CellPhoneConversation.h"

namespace {

class Level5Test : public test::StoryLevelTest {
 protected:
  game::Level5& L() { return Script<game::Level5>(); }
  game::LevelManager& Lm() { return *game::LevelManager::Instance(); }
  game::CellPhoneConversation& Phone() { return *L().cellPhoneConversation; }
  eng::GameObject& Truck() { return *Lm().boxesInsideTruck; }
  int Charges() { return Count("resource sink \"Cash\" " + std::to_string(game::Level5::kDeliveryCharges) + " \"\" \"\""); }

  // From the ringing phone to the shutter's cut-scene; with `earlyAtBackDoor` the player
  // stands on the back-door marker from the moment it shows, before the instruction says so.
  void PlayToTheShutter(bool earlyAtBackDoor) {
    PlayTemplate("Level_04_Level5.json");
    ASSERT_TRUE(Press(Phone().callReceieveBtn));
    for (size_t line = 0; line < game::CellPhoneConversation::Conversation().size(); ++line)
      ASSERT_TRUE(Press(Phone().nextBtn)) << line;
    ASSERT_EQ(NextInstruction(), "Recieve Delivery from Delivery service!");
    ASSERT_GE(FramesUntil([&] { return L().storeIndicator->activeSelf(); }, 120), 0);
    StandAt(*L().storeIndicator);
    ASSERT_GE(FramesUntil([&] { return L().backDoorIndicator->activeSelf(); }, 60), 0);
    if (earlyAtBackDoor) StandAt(*L().backDoorIndicator);
    Get<game::GenericInteract>("World/Store/StorageRoomDoor/Leaf")->PerformAction();
    ASSERT_EQ(NextInstruction(), "Quickly open the Back Door shutter");
    if (!earlyAtBackDoor) StandAt(*L().backDoorIndicator);
  }
  bool ShutterShotLive() { return L().levelsCinCams[game::Level5::kShutterShot]->gameObject()->activeSelf(); }
};

TEST_F(Level5Test, APlayerOnTheBackDoorMarkerWhenItShowsIsCounted) {
  for (bool early : {true, false}) {
    SCOPED_TRACE(early);
    PlayToTheShutter(early);
    EXPECT_GE(FramesUntil([&] { return ShutterShotLive(); }, 3 * 60), 0) << "the shutter opens without another step";
  }
}

TEST_F(Level5Test, TheDeliveryChargeIsTakenOnceAndMayLeaveTheWalletBelowZero) {
  eng::Prefs::SetInt(game::SharedPref::CashAmount, 300);
  PlayToTheShutter(false);
  ASSERT_EQ(NextInstruction(20), "Collect the Delivery boxes!");
  Seconds(0.5);
  for (const auto& box : Truck().children()) {
    EXPECT_EQ(Charges(), 0) << "nothing is paid before the last box";
    box->GetComponent<game::GenericInteract>()->PerformAction();
    Frames(2);
  }
  EXPECT_FALSE(Truck().activeSelf());
  ASSERT_GE(FramesUntil([&] { return L().deliveredBoxes->activeSelf(); }, 3 * 60), 0);
  EXPECT_EQ(game::CashSystem::cashAmount(), 300 - game::Level5::kDeliveryCharges);
  EXPECT_EQ(Get<eng::Text>("CashFly/Bar/Amount")->text, " -1000");
  ASSERT_EQ(NextInstruction(), "Now that we have supplies we are good untill we run out!");
  EXPECT_EQ(L().collectedFlyAnimation->amountText->text, "Delivery collected!")
      << "the collected marker flies with its own text";
  Seconds(7);
  EXPECT_EQ(game::CashSystem::cashAmount(), 300 - game::Level5::kDeliveryCharges + L().levelWinReward);
  EXPECT_EQ(Charges(), 1);
}

}  // namespace

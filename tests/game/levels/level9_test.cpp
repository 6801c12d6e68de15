// Level 9 in the real gameplay scene: the trash pieces in turn, the front doors that open for the
// player only once the box is at the doors, the bin that takes the box only after that, a trash
// list that is empty, templates whose pieces lack what the script needs, and a door that a
// passer-by holds when it is pointed at the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/core/CashSystem.h"
#include "game/interaction/ActionRecieverInteract.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/interaction/GenericInteract.h"
#include "game/levels/Level9.h"
#include "StoryLevelTest.h"

namespace {

using eng::Vec3;

constexpr const char* kLevel9 = "Level_08_Level9";
constexpr const char* kRightDoorLeaf = "World/Store/FrontDoorRight/Leaf";
constexpr const char* kBoxInHands = "Player/Rig/Avatar/RightHand/HandItems/Box";
constexpr const char* kBinArea = "LevelManager/Level9/TrashBinArea";
constexpr const char* kDoorMarker = "LevelManager/Level9/FrontDoorIndicator";
constexpr Vec3 kAtTheDoors{4, 0, 28};
constexpr Vec3 kAtTheBin{13, 0, 33};

class Level9Test : public test::StoryLevelTest {
 protected:
  game::Level9& L() { return Script<game::Level9>(); }
  float DoorLeafX() { return Find(kRightDoorLeaf)->transform().localPosition.x; }
  // The player uses `interact` with the interaction button, as the view ray would offer it.
  void Use(game::GenericInteract& interact) {
    game::ActionRecieverInteract::Instance()->ShowInterectIcon(&interact);
    Tap(kInteract);
  }
  // Each piece once its marker shows.
  void CollectEveryPiece() {
    for (const auto& piece : L().trashItems) {
      ASSERT_GE(FramesUntil([&] { return piece->GetChild(game::Level9::kMarkerChild)->activeSelf(); }, 600), 0);
      Seconds(1);
      Use(*piece->GetComponent<game::GenericInteract>());
    }
  }
  // From the front doors to the bin, ending with the reward paid.
  void ThrowTheBoxAway(int cashBefore) {
    ASSERT_GE(FramesUntil([&] { return Shown(kDoorMarker) || Shown(kBinArea); }, 120), 0);
    PlaceAvatar(kAtTheDoors);
    EXPECT_EQ(NextInstruction(), "Throw this box in the trash bin");
    PlaceAvatar(kAtTheBin);
    ASSERT_TRUE(Shown(kInteract)) << "the bin offers itself to a player standing at it";
    Tap(kInteract);
    EXPECT_TRUE(L().trashingDone);
    Seconds(1);
    EXPECT_FALSE(Shown(kBoxInHands));
    EXPECT_EQ(game::CashSystem::cashAmount(), cashBefore + L().levelWinReward);
  }
};

TEST_F(Level9Test, EachPieceInTurnThenTheDoorsOpenForThePlayerAndTheBinTakesTheBox) {
  PlayByName(kLevel9);
  EXPECT_EQ(NextInstruction(), "It's closing time. we need to clean up the store.");
  const float closed = DoorLeafX();
  // Before its step neither the doors nor the bin react to the player.
  PlaceAvatar({4, 0, 29.5});
  Seconds(1.5);
  EXPECT_FLOAT_EQ(DoorLeafX(), closed) << "the doors stay shut for the player while the trash is collected";
  PlaceAvatar(kAtTheBin);
  EXPECT_FALSE(Shown(kInteract)) << "the bin cannot be used while the trash is collected";
  EXPECT_FALSE(Shown(kBinArea));

  PlaceAvatar({0, 0, 24});
  ASSERT_EQ(L().trashItems.size(), 4u);
  const auto& second = L().trashItems[1];
  EXPECT_FALSE(second->GetChild(game::Level9::kMarkerChild)->activeSelf()) << "one marker at a time";
  CollectEveryPiece();
  EXPECT_TRUE(Shown(kBoxInHands)) << "the trash is carried as a box";
  EXPECT_EQ(NextInstruction(), "Now let's take this trash out");
  EXPECT_FLOAT_EQ(DoorLeafX(), closed);
  EXPECT_FALSE(Shown(kBinArea));

  ASSERT_GE(FramesUntil([&] { return Shown(kDoorMarker); }, 120), 0);
  PlaceAvatar(kAtTheDoors);
  Seconds(1);
  EXPECT_NEAR(DoorLeafX(), closed + 1.9f, 0.01f) << "at the marker the doors open for the player";
  EXPECT_TRUE(Shown(kBinArea));
  ThrowTheBoxAway(0);
}

TEST_F(Level9Test, WithNoTrashTheLevelGoesStraightToTakingItOut) {
  PlayByName(kLevel9, [](nlohmann::json& level) { level["components"][0]["trashItems"] = nlohmann::json::array(); });
  EXPECT_EQ(NextInstruction(), "It's closing time. we need to clean up the store.");
  EXPECT_EQ(NextInstruction(), "Now let's take this trash out");
  EXPECT_FALSE(Shown(kBoxInHands)) << "nothing collected, nothing carried";
  ThrowTheBoxAway(0);
}

// A piece of the template as the script needs it, and what each fault is reported as.
TEST_F(Level9Test, APieceWithoutItsMarkerOrItsHidingInteractionIsATemplateErrorNotAHang) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    std::string problem;
  };
  const auto piece = [](nlohmann::json& level, int i) -> nlohmann::json& {
    return level["children"][1]["children"][static_cast<size_t>(i)];
  };
  const std::vector<Case> cases = {
      {"no marker", [&](nlohmann::json& l) { piece(l, 1)["children"].erase(1); }, "trashItems[1] ('Piece1') has 1 child; the script uses child 1"},
      {"no interaction", [&](nlohmann::json& l) { piece(l, 2)["components"].erase(0); },
       "trashItems[2] ('Piece2') has no interaction that hides it"},
      {"an interaction that does nothing",
       [&](nlohmann::json& l) { piece(l, 0)["components"][0].erase("OnActionPerform"); },
       "trashItems[0] ('Piece0') has no interaction that hides it"},
      {"a bin usable from the start", [](nlohmann::json& l) { l["children"][3]["active"] = true; },
       "trashboxIndicator is active on the template"},
      {"a door marker without its area", [](nlohmann::json& l) { l["children"][2]["components"].clear(); },
       "frontDoorIndicator has no area trigger whose OnAreaEnter calls ReachedInArea on the level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayByName(kLevel9, c.edit);
    const std::vector<std::string> problems = L().TemplateProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_NE(LogText().find("Level 'Level9': " + c.problem), std::string::npos) << "logged when the level loads";
    Seconds(3);
    EXPECT_FALSE(Shown(kBarNext)) << "the script does not start";
    eng::data::Resources::ClearCache();
  }
}

// The doors are switched to the player while a passer-by stands in one of them.
TEST_F(Level9Test, ADoorHeldByAPasserByWhenPointedAtThePlayerStillOpensForThePlayer) {
  struct Case {
    const char* name;
    bool playerAlreadyThere;
  };
  for (const Case& c : {Case{"the player arrives later", false}, Case{"the player is at the door", true}}) {
    SCOPED_TRACE(c.name);
    OpenRevealedGameplay();
    const float closed = DoorLeafX();
    eng::GameObject* passerBy = eng::GameObject::Create("PasserBy");
    passerBy->SetLayer(10);
    passerBy->transform().SetPosition({4, 1, 31});
    passerBy->AddComponent<eng::CapsuleCollider>();
    PlaceAvatar(c.playerAlreadyThere ? Vec3{4, 0, 28.5} : Vec3{0, 0, 20});
    Seconds(1);
    ASSERT_NEAR(DoorLeafX(), closed + 1.9f, 0.01f) << "open for the passer-by";

    game::LevelManager::Instance()->SetFrontDoorsToDetetctPlayer();
    Seconds(0.5);
    passerBy->transform().SetPosition({4, 1, 40});  // walks on
    PlaceAvatar({4, 0, 28.5});
    Seconds(1.5);
    EXPECT_NEAR(DoorLeafX(), closed + 1.9f, 0.01f) << "open for the player standing in it";
  }
}

}  // namespace

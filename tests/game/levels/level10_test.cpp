// Level 10, the open level: it opens in the player's own view, the player walks where the stick
// sends him (through the front doors too), and the level never pays or moves the saved index.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/ScriptedInput.h"
#include "game/characters/PlayerManager.h"
#include "game/core/CashSystem.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/ui/LevelCompletePopup.h"
#include "StoryLevelTest.h"

namespace {

constexpr const char* kLevel10 = "Level_09_Level10";

class Level10Test : public test::StoryLevelTest {};

TEST_F(Level10Test, OpensInThePlayersViewAndThePlayerWalksWhereTheStickSends) {
  game::LevelManager::SetCurrentLevel(5);
  PlayByName(kLevel10);
  Seconds(1.5);
  EXPECT_EQ(eng::Camera::main()->gameObject()->name(), "PlayerCamera") << "the player's own view, not a shot";
  EXPECT_TRUE(Shown(kAvatar));
  EXPECT_FALSE(Shown("Player/PlayerAi")) << "no twin stands in";
  EXPECT_TRUE(Shown("Player/Rig/Controls/Stick")) << "the on-screen stick is there";
  // The whole store: the storage door can be used, and the front doors open for the player.
  EXPECT_TRUE(game::PlayerCamRayCaster::allowRayDetection);
  for (const auto& door : game::LevelManager::Instance()->frontDoors)
    EXPECT_EQ(door->layerToDetect.value, game::LevelManager::Instance()->playerLayer.value);

  struct Leg {
    eng::Vec2 stick;
    double seconds;
  };
  // Forward, then to one side: the avatar goes where it is sent, relative to its camera.
  for (const Leg& leg : {Leg{{0, 1}, 1.5}, Leg{{1, 0}, 1.0}}) {
    const eng::Vec3 from = Find(kAvatar)->transform().position();
    const eng::Vec3 camForward = eng::Camera::main()->transform().forward();
    const eng::Vec3 camRight = eng::Camera::main()->transform().right();
    script().Stick(leg.stick);
    Seconds(leg.seconds);
    script().Stick({});
    Frames(2);
    const eng::Vec3 moved = Find(kAvatar)->transform().position() - from;
    const eng::Vec3 wanted = leg.stick.y != 0 ? camForward : camRight;
    EXPECT_GT(moved.x * wanted.x + moved.z * wanted.z, 2.0f) << "metres walked the way the stick points";
  }
  Seconds(60);
  EXPECT_EQ(game::CashSystem::cashAmount(), 0);
  EXPECT_EQ(game::LevelManager::CurrentLevel(), 5);
  EXPECT_FALSE(Get<game::LevelCompletePopup>("LevelCompletePopup")->myRender->enabled()) << "the level has no end";
}

}  // namespace

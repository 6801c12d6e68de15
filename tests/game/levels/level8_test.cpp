// Level 8 in the gameplay scene, under the night sky: the boxes come one at a time, each drop
// shows the next product on the shelf being filled and on no other, and a pass waits for its
// sixth drop.
#include <gtest/gtest.h>

#include <array>

#include "engine/camera/Camera.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/ProductManager.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/interaction/RayCasterPick_n_Drop.h"
#include "game/levels/Level8.h"
#include "game/levels/TemplateCheck.h"
#include "game/ui/LevelCompletePopup.h"
#include "StoryLevelTest.h"

namespace {

using game::PlayerCamRayCaster;
using game::RayCasterPick_n_Drop;

class Level8Flow : public test::StoryLevelTest {
 protected:
  game::Level8& L() { return Script<game::Level8>(); }
  // Products shown on the rack each level-8 shelf fills.
  std::array<int, 3> OnShelves() {
    std::array<int, 3> shown{};
    const auto& shelves = game::ProductManager::Instance()->level8ProductShelfs;
    for (size_t j = 0; j < shown.size(); ++j)
      for (const auto& model : shelves.at(j)->activeProductInRack->children()) shown[j] += model->activeSelf() ? 1 : 0;
    return shown;
  }
  // A finger drags the box's first shown product of shelf j onto that shelf's drop point.
  void DropOne(size_t j) {
    const eng::Camera& camera = *eng::Camera::main();
    const eng::GameObject* group = game::PlayerBoxGroup(static_cast<int>(L().productsToFill[j]));
    const eng::GameObject* item = nullptr;
    for (const auto& child : group->children())
      if (!item && child->activeSelf()) item = child.get();
    ASSERT_NE(item, nullptr);
    const eng::Vec3 from = camera.WorldToScreenPoint(item->transform().position());
    const eng::Vec3 to =
        camera.WorldToScreenPoint(Find("Level8Shelves/Shelf" + std::to_string(j) + "/Rack1/DropPoint")->transform().position());
    script().Drag({from.x, from.y}, {to.x, to.y}, 12);
    Frames(20);
  }
  // The marker of shelf j is shown; once the script waits for the arrival, the player steps in.
  void WalkToShelf(size_t j) {
    eng::GameObject& point = *L().productShelfPoint[j];
    ASSERT_TRUE(PlayUntil([&] { return point.activeSelf(); }, 10));
    Seconds(1.1);
    ASSERT_TRUE(PlayUntil([&] { return !InstructionShown(); }, 20));
    Seconds(1.1);  // the instruction's last second, then the wait begins
    game::PlayerManager::Instance()->SetPlayerToPosition(point.transform());
    ASSERT_TRUE(PlayUntil([&] { return PlayerCamRayCaster::allowRayDetection; }, 20)) << "no refill at shelf " << j;
  }
};

TEST_F(Level8Flow, AtNightEachDropFillsTheShelfBeingFilledAndOnlyTheSixthEndsThePass) {
  PlayTemplate("Level_07_Level8.json");
  Frames(2);
  EXPECT_FALSE(game::GameManager::Instance()->outerLight->activeSelf()) << "night";
  EXPECT_EQ(OnShelves(), (std::array<int, 3>{0, 0, 0}));
  for (const auto& box : game::LevelManager::Instance()->level8StorageBoxes) EXPECT_FALSE(box->activeSelf());

  for (size_t j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    game::GenericInteract& box = *L().boxesOnStorage[j];
    ASSERT_TRUE(PlayUntil([&] { return box.gameObject()->GetChild(1)->activeSelf() && PlayerCamRayCaster::allowRayDetection; }, 30));
    for (size_t later = j + 1; later < 3; ++later)
      EXPECT_FALSE(L().boxesOnStorage[later]->GetComponent<eng::BoxCollider>()->enabled()) << "box " << later;
    box.PerformAction();  // the interaction button at the box
    EXPECT_FALSE(box.gameObject()->activeSelf());
    WalkToShelf(j);
    for (int drop = 1; drop <= 6; ++drop) {
      SCOPED_TRACE(drop);
      DropOne(j);
      ASSERT_EQ(RayCasterPick_n_Drop::dropedObjCount, drop);
      std::array<int, 3> expected{};
      for (size_t k = 0; k < 3; ++k) expected[k] = k < j ? 6 : k == j ? drop : 0;
      EXPECT_EQ(OnShelves(), expected);
      if (drop == 5) {
        Seconds(3);
        EXPECT_TRUE(PlayerCamRayCaster::allowRayDetection) << "five drops keep the pass waiting";
      }
    }
    Frames(2);
    EXPECT_FALSE(PlayerCamRayCaster::allowRayDetection) << "the sixth drop ends the pass";
  }
  EXPECT_TRUE(PlayUntil([] { return game::GameManager::Instance()->levelCompletePopup->myRender->enabled(); }, 30));
}

}  // namespace

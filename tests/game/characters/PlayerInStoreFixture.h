// The real gameplay scene with the player's own view, as a level starts it: the cinematic view
// off and the avatar shown; the avatar can be stood anywhere with the view behind her.
#pragma once

#include "engine/core/Transform.h"
#include "game/characters/PlayerManager.h"
#include "game/ui/GameFlowTest.h"

namespace test {

class PlayerInStoreTest : public GameFlowTest {
 protected:
  void SetUp() override {
    OpenRevealedGameplay();
    pm_ = game::PlayerManager::Instance();
    ASSERT_NE(pm_, nullptr);
    game::CinCamHandler::Instance()->SetCamBrainState(false);
    pm_->SwichPlayerToAi(false);
  }

  // Stands the avatar at `feet` facing `yaw` degrees, the view behind her.
  void Place(eng::Vec3 feet, float yaw) {
    eng::Transform& avatar = pm_->Player()->transform();
    avatar.SetPosition(feet);
    avatar.SetEulerAngles({0, yaw, 0});
    pm_->tp_cameraControl->transform().localPosition = avatar.forward() * -1.0f;  // the view behind her again
    Frames(2);
  }

  game::PlayerManager* pm_ = nullptr;
};

}  // namespace test

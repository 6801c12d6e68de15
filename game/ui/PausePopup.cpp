// Pausing and resuming the game.
#include "game/ui/PausePopup.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/AdRequests.h"
#include "game/core/GameManager.h"

namespace game {

void PausePopup::Awake() {
  if (homeBtn) homeBtn->onClick.AddListener([this] { HomeButtonPressed(); });
  if (resumeBtn) resumeBtn->onClick.AddListener([this] { ResumeBtnPressed(); });
}

void PausePopup::PauseGame() {
  world().time().SetTimeScale(0);
  SetView(true);
  AdRequests::Current().ShowInterAds();
}

void PausePopup::SetView(bool v) {
  if (myRender) myRender->SetEnabled(v);
  // On real time: the popup stops game time as it opens, and the punch is to be seen then.
  if (v && popupBox) {
    constexpr eng::Vec3 push{kPunchAmount, kPunchAmount, kPunchAmount};
    eng::tween::PunchScale(popupBox->transform(), push, kPunchSeconds, kPunchVibrato, kPunchElasticity)
        .SetUpdate(true);
  }
}

void PausePopup::ResumeBtnPressed() {
  if (myRender) myRender->SetEnabled(false);
  world().time().SetTimeScale(1);
}

void PausePopup::HomeButtonPressed() {
  if (GameManager* gm = GameManager::Instance()) gm->GoBackHome();
}

}  // namespace game

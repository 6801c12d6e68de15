// Completing a level: analytics, the saved index, the reward and the way on.
#include "game/ui/LevelCompletePopup.h"

#include <string>

#include "game/core/AdRequests.h"
#include "game/core/CashSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/services/GAScript.h"

namespace game {

namespace {
constexpr int kProgressionComplete = 2;
}  // namespace

void LevelCompletePopup::Awake() {
  if (homeBtn) homeBtn->onClick.AddListener([this] { HomeButtonPressed(); });
  if (restartBtn) restartBtn->onClick.AddListener([this] { RestartBtnPressed(); });
  if (nextBtn) nextBtn->onClick.AddListener([this] { NextButtonPressed(); });
  if (rewardBtn) rewardBtn->onClick.AddListener([this] { Reward2xPressed(); });
}

void LevelCompletePopup::ShowLevelComplete(int amountGained) {
  lastLevel = LevelManager::CurrentLevel();
  GAScript::Instance()->LevelProgression(LevelManager::PlayingProgression(), kProgressionComplete);
  // A level played by name is outside the loop: the saved index stays where the loop left it.
  if (LevelManager::templateToPlay.empty()) LevelManager::SetCurrentLevel(lastLevel + 1);
  if (amountGainTxt) amountGainTxt->text = std::to_string(amountGained);
  amountToad = amountGained;
  SetRenderView(true);
}

void LevelCompletePopup::SetRenderView(bool v) {
  if (myRender) myRender->SetEnabled(v);
}

void LevelCompletePopup::Reward2xPressed() {
  // The ad may end after the popup's scene has gone: the reward is paid all the same, and only
  // a popup still there shows it.
  eng::Ref<LevelCompletePopup> self(this);
  // The amount is copied at the press, so the payment does not depend on the popup's fields when
  // the ad ends.
  AdRequests::Current().ShowRewardedAds([self, amount = amountToad] {
    CashSystem::AddCash(amount);
    if (self) self->ShowDoubleReward(amount);
  });
}

void LevelCompletePopup::ShowDoubleReward(int amount) {
  // The base reward was paid before the popup opened, so the ad adds it only once more: for a
  // reward of 50 the ad pays 50 and the text reads 100.
  if (amountGainTxt) amountGainTxt->text = std::to_string(2 * amount);
  if (rewardBtn) rewardBtn->interactable = false;
}

void LevelCompletePopup::NextButtonPressed() {
  AdRequests::Current().ShowInterAds();
  // No index is changed here: ShowLevelComplete has already moved it on.
  if (GameManager* gm = GameManager::Instance()) gm->ReloadScene();
  GAScript::Instance()->SendEvent("Level Complete Next Press");
}

void LevelCompletePopup::HomeButtonPressed() {
  if (GameManager* gm = GameManager::Instance()) gm->GoBackHome();
  GAScript::Instance()->SendEvent("Level complete Home Pressed");
}

void LevelCompletePopup::RestartBtnPressed() {
  // Undoes the advance made when the popup was shown, and must come before leaving for the menu.
  LevelManager::SetCurrentLevel(lastLevel);
  if (GameManager* gm = GameManager::Instance()) gm->GoBackHome();
  GAScript::Instance()->SendEvent("Level complete restart press");
}

}  // namespace game

// The popup that closes every level: it records the level as completed, advances the saved
// level index at once (before the player presses anything), shows the reward, offers a doubled
// reward for a rewarded ad, and leads to the next level, to the menu, or to the menu with the
// finished level to be played again. It is shown through its own canvas and has no close control.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

class LevelCompletePopup : public eng::Component {
 public:
  eng::Ref<eng::Canvas> myRender;
  eng::Ref<eng::Text> amountGainTxt;
  eng::Ref<eng::Button> homeBtn;
  eng::Ref<eng::Button> restartBtn;
  eng::Ref<eng::Button> nextBtn;
  eng::Ref<eng::Button> rewardBtn;
  int32_t lastLevel = 0;   // the saved index when the popup was shown: the level just won
  int32_t amountToad = 0;  // the reward shown, the base of the double reward

  // The caller has already paid `amountGained`; this pays nothing.
  void ShowLevelComplete(int amountGained);
  void Reward2xPressed();
  void NextButtonPressed();
  void HomeButtonPressed();
  void RestartBtnPressed();
  void SetRenderView(bool v);

 protected:
  void Awake() override;

 private:
  // The text and the button once the double reward has been paid.
  void ShowDoubleReward(int amount);
};

}  // namespace game

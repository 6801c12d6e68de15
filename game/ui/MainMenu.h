// The menu scene's five buttons (Play, Settings, Rate, More Games, Privacy Policy), the
// privacy-policy popup that comes by itself on the very first run, and the menu music. Popups
// are shown by enabling their canvases.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace game {

class LoadingScript;

class MainMenu : public eng::Component {
 public:
  struct MenuUi {
    eng::Ref<eng::Button> settingBtn;
    eng::Ref<eng::Button> rateBtn;
    eng::Ref<eng::Button> moreGamesBtn;
    eng::Ref<eng::Button> privacyPolicyBtn;
    eng::Ref<eng::Button> PlayBtn;
  };

  MenuUi mainMenuUi;
  std::string gpSceneName = "2-MainGamePlay";
  eng::Ref<LoadingScript> loadingScreen;
  eng::Ref<eng::Canvas> privacyPolicyPopup;
  eng::Ref<eng::Canvas> settingPopup;
  eng::Ref<eng::Canvas> ratePopup;

  void PlayBtnClicked();
  void SettingBtnClicked();
  void RateUsBtnClicked();
  void MoreGamesBtnClicked();
  void PrivacyPolicyBtnClicked();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game

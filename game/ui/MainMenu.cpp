// The menu's buttons, the first-run privacy popup and the menu music.
#include "game/ui/MainMenu.h"

#include <functional>

#include "engine/platform/Application.h"
#include "game/core/AdRequests.h"
#include "game/core/SharedPref.h"
#include "game/services/GAScript.h"
#include "game/ui/AudioController.h"
#include "game/ui/LoadingScript.h"

namespace game {

namespace {

// A button left unset in the scene is skipped, so a menu without one of the five still loads. The
// handlers passed in capture the menu itself.
void Wire(const eng::Ref<eng::Button>& button, std::function<void()> handler) {
  if (button) button->onClick.AddListener(std::move(handler));
}

// Enables only the canvas and does not activate the popup's object, so an object that was switched
// off stays off.
void Show(const eng::Ref<eng::Canvas>& popup) {
  if (popup) popup->SetEnabled(true);
}

}  // namespace

void MainMenu::Awake() {
  AudioController::Instance()->PrepareBgMusic(ClipName::mainMenu);
  Wire(mainMenuUi.settingBtn, [this] { SettingBtnClicked(); });
  Wire(mainMenuUi.rateBtn, [this] { RateUsBtnClicked(); });
  Wire(mainMenuUi.moreGamesBtn, [this] { MoreGamesBtnClicked(); });
  Wire(mainMenuUi.privacyPolicyBtn, [this] { PrivacyPolicyBtnClicked(); });
  Wire(mainMenuUi.PlayBtn, [this] { PlayBtnClicked(); });
}

// On the first run the flag is unset, so the popup is shown and the flag stored; on the second the
// flag is found and the block is skipped. After that only the privacy button brings the popup up.
void MainMenu::Start() {
  // Stored at once, so the popup comes by itself only on the first run whatever the player does.
  if (!SharedPref::IsFlagSet(SharedPref::PrivacyPolicyShown)) {
    Show(privacyPolicyPopup);
    SharedPref::SetFlag(SharedPref::PrivacyPolicyShown);
  }
  // Outside the first-run check, so the music starts on every visit to the menu.
  AudioController::Instance()->PlayBgMusic(ClipName::mainMenu);
}

void MainMenu::PlayBtnClicked() {
  AdRequests::Current().ShowInterAds();
  // No guard against a repeated press is needed for the load: LoadScene refuses a second one while
  // the first is running.
  if (loadingScreen) loadingScreen->LoadScene(gpSceneName);
  GAScript::Instance()->SendEvent("Play Button Clicked");
}

void MainMenu::PrivacyPolicyBtnClicked() {
  Show(privacyPolicyPopup);
  GAScript::Instance()->SendEvent("Privacy Clicked");
}

void MainMenu::MoreGamesBtnClicked() {
  eng::Application::OpenURL(SharedPref::MoreGamesUrl);
  GAScript::Instance()->SendEvent("More Games Clicked");
}

void MainMenu::RateUsBtnClicked() {
  Show(ratePopup);
  GAScript::Instance()->SendEvent("Rate Button Clicked");
}

void MainMenu::SettingBtnClicked() {
  Show(settingPopup);
  GAScript::Instance()->SendEvent("Setting Clicked");
}

}  // namespace game

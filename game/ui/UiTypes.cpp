// Registers the menus', popups' and audio's scene-settable components, their records, the
// ClipName values and the methods that scene controls call.
#include "game/ui/UiTypes.h"

#include "engine/data/Registry.h"
#include "game/ui/AudioController.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/CashBar.h"
#include "game/ui/CashFly.h"
#include "game/ui/LevelCompletePopup.h"
#include "game/ui/LinkOpenManager.h"
#include "game/ui/LoadingScript.h"
#include "game/ui/MainMenu.h"
#include "game/ui/OpenHyperLink.h"
#include "game/ui/PausePopup.h"
#include "game/ui/PopupKeys.h"
#include "game/ui/SettingsPopup.h"

namespace game {

namespace {

// The quoted names here and in the functions below are what scene and template files use. A C++
// member can be renamed freely while its string stays; changing a string cuts off the files that
// use it.
void RegisterAudio(eng::data::ComponentRegistry& registry) {
  // Each value is tied to its name and not to its number, so the strings must keep their exact
  // spelling, "barcodeScaning" and "barCodeScaned" included. A new ClipName value needs a line
  // here before files can name it.
  registry.Enum<ClipName>({{ClipName::none, "none"},
                           {ClipName::mainMenu, "mainMenu"},
                           {ClipName::gamePlay, "gamePlay"},
                           {ClipName::buttonClick, "buttonClick"},
                           {ClipName::celebration, "celebration"},
                           {ClipName::cashCollect, "cashCollect"},
                           {ClipName::barcodeScaning, "barcodeScaning"},
                           {ClipName::barCodeScaned, "barCodeScaned"},
                           {ClipName::billGenerated, "billGenerated"}});
  using Info = AudioController::AudioClipInfo;
  registry.Record<Info>("AudioClipInfo")
      .Field("clipName", &Info::clipName)
      .Field("clip", &Info::clip)
      .Field("isLoop", &Info::isLoop);
  // SetSound and SetMusic are offered to scene controls, while the settings popup reaches the same
  // two methods from code.
  registry.Register<AudioController>("AudioController")
      .Field("bgAudioSource", &AudioController::bgAudioSource)
      .Field("bgAudios", &AudioController::bgAudios)
      .Field("sfxAudios", &AudioController::sfxAudios)
      .Method("SetSound", &AudioController::SetSound)
      .Method("SetMusic", &AudioController::SetMusic);
  registry.Register<ButtonSound>("ButtonSound").Method("PlayButtonClick", &ButtonSound::PlayButtonClick);
}

void RegisterMenu(eng::data::ComponentRegistry& registry) {
  using Ui = MainMenu::MenuUi;
  // The record groups the five buttons under the single field mainMenuUi. "PlayBtn" starts with a
  // capital, unlike its neighbours, and files must match that.
  registry.Record<Ui>("MenuUi")
      .Field("settingBtn", &Ui::settingBtn)
      .Field("rateBtn", &Ui::rateBtn)
      .Field("moreGamesBtn", &Ui::moreGamesBtn)
      .Field("privacyPolicyBtn", &Ui::privacyPolicyBtn)
      .Field("PlayBtn", &Ui::PlayBtn);
  // The click handlers are not listed as methods because Awake attaches them in code. Binding them
  // in the scene as well would run them twice for each press.
  registry.Register<MainMenu>("MainMenu")
      .Field("mainMenuUi", &MainMenu::mainMenuUi)
      .Field("gpSceneName", &MainMenu::gpSceneName)
      .Field("loadingScreen", &MainMenu::loadingScreen)
      .Field("privacyPolicyPopup", &MainMenu::privacyPolicyPopup)
      .Field("settingPopup", &MainMenu::settingPopup)
      .Field("ratePopup", &MainMenu::ratePopup);
  // Only the settings are listed. The running load, its loading flag and the static
  // onTransitionEnd belong to a load in progress and are set by the code.
  registry.Register<LoadingScript>("LoadingScript")
      .Field("loadingFillTime", &LoadingScript::loadingFillTime)
      .Field("loadingFiller", &LoadingScript::loadingFiller)
      .Field("sceneToLoad", &LoadingScript::sceneToLoad)
      .Field("canLoadScene", &LoadingScript::canLoadScene);
  // These methods must stay registered under these names: the popup's buttons reach them through
  // the scene, not through listeners added in code.
  registry.Register<LinkOpenManager>("LinkOpenManager")
      .Field("onClickAction", &LinkOpenManager::onClickAction)
      .Method("MoreGamesBtnClicked", &LinkOpenManager::MoreGamesBtnClicked)
      .Method("RateBtnPressed", &LinkOpenManager::RateBtnPressed)
      .Method("ClosePopup", &LinkOpenManager::ClosePopup);
  registry.Register<OpenHyperLink>("OpenHyperLink")
      .Field("textComponent", &OpenHyperLink::textComponent)
      .Field("camera_forCamSpace", &OpenHyperLink::camera_forCamSpace)
      .Field("onClick", &OpenHyperLink::onClick)
      .Field("privacyAndroid", &OpenHyperLink::privacyAndroid)
      .Field("privacyIos", &OpenHyperLink::privacyIos);
}

// Registers the popups together with the two wallet displays.
void RegisterPopups(eng::data::ComponentRegistry& registry) {
  // lastLevel and amountToad are left out because ShowLevelComplete fills them on every showing,
  // so a value from a file would be overwritten.
  registry.Register<LevelCompletePopup>("LevelCompletePopup")
      .Field("myRender", &LevelCompletePopup::myRender)
      .Field("amountGainTxt", &LevelCompletePopup::amountGainTxt)
      .Field("homeBtn", &LevelCompletePopup::homeBtn)
      .Field("restartBtn", &LevelCompletePopup::restartBtn)
      .Field("nextBtn", &LevelCompletePopup::nextBtn)
      .Field("rewardBtn", &LevelCompletePopup::rewardBtn)
      .Method("SetRenderView", &LevelCompletePopup::SetRenderView);
  registry.Register<PopupButtons>("PopupButtons")
      .Field("closeButton", &PopupButtons::closeButton)
      .Field("focusedButton", &PopupButtons::focusedButton);
  // Both fields are events, which is how a scene chooses what Escape and Enter do when no popup is
  // shown.
  registry.Register<PopupKeys>("PopupKeys")
      .Field("onBackWithoutPopup", &PopupKeys::onBackWithoutPopup)
      .Field("onConfirmWithoutPopup", &PopupKeys::onConfirmWithoutPopup);
  // SetView only shows or hides the popup and leaves the time scale alone. A scene control that
  // hides a paused game's popup through it does not resume play; ResumeBtnPressed does both.
  registry.Register<PausePopup>("PausePopup")
      .Field("myRender", &PausePopup::myRender)
      .Field("popupBox", &PausePopup::popupBox)
      .Field("homeBtn", &PausePopup::homeBtn)
      .Field("resumeBtn", &PausePopup::resumeBtn)
      .Method("SetView", &PausePopup::SetView);
  // The toggles need no methods here, as Start attaches their listeners in code; only the close
  // control calls in from the scene.
  registry.Register<SettingsPopup>("SettingsPopup")
      .Field("soundToggle", &SettingsPopup::soundToggle)
      .Field("musicToggle", &SettingsPopup::musicToggle)
      .Method("ShowAdOnCLose", &SettingsPopup::ShowAdOnCLose);
  registry.Register<CashBar>("CashBar")
      .Field("amountTxt", &CashBar::amountTxt)
      .Field("plusBtn", &CashBar::plusBtn)
      .Method("PlusBtnPressed", &CashBar::PlusBtnPressed);
  // initialLocalPositon is left out because Awake takes it from the bar. A file that omits flyTime
  // or showOnlyFly leaves the defaults from the class, 1 and false.
  registry.Register<CashFly>("CashFly")
      .Field("myRender", &CashFly::myRender)
      .Field("amountText", &CashFly::amountText)
      .Field("bar", &CashFly::bar)
      .Field("flyTime", &CashFly::flyTime)
      .Field("showOnlyFly", &CashFly::showOnlyFly)
      .Method("ShowFlyingCash", &CashFly::ShowFlyingCash)
      .Method("SetCashFlyView", &CashFly::SetCashFlyView);
}

}  // namespace

// The one entry point for this folder's types: a new component has to be added to one of the three
// groups below, or scene files cannot name it.
void RegisterUiTypes(eng::data::ComponentRegistry& registry) {
  RegisterAudio(registry);
  RegisterMenu(registry);
  RegisterPopups(registry);
}

}  // namespace game

// The gameplay scene's interface, sky and scene changes.
#include "game/core/GameManager.h"

#include "engine/core/World.h"
#include "game/core/AdRequests.h"
#include "game/ui/AudioController.h"
#include "game/ui/LoadingScript.h"
#include "game/ui/PausePopup.h"

namespace game {

void GameManager::Awake() {
  AudioController::Instance()->PrepareBgMusic(ClipName::gamePlay);
  if (pauseBtn) pauseBtn->onClick.AddListener([this] { PauseBtnClicked(); });
}

void GameManager::Start() {
  AudioController::Instance()->PlayBgMusic(ClipName::gamePlay);
  AdRequests& ads = AdRequests::Current();
  if (!ads.isAdmobBannerLoaded()) ads.ShowBannerAds();
}

void GameManager::PauseBtnToggle(bool v) {
  if (pauseBtn) pauseBtn->gameObject()->SetActive(v);
}

// No pause while the loading screen is up: the pause would stop the bar's fill on game time.
void GameManager::PauseBtnClicked() {
  if (loadingScreen && loadingScreen->IsShowing()) return;
  if (pausePopup) pausePopup->PauseGame();
}

void GameManager::ReloadScene() {
  if (loadingScreen) loadingScreen->LoadScene(gpSceneName);
}

void GameManager::GoBackHome() {
  if (loadingScreen) loadingScreen->LoadScene();
  AdRequests::Current().ShowInterAds();
}

void GameManager::SetSkyMaterial(bool day) {
  // Both skies are needed before anything changes, the outdoor light included.
  if (skyMat.size() < 2) return;
  auto& sky = world().Service<eng::RenderSettings>();
  // Asking for day under the day sky stops here and leaves the light as it is; a request for night
  // is applied again even when it is already night.
  if (day && sky.skybox() == skyMat[0]) return;
  if (outerLight) outerLight->SetActive(day);
  sky.SetSkybox(skyMat[day ? 0 : 1]);
}

void GameManager::ShowRatePopup() {
  if (ratePopup) ratePopup->SetActive(true);
}

}  // namespace game

namespace eng::data {

bool FieldCodec<eng::SkyMaterial>::Read(const Json& j, eng::SkyMaterial& out, ReadContext& ctx) {
  const eng::SkyMaterial day = eng::SkyMaterial::Day();
  const eng::SkyMaterial night = eng::SkyMaterial::Night();
  if (j.is_string() && j.get_ref<const std::string&>() == day.name) {
    out = day;
    return true;
  }
  if (j.is_string() && j.get_ref<const std::string&>() == night.name) {
    out = night;
    return true;
  }
  // On failure `out` keeps its earlier value.
  ctx.Error("expected a sky name, \"" + day.name + "\" or \"" + night.name + "\"");
  return false;
}

}  // namespace eng::data

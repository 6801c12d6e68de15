// The gameplay scene's manager of its scene-wide interface and of scene changes: the pause
// button, the popups and effects that level scripts reach through it, the rate popup, the day
// and night sky with the outdoor light, reloading the scene and going back to the menu. On its
// first frame it starts the gameplay music and asks for a banner when none is loaded.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/Registry.h"
#include "engine/platform/RenderSettings.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"

namespace game {

class CashFly;
class InstructionBox;
class LevelCompletePopup;
class LoadingScript;
class PausePopup;

class GameManager : public Singleton<GameManager> {
 public:
  std::string gpSceneName = "2-MainGamePlay";
  eng::Ref<eng::Button> pauseBtn;
  eng::Ref<PausePopup> pausePopup;
  eng::Ref<InstructionBox> instructionBox;  // read by level scripts
  eng::Ref<CashFly> cashFlyingCanvas;
  eng::Ref<LevelCompletePopup> levelCompletePopup;
  eng::Ref<eng::GameObject> ratePopup;
  eng::Ref<LoadingScript> loadingScreen;  // configured with the menu scene's name
  eng::Ref<eng::GameObject> outerLight;   // on by day, off by night
  std::vector<eng::SkyMaterial> skyMat;   // 0 the day sky, 1 the night sky

  void PauseBtnToggle(bool v);
  // Opens the pause popup.
  void PauseBtnClicked();
  // Loads the gameplay scene again behind the loading screen.
  void ReloadScene();
  // Starts loading the menu, then asks for an interstitial.
  void GoBackHome();
  void SetSkyMaterial(bool day);
  void ShowRatePopup();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game

namespace eng::data {

// A sky in scene data is its name: "DaySky" or "NightSky".
template <>
struct FieldCodec<eng::SkyMaterial> {
  static bool Read(const Json& j, eng::SkyMaterial& out, ReadContext& ctx);
};

}  // namespace eng::data

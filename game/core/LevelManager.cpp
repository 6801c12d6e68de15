// Loading and starting the saved level, the intro tour and the shared flags of the levels.
#include "game/core/LevelManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/platform/ScreenSleep.h"
#include "game/core/CoreTypes.h"
#include "game/core/GameManager.h"
#include "game/core/SharedPref.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/presentation/ShotCheck.h"
#include "game/interaction/GenericInteract.h"
#include "game/interaction/PlayerCamRayCaster.h"
#include "game/interaction/RayCasterPick_n_Drop.h"
#include "game/presentation/CinCamHandler.h"
#include "game/services/GAScript.h"

namespace game {

namespace {

// Picks a level template, places it under the manager and activates it, then serves as the meeting
// point for the running level. Awake must clear shared state, load the templates and hook up the
// button and tag before it calls PlayLevel, because activating a level can start scripts that rely
// on them. Buttons and scene wiring raise the flags that level routines poll, and the saved index
// lives in the preference store.
constexpr int kProgressionStart = 1;

int SavedLevel() { return eng::Prefs::GetInt(SharedPref::CurrentLevel, 0); }

bool IsLevelIndex(int index) { return index >= 0 && index < LevelManager::kLevelCount; }

void Deactivate(const std::vector<eng::Ref<eng::GameObject>>& objects) {
  for (const auto& g : objects)
    if (g) g->SetActive(false);
}

}  // namespace

std::string LevelManager::templateToPlay;

int LevelManager::IndexOfTemplate(const std::vector<eng::data::Template>& templates, const std::string& name) {
  // The first match wins when two templates share a name.
  for (size_t i = 0; i < templates.size(); ++i)
    if (templates[i].name() == name) return static_cast<int>(i);
  return -1;
}

int LevelManager::PlayingLevelIndex() {
  if (templateToPlay.empty()) return CurrentLevel();
  return IndexOfTemplate(eng::data::Resources::LoadAll(kLevelsFolder), templateToPlay);
}

std::string LevelManager::PlayingProgression() {
  return templateToPlay.empty() ? GAScript::ProgressionName(CurrentLevel()) : templateToPlay;
}

// A saved index no level has (a store edited by hand, or from another version) would open the
// gameplay scene with no level in it for good; it reads as the first level instead.
int LevelManager::CurrentLevel() {
  const int saved = SavedLevel();
  return IsLevelIndex(saved) ? saved : 0;
}

void LevelManager::SetCurrentLevel(int level) {
  eng::Prefs::SetInt(SharedPref::CurrentLevel, IsLevelIndex(level) ? level : 0);
}

void LevelManager::Awake() {
  // The drag counter and callback lists outlive scenes; a new gameplay scene starts them empty.
  RayCasterPick_n_Drop::ResetShared();
  levelsPrefabs = eng::data::Resources::LoadAll(kLevelsFolder);
  if (dialogueNextBtn) dialogueNextBtn->onClick.AddListener([this] { nextDialogue = true; });
  if (openingTag) openingTag->SetOnActionPerfom([this] { storeIsOpened = true; });
  // The sky is the world's and outlives the scene: every gameplay scene opens in daylight, and a
  // night level switches to night as it is enabled. (A scene without a game manager has no sky
  // to reset, and asking its singleton would log that.)
  if (auto* gm = world().FindObjectOfType<GameManager>()) gm->SetSkyMaterial(true);
  PlayLevel();
}

void LevelManager::PlayLevel() {
  // Targeting is process-wide; a level never inherits it from the one played before.
  PlayerCamRayCaster::allowRayDetection = false;
  if (playInEditor) SetCurrentLevel(levelidToPlay);
  if (levelsPrefabs.empty()) return;
  if (templateToPlay.empty() && !IsLevelIndex(SavedLevel()))
    eng::Log::Error("The saved " + SharedPref::CurrentLevel + " " + std::to_string(SavedLevel()) +
                    " is not a level index (0 to " + std::to_string(kLevelCount - 1) + "); level index 0 plays.");
  const int index = templateToPlay.empty() ? CurrentLevel() : IndexOfTemplate(levelsPrefabs, templateToPlay);
  // The templates past the loop's nine (the open level, the pre-order) play only by name.
  const int last = templateToPlay.empty() ? kLevelCount : static_cast<int>(levelsPrefabs.size());
  if (index < 0 || index >= last || index >= static_cast<int>(levelsPrefabs.size())) return;
  const eng::data::Template& chosen = levelsPrefabs[static_cast<size_t>(index)];
  if (!chosen) {
    eng::Log::Error("LevelManager: the level at index " + std::to_string(index) + " did not load; no level plays");
    return;
  }
  for (const std::string& type : kSceneManagerTypes)
    if (eng::data::PlanHolds(*chosen.plan(), type)) {
      eng::Log::Error("Level template '" + chosen.name() + "' holds a " + type +
                      ", which belongs to the scene; the level is not played.");
      return;
    }
  eng::GameObject* level = eng::data::Instantiate(chosen, gameObject(), true);
  if (!level) return;
  currentPlayingLevel = level;
  level->SetActive(true);
  GAScript::Instance()->LevelProgression(PlayingProgression(), kProgressionStart);
}

void LevelManager::EnableDialogueNextBtn(bool v) {
  if (dialogueNextBtn) dialogueNextBtn->gameObject()->SetActive(v);
}

void LevelManager::StorageDoorOpened() { StoreDoorOpened = true; }

void LevelManager::DisableLevel6StorageBoxes() { Deactivate(level6StorageBoxes); }

void LevelManager::DisableLevel8StorageBoxes() { Deactivate(level8StorageBoxes); }

void LevelManager::SetFrontDoorsToDetetctPlayer() {
  for (size_t i = 0; i < 2 && i < frontDoors.size(); ++i)
    if (frontDoors[i]) frontDoors[i]->layerToDetect = playerLayer;
}

void LevelManager::SetIntroCamToInitPoint() { CutTo(0, 0); }

void LevelManager::CutTo(size_t camIndex, float transitionSeconds) {
  CinCamHandler* cch = CinCamHandler::Instance();
  if (cch && camIndex < introCams.size() && introCams[camIndex])
    cch->SetCinCam(introCams[camIndex]->gameObject(), transitionSeconds);
}

eng::Routine LevelManager::StartIntro() {
  auto& sleep = world().Service<eng::ScreenSleep>();
  sleep.SetTimeout(eng::SleepTimeout::NeverSleep);
  if (PlayingLevelIndex() != 0) co_return;
  for (size_t i = 1; i < introCams.size(); ++i) {
    CutTo(i, introPath && introPath->CutsTo(i) ? 0 : kIntroStopSeconds);
    co_await eng::WaitForSeconds(kIntroStopSeconds);
  }
  sleep.SetTimeout(eng::SleepTimeout::SystemSetting);
}

}  // namespace game

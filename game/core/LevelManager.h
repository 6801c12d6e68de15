// The gameplay scene's level manager. On load it loads every level template of the resource
// folder "SuperMarket_Levels", instantiates the one whose index is saved (indices 0 to 8 play in
// a loop) under its own object and reports the level's start. It runs the intro camera tour at
// index 0 and holds the shared scene objects and flags that level scripts wait on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "engine/paths/WaypointPath.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"

namespace game {

class AreaEnterTrigger;
class GenericInteract;
class ShotPath;

class LevelManager : public Singleton<LevelManager> {
 public:
  static constexpr int kLevelCount = 9;
  static constexpr const char* kLevelsFolder = "SuperMarket_Levels";
  static constexpr float kIntroStopSeconds = 2;

  std::vector<eng::data::Template> levelsPrefabs;  // by level index, loaded on load
  eng::Ref<eng::GameObject> currentPlayingLevel;
  bool playInEditor = false;  // when set, levelidToPlay replaces the saved index at start
  int32_t levelidToPlay = 0;
  std::vector<eng::Ref<eng::VirtualCamera>> introCams;  // 0 the starting view, then the stops
  eng::Ref<ShotPath> introPath;  // the stops the tour cuts to; empty: it blends to every stop
  eng::Ref<eng::Button> dialogueNextBtn;
  bool nextDialogue = false;     // the dialogue Next button was pressed; level scripts clear it
  // The store's open/closed tag; its first child is the indicator level 2 shows.
  eng::Ref<GenericInteract> openingTag;
  bool storeIsOpened = false;    // the opening tag has been used
  bool StoreDoorOpened = false;  // the storage-room door has been opened
  std::vector<eng::Ref<eng::WaypointPath>> customersPaths;
  eng::Ref<eng::tween::TweenAnimation> storeShutterAnim;
  eng::Ref<eng::GameObject> boxesInsideTruck;
  std::vector<eng::Ref<eng::GameObject>> level6StorageBoxes;
  std::vector<eng::Ref<eng::GameObject>> level8StorageBoxes;
  std::vector<eng::Ref<AreaEnterTrigger>> frontDoors;  // the store's two front doors
  eng::LayerMask playerLayer;

  // A level template played in place of the saved index, by file name (the command line's
  // --level NAME, for templates outside the loop); empty: the saved index plays. A level played
  // by name stays outside the loop: winning it leaves the saved index alone, and Next plays it
  // again.
  static std::string templateToPlay;

  // The stored index under "CurrentLevel" (default 0; 0 too for a stored value outside 0 to
  // kLevelCount - 1, which the level's start reports).
  static int CurrentLevel();
  // Stores `level`, or 0 when it is outside 0 to kLevelCount - 1.
  static void SetCurrentLevel(int level);
  // The position of the template named `name` among `templates`, or -1.
  static int IndexOfTemplate(const std::vector<eng::data::Template>& templates, const std::string& name);
  // The index of the level actually played: the saved one, or the place of the template played
  // by name (which is not the saved index). The intro tour and the crowd follow it.
  static int PlayingLevelIndex();
  // The progression name analytics know the level played by: "Level_<index>" in the loop, the
  // template's own name outside it.
  static std::string PlayingProgression();

  // Chooses and instantiates the current level; run once on load.
  void PlayLevel();
  void SetIntroCamToInitPoint();
  // The intro camera tour, at level index 0 only; the screen stays awake during it.
  eng::Routine StartIntro();
  void EnableDialogueNextBtn(bool v);
  // Called by the storage-room door's action (scene wiring).
  void StorageDoorOpened();
  void DisableLevel6StorageBoxes();
  void DisableLevel8StorageBoxes();
  // Points front doors 0 and 1 at the player's layer.
  void SetFrontDoorsToDetetctPlayer();

 protected:
  void Awake() override;

 private:
  // To introCams[camIndex] through the camera handler.
  void CutTo(size_t camIndex, float transitionSeconds);
};

}  // namespace game

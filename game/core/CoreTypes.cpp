// Registers the game core's scene-settable components.
#include "game/core/CoreTypes.h"

#include "engine/data/Registry.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/interaction/GenericInteract.h"
#include "game/presentation/InstructionBox.h"
#include "game/presentation/ShotCheck.h"
#include "game/ui/CashFly.h"
#include "game/ui/LevelCompletePopup.h"
#include "game/ui/LoadingScript.h"
#include "game/ui/PausePopup.h"

namespace game {

namespace {

// Ties the names used in scene and template data to the C++ members of the gameplay managers and
// of the level base class. RegisterCoreTypes is the single entry point and runs one helper per
// type, each filling the registry it is given through a chain of Field and Method calls. The
// strings are the data side of the contract and the member pointers the code side: a C++ member
// can be renamed freely, but changing a string breaks data that still uses the old one. No state
// is kept here.
void RegisterGameManager(eng::data::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager")
      .Field("gpSceneName", &GameManager::gpSceneName)
      .Field("pauseBtn", &GameManager::pauseBtn)
      .Field("pausePopup", &GameManager::pausePopup)
      .Field("instructionBox", &GameManager::instructionBox)
      .Field("cashFlyingCanvas", &GameManager::cashFlyingCanvas)
      .Field("levelCompletePopup", &GameManager::levelCompletePopup)
      .Field("ratePopup", &GameManager::ratePopup)
      .Field("loadingScreen", &GameManager::loadingScreen)
      .Field("outerLight", &GameManager::outerLight)
      .Field("skyMat", &GameManager::skyMat)
      .Method("PauseBtnToggle", &GameManager::PauseBtnToggle)
      .Method("PauseBtnClicked", &GameManager::PauseBtnClicked)
      .Method("ReloadScene", &GameManager::ReloadScene)
      .Method("GoBackHome", &GameManager::GoBackHome)
      .Method("SetSkyMaterial", &GameManager::SetSkyMaterial)
      .Method("ShowRatePopup", &GameManager::ShowRatePopup);
}

void RegisterLevelManager(eng::data::ComponentRegistry& registry) {
  registry.Register<LevelManager>("LevelManager")
      .Field("playInEditor", &LevelManager::playInEditor)
      .Field("levelidToPlay", &LevelManager::levelidToPlay)
      .Field("introCams", &LevelManager::introCams)
      .Field("introPath", &LevelManager::introPath)
      .Field("dialogueNextBtn", &LevelManager::dialogueNextBtn)
      .Field("openingTag", &LevelManager::openingTag)
      .Field("customersPaths", &LevelManager::customersPaths)
      .Field("storeShutterAnim", &LevelManager::storeShutterAnim)
      .Field("boxesInsideTruck", &LevelManager::boxesInsideTruck)
      .Field("level6StorageBoxes", &LevelManager::level6StorageBoxes)
      .Field("level8StorageBoxes", &LevelManager::level8StorageBoxes)
      .Field("frontDoors", &LevelManager::frontDoors)
      .Field("playerLayer", &LevelManager::playerLayer)
      .Method("StorageDoorOpened", &LevelManager::StorageDoorOpened)
      .Method("EnableDialogueNextBtn", &LevelManager::EnableDialogueNextBtn)
      .Method("DisableLevel6StorageBoxes", &LevelManager::DisableLevel6StorageBoxes)
      .Method("DisableLevel8StorageBoxes", &LevelManager::DisableLevel8StorageBoxes)
      .Method("SetFrontDoorsToDetetctPlayer", &LevelManager::SetFrontDoorsToDetetctPlayer)
      .Method("SetIntroCamToInitPoint", &LevelManager::SetIntroCamToInitPoint);
}

// The fields and methods every level script inherits (TypeBuilder::Inherits).
void RegisterLevelBase(eng::data::ComponentRegistry& registry) {
  // Level has pure virtual hooks, so an object is only ever made from a derived script. The
  // run-time flags canStartLevel and iAmReached are not exposed; data reaches the second one
  // through the ReachedInArea method.
  registry.Register<Level>("Level")
      .Field("levelWinReward", &Level::levelWinReward)
      .Field("playerInitPosition", &Level::playerInitPosition)
      .Field("levelEndParticals", &Level::levelEndParticals)
      .Field("levelsCinCams", &Level::levelsCinCams)
      .Method("ReachedInArea", &Level::ReachedInArea)
      .Method("StartWithPlayerView", &Level::StartWithPlayerView)
      .Method("SetRayCasting", &Level::SetRayCasting);
}

}  // namespace

void RegisterCoreTypes(eng::data::ComponentRegistry& registry) {
  RegisterGameManager(registry);
  RegisterLevelManager(registry);
  RegisterLevelBase(registry);
}

}  // namespace game

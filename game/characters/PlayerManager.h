// The one component that freezes, places and swaps the player's avatar, takes the camera away
// from it for cut-scenes, lets it carry a box, and shows the scripted twin (an ordinary
// character) in its place when the player's character must walk or sit by itself. Exactly one
// of avatar and twin is visible while the twin is in use.
//
// The player rig is the parent of `tp_player`'s object: avatar, camera rig and controls.
#pragma once

#include <string>
#include <vector>

#include "engine/character/Animator.h"
#include "engine/character/OrbitCameraRig.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/Object.h"
#include "engine/paths/WaypointPath.h"
#include "engine/render/CharacterFigure.h"
#include "engine/ui/Canvas.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/ItemsInHandInfo.h"
#include "game/core/Singleton.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/DialogueBox.h"

namespace game {

class PlayerManager : public Singleton<PlayerManager> {
 public:
  // The camera rig's offset behind the avatar when the avatar takes over from the twin.
  static constexpr float kCameraResumeBack = -1.5f;
  static constexpr int kBoxProductGroupsChild = 2;

  eng::Ref<eng::ThirdPersonController> tp_player;
  eng::Ref<eng::OrbitCameraRig> tp_cameraControl;
  eng::AnimatorController playerWithBoxAnimController;
  // The avatar's capsule while she carries the box, wide enough to keep the box out of walls and
  // shelves; 0 leaves it as it is.
  float boxCarryRadius = 0;
  eng::Ref<ItemsInHandInfo> playerItemsInfo;
  eng::Ref<DialogueBox> playerDialogueBox;
  eng::Ref<eng::Canvas> playerUiControlCanvas;
  // Taken on load from tp_player.
  eng::Ref<eng::Animator> tp_Animator;
  eng::AnimatorController playerDefaultAnimController;
  eng::Ref<eng::CharacterFigure> tp_SkinMesh;
  eng::Ref<eng::ThirdPersonInput> tp_player_Input;
  eng::Ref<AiCharHandler> ai_Player;
  std::vector<eng::Ref<eng::WaypointPath>> playerPaths;
  // A message lock found the controls already locked by a cut-scene or the checkout.
  bool skipLocking = false;
  eng::Ref<CinCamHandler> cinCam;

  eng::ThirdPersonController* Player() const { return tp_player.get(); }
  AiCharHandler* PlayerAi() const { return ai_Player.get(); }

  void SetPlayerUiControl(bool v);
  void LockPlayerControllerState(bool v);
  // Keeps an outer lock (cut-scene, checkout) in place through one message.
  void CheckAndLockPlayerMovement(bool v);
  void PlayerControlerToCinCam(bool v);
  void SetPlayerCamState(bool v);
  void SetCinCamBrainToPlayerCamPos();
  void SwichPlayerToAi(bool v);
  void SetPlayerAiProperties(int pathIndex, bool canMoveOnStart, bool moveToPath);
  void SetPlayerToPosition(const eng::Transform& newTransform);
  void SetPlayerAiToPosition(const eng::Transform& newPositon);
  void SetAiPlayerToPlayerPosition();
  void SetPlayerToAiPlayerPosition();
  void ShowPlayerRender(bool v);
  void ShowMsg(std::string v);
  void HideMsg();
  void OverridePlayerAnimation(bool isCarry);
  void SetBoxInPlayerHand(bool v);
  void SetBoxViaAnimation(bool v, int productid);
  void SetPlayerForItemRefil(const eng::Transform& rackPosition);

 protected:
  void Awake() override;

 private:
  float walkingRadius_ = 0;
  // The box entry's object, putting the box in hand first when another item is current.
  eng::GameObject* BoxForAnimation(bool v);
};

}  // namespace game

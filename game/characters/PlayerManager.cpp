#include "game/characters/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/core/SharedPref.h"
#include "game/presentation/BillBoard_LookatCam.h"

namespace game {

void PlayerManager::Awake() {
  if (!tp_player) return;
  tp_player_Input = tp_player->GetComponent<eng::ThirdPersonInput>();
  if (tp_player_Input && tp_cameraControl)
    tp_player_Input->mainCamera = tp_cameraControl->GetComponent<eng::Camera>();
  tp_Animator = tp_player->gameObject()->GetComponentInChildren<eng::Animator>(true);
  tp_SkinMesh = tp_player->gameObject()->GetComponentInChildren<eng::CharacterFigure>(true);
  // Read before any override, so that OverridePlayerAnimation(false) can put the avatar's own
  // controller back.
  if (tp_Animator) playerDefaultAnimController = tp_Animator->controller;
}

void PlayerManager::SetPlayerUiControl(bool v) {
  if (playerUiControlCanvas) playerUiControlCanvas->SetEnabled(v);
}

void PlayerManager::LockPlayerControllerState(bool v) {
  if (tp_player_Input) tp_player_Input->lockInput = v;
  if (!tp_player) return;
  tp_player->lockMovement = v;
  tp_player->lockRotation = v;
  // The lock stops new steering, not motion already under way, so the body is halted too.
  if (v && tp_player->body()) tp_player->body()->velocity = eng::Vec3{};
}

void PlayerManager::CheckAndLockPlayerMovement(bool v) {
  if (!tp_player || !tp_player->gameObject()->activeInHierarchy()) return;
  if (v) {
    // Someone else already holds the lock, so the matching unlock must leave it alone. If a
    // cutscene has locked the avatar, true sets skipLocking, false only clears it, and the avatar
    // stays locked until the cutscene lets go. Calls must pair: true twice needs false twice.
    if (tp_player_Input && tp_player_Input->lockInput) skipLocking = true;
    else if (!skipLocking) LockPlayerControllerState(true);
    return;
  }
  if (skipLocking) skipLocking = false;
  else LockPlayerControllerState(false);
}

void PlayerManager::PlayerControlerToCinCam(bool v) {
  LockPlayerControllerState(v);
  SetPlayerUiControl(!v);
  SetPlayerCamState(!v);
  if (v) SetCinCamBrainToPlayerCamPos();
  else if (cinCam) cinCam->SetCamBrainState(false);
  // SetPlayerCamState raised this before the cutscene camera was switched, so it is raised again
  // once both cameras are settled.
  BillBoard_LookatCam::RaiseUpdateMainCamera();
}

void PlayerManager::SetPlayerCamState(bool v) {
  if (!tp_cameraControl) return;
  tp_cameraControl->gameObject()->SetActive(v);
  BillBoard_LookatCam::RaiseUpdateMainCamera();  // the camera drawn has changed
}

void PlayerManager::SetCinCamBrainToPlayerCamPos() {
  // Kept so that the switch back turns off the same handler.
  cinCam = CinCamHandler::Instance();
  if (!cinCam) return;
  // Placed before it is switched on, so the cutscene view begins where the player's camera stood.
  if (tp_cameraControl) cinCam->PlaceCameraBrainTo(tp_cameraControl->transform());
  cinCam->SetCamBrainState(true);
}

void PlayerManager::SwichPlayerToAi(bool v) {
  SetPlayerUiControl(!v);
  if (ai_Player) ai_Player->SetActive(v);
  if (tp_player) {
    // The avatar's parent is switched when there is one, taking along everything else beneath it.
    eng::GameObject* avatar = tp_player->gameObject();
    (avatar->parent() ? avatar->parent() : avatar)->SetActive(!v);
  }
  if (!v) BillBoard_LookatCam::RaiseUpdateMainCamera();
}

void PlayerManager::SetPlayerAiProperties(int pathIndex, bool canMoveOnStart, bool moveToPath) {
  // A bad index, like an empty entry, leaves the twin where it is.
  if (!ai_Player || pathIndex < 0 || pathIndex >= static_cast<int>(playerPaths.size())) return;
  eng::WaypointPath* path = playerPaths[static_cast<size_t>(pathIndex)].get();
  if (!path) return;
  SetPlayerAiToPosition(path->transform());
  ai_Player->EnableAi(true);
  eng::PathFollower* follower = ai_Player->Ai_Navigator();
  if (!follower) return;
  // Both flags are set before the follower gets its path, because SetPath may begin the walk.
  follower->startOnActivation = canMoveOnStart;
  follower->moveToPathFirst = moveToPath;
  // An active twin starts at once only when asked to; an inactive one waits for activation.
  if (canMoveOnStart && follower->isActiveAndEnabled()) follower->SetPath(path);
  else follower->path = path;
}

void PlayerManager::SetPlayerToPosition(const eng::Transform& newTransform) {
  if (tp_player) tp_player->transform().SetPositionAndRotation(newTransform.position(), newTransform.rotation());
}

void PlayerManager::SetPlayerAiToPosition(const eng::Transform& newPositon) {
  if (ai_Player) ai_Player->transform().SetPositionAndRotation(newPositon.position(), newPositon.rotation());
}

void PlayerManager::SetAiPlayerToPlayerPosition() {
  if (tp_player) SetPlayerAiToPosition(tp_player->transform());
}

void PlayerManager::SetPlayerToAiPlayerPosition() {
  if (!ai_Player) return;
  SetPlayerToPosition(ai_Player->transform());
  if (tp_player && tp_cameraControl)
    tp_cameraControl->transform().localPosition = tp_player->transform().forward() * kCameraResumeBack;
}

void PlayerManager::ShowPlayerRender(bool v) {
  if (tp_SkinMesh) tp_SkinMesh->SetEnabled(v);
}

void PlayerManager::ShowMsg(std::string v) {
  if (playerDialogueBox) playerDialogueBox->ShowMsg(std::move(v));
}

void PlayerManager::HideMsg() {
  if (playerDialogueBox) playerDialogueBox->HideMsg();
}

void PlayerManager::OverridePlayerAnimation(bool isCarry) {
  if (tp_Animator) tp_Animator->SetController(isCarry ? playerWithBoxAnimController : playerDefaultAnimController);
  auto* capsule = tp_player && boxCarryRadius > 0 ? tp_player->GetComponent<eng::CapsuleCollider>() : nullptr;
  if (!capsule) return;
  if (walkingRadius_ <= 0) walkingRadius_ = capsule->radius;
  capsule->radius = isCarry ? boxCarryRadius : walkingRadius_;
}

void PlayerManager::SetBoxInPlayerHand(bool v) {
  OverridePlayerAnimation(v);
  if (playerItemsInfo) playerItemsInfo->SetItemInHand(ItemName::Box, v);
}

eng::GameObject* PlayerManager::BoxForAnimation(bool v) {
  if (!playerItemsInfo) return nullptr;
  // A box that is already current is returned without being shown or hidden again. Without a Box
  // entry the current item stays another one, and the result is null.
  if (playerItemsInfo->currentlyEnableItem.itemName != ItemName::Box) playerItemsInfo->SetItemInHand(ItemName::Box, v);
  const ItemsInHandInfo::ItemInHand& current = playerItemsInfo->currentlyEnableItem;
  return current.itemName == ItemName::Box ? current.ItemObj.get() : nullptr;
}

void PlayerManager::SetBoxViaAnimation(bool v, int productid) {
  eng::GameObject* box = BoxForAnimation(v);
  // The groups sit at a fixed child index, so the box needs more children than that index. Within
  // them productid is the position: 2 picks the third group.
  if (!box || box->childCount() <= kBoxProductGroupsChild) return;
  eng::GameObject* groups = box->GetChild(kBoxProductGroupsChild);
  if (productid < 0 || productid >= groups->childCount()) return;
  eng::GameObject* group = groups->GetChild(productid);
  group->SetActive(v);
  // Activating the group does not undo children hidden one by one, so each is shown again.
  if (v)
    for (int i = 0; i < group->childCount(); ++i) group->GetChild(i)->SetActive(true);
  if (auto* animator = box->GetComponent<eng::Animator>()) animator->Play(v ? SharedPref::BoxOpen : SharedPref::BoxClose);
}

void PlayerManager::SetPlayerForItemRefil(const eng::Transform& rackPosition) {
  // Goes first so that the avatar is locked and halted before the move, and the cutscene view is
  // taken from the camera's old place.
  PlayerControlerToCinCam(true);
  SetPlayerToPosition(rackPosition);
}

}  // namespace game

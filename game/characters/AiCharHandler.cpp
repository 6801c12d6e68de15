#include "game/characters/AiCharHandler.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/characters/AiAnimationNames.h"

namespace game {

void AiCharHandler::Awake() {
  if (!ai_InteractionArea) return;
  // The interaction area keeps the callback, so it holds a Ref and tests it before touching the
  // character, which may be gone by then.
  eng::Ref<AiCharHandler> self(this);
  ai_InteractionArea->SetOnActionPerfom([self] {
    if (self) self->i_AmPocked = true;
  });
}

void AiCharHandler::OnEnable() {
  if (ai_Navigator) ListenToFollower();
  else PlayAnimation(startingAniamtionName.empty() ? AiAnimationNames::Idle : startingAniamtionName);
}

void AiCharHandler::ListenToFollower() {
  // Remembered apart from ai_Navigator, so that OnDisable takes the listeners off the follower
  // they were added to even if ai_Navigator has changed since.
  listenedFollower_ = ai_Navigator;
  followerStart_ = ai_Navigator->onMovementStart.AddListener([this] { PlayAnimation(AiAnimationNames::Walking_Fast); });
  followerEnd_ = ai_Navigator->onMovementEnd.AddListener([this] { PlayAnimation(AiAnimationNames::Idle); });
}

void AiCharHandler::OnDisable() {
  if (!listenedFollower_) return;
  listenedFollower_->onMovementStart.RemoveListener(followerStart_);
  listenedFollower_->onMovementEnd.RemoveListener(followerEnd_);
  listenedFollower_ = nullptr;
}

void AiCharHandler::Update() {
  if (followTarget) FollowTarget();
}

void AiCharHandler::FollowTarget() {
  if (!ai_NavAgent) return;
  eng::Vec3 target = followTarget->transform().position();
  float distance = (target - transform().position()).Length();
  // The destination is renewed on every frame out of range, since the target may move, but the
  // state is played only on a change. With followOffset 10, a target 12 away starts the walk and
  // one 9.9 away ends it.
  if (distance >= followOffset) {
    ai_NavAgent->stoppingDistance = followOffset;
    ai_NavAgent->SetDestination(target);
    if (!ismoving) {
      ismoving = true;
      PlayAnimation(AiAnimationNames::Walking_Fast);
    }
  } else if (ismoving) {
    ismoving = false;
    PlayAnimation(AiAnimationNames::Idle);
  }
}

void AiCharHandler::PlayAnimation(const std::string& animState) {
  if (charAnimator) charAnimator->Play(animState);
}

void AiCharHandler::SetLayerWaight(int layerIndex, float weightValue) {
  if (charAnimator) charAnimator->SetLayerWeight(layerIndex, weightValue);
}

void AiCharHandler::SetActive(bool v) { gameObject()->SetActive(v); }

void AiCharHandler::EnableAi(bool v) {
  if (ai_NavAgent) ai_NavAgent->SetEnabled(v);
  if (ai_Navigator) ai_Navigator->SetEnabled(v);
}

void AiCharHandler::MoveToPosition(const eng::Transform& newTrans, float timeToNewPos) {
  eng::tween::Move(transform(), newTrans.position(), timeToNewPos);
}

void AiCharHandler::RotateToTransform(const eng::Transform& newTrans, float timeToNewPos) {
  eng::tween::Rotate(transform(), eng::Quat::Euler(newTrans.eulerAngles()), timeToNewPos);
}

void AiCharHandler::RotateTo(eng::Vec3 localRotaiton, float timeToNewPos) {
  eng::tween::LocalRotate(transform(), eng::Quat::Euler(localRotaiton), timeToNewPos);
}

void AiCharHandler::SetDestination(const eng::Transform& counterPosition) {
  PlayAnimation(AiAnimationNames::Walking_Fast);
  if (!ai_NavAgent) return;
  // FollowTarget leaves followOffset in the agent's stopping distance; zero makes it walk up to
  // the point itself.
  ai_NavAgent->stoppingDistance = 0;
  ai_NavAgent->SetDestination(counterPosition.position());
  StartCoroutine(WaitForDestination());
}

bool AiCharHandler::IsArrival(float remaining, float stoppingDistance, eng::NavMeshPathStatus status) {
  // With a stopping distance of 0, 0.04 left counts as arrived and 0.2 does not. An infinite
  // distance or an incomplete path never counts.
  return std::isfinite(remaining) && remaining - stoppingDistance <= kArrivalTolerance &&
         status == eng::NavMeshPathStatus::PathComplete;
}

bool AiCharHandler::ReachedDestination() const {
  return ai_NavAgent && !ai_NavAgent->pathPending() &&
         IsArrival(ai_NavAgent->remainingDistance(), ai_NavAgent->stoppingDistance, ai_NavAgent->pathStatus());
}

eng::Routine AiCharHandler::WaitForDestination() {
  co_await eng::WaitForEndOfFrame{};
  while (ai_NavAgent && ai_NavAgent->pathPending()) co_await eng::NextFrame{};
  co_await eng::WaitForEndOfFrame{};
  while (ai_NavAgent && !ReachedDestination()) co_await eng::NextFrame{};
  if (!ai_NavAgent) co_return;
  RotateTo(kArrivalLocalRotation, kArrivalTurnSeconds);
  PlayAnimation(AiAnimationNames::Idle);
}

void AiCharHandler::SetToWalkWithTrolly() {
  SetLayerWaight(kTrollyLayer, kTrollyLayerWeight);
  if (!ai_handItemsInio) return;
  ai_handItemsInio->SetItemInHand(ItemName::ShopingTrolly, true);
  if (const auto* trolly = ai_handItemsInio->Find(ItemName::ShopingTrolly)) currentTrolly = trolly->ItemObj;
}

void AiCharHandler::MoveToPositionWithTrolly(const eng::Transform& customerEndposition, float customerWalkinTime) {
  SetToWalkWithTrolly();
  PlayAnimation(AiAnimationNames::Walking_InStyle);
  RotateToTransform(customerEndposition, customerWalkinTime);
  MoveToPosition(customerEndposition, customerWalkinTime);
}

void AiCharHandler::RemoveTray() {
  SetLayerWaight(kTrollyLayer, 0);
  // Becoming a sibling of the character, the item no longer moves along with it.
  if (currentTrolly) currentTrolly->SetParent(gameObject()->parent(), true);
}

void AiCharHandler::ShowDialogue(std::string s) {
  if (myDialogueBox) myDialogueBox->ShowMsg(std::move(s));
}

void AiCharHandler::HideDialogue() {
  if (myDialogueBox) myDialogueBox->HideMsg();
}

// Stays false without a dialogue box, so a wait on this alone would not end for such a character.
bool AiCharHandler::IsDialoguePrinted() const { return myDialogueBox && myDialogueBox->doneType; }

bool AiCharHandler::DialogueLookatCam() const { return myDialogueBox && myDialogueBox->canLookAtCam; }

void AiCharHandler::SetDialogueLookatCam(bool v) {
  if (myDialogueBox) myDialogueBox->canLookAtCam = v;
}

void AiCharHandler::GiveCash(bool v) {
  if (ai_handItemsInio) ai_handItemsInio->SetItemInHand(ItemName::Cash, v);
  PlayAnimation(v ? AiAnimationNames::CashGiving : AiAnimationNames::Idle);
}

void AiCharHandler::SetBasketInHand(bool isFull) {
  SetLayerWaight(kBasketLayer, 1);
  if (!ai_handItemsInio) return;
  ai_handItemsInio->SetItemInHand(ItemName::Basket, true);
  const auto* basket = ai_handItemsInio->Find(ItemName::Basket);
  if (!basket || !basket->ItemObj) return;
  currentTrolly = basket->ItemObj;
  // Child 0 is hidden to show a basket that is not full.
  if (!isFull && basket->ItemObj->childCount() > 0) basket->ItemObj->GetChild(0)->SetActive(false);
}

eng::Routine AiCharHandler::SetBasketInHandWithDelay() {
  co_await eng::WaitForSeconds(kBasketDelaySeconds);
  // The span from 0.8 to 1 is 0.2 of a range 0.9 long, so an even draw fills about two baskets in
  // nine.
  float draw = world().random().Range(kBasketDrawMin, 1.0f);
  SetBasketInHand(draw >= kFullBasketDraw);
}

void AiCharHandler::DisableBasket() {
  if (ai_handItemsInio) ai_handItemsInio->SetItemInHand(ItemName::Basket, false);
  SetLayerWaight(kBasketLayer, 0);
}

void AiCharHandler::SetHudIndicator(bool enable) {
  if (myOnScreenHudIndicator) myOnScreenHudIndicator->SetActive(enable);
}

// Asking starts by clearing i_AmPocked, so whoever polls it sees only a use made after this
// request. Using the area calls back with false, which hides the indicator, icon and area but
// leaves i_AmPocked alone.
void AiCharHandler::SetForHelp(bool v) {
  if (v) i_AmPocked = false;
  SetHudIndicator(v);
  if (infoIcon) infoIcon->SetActive(v);
  if (!ai_InteractionArea) return;
  ai_InteractionArea->SetActive(v);
  // One listener does for every later request: it only ever stops the asking.
  if (v && !helpListener_) {
    helpListener_ = true;
    eng::Ref<AiCharHandler> self(this);
    ai_InteractionArea->SetOnActionPerfom([self] {
      if (self) self->SetForHelp(false);
    });
  }
}

eng::Transform* AiCharHandler::GetHandTransform() const {
  return charAnimator ? charAnimator->GetBoneTransform(eng::HumanBone::RightHand) : nullptr;
}

}  // namespace game

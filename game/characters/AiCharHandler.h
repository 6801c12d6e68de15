// The handler every scripted character carries (story customers, passers-by, the player's
// twin). It bundles the character's animator, navigation agent, path follower, hand items,
// interaction area, on-screen indicator, info icon and speech bubble, and offers the small
// operations level scripts and the checkout compose into scenes: play a state, walk to a point,
// follow a target, push a trolley, carry a basket, hold out cash, speak, ask for help.
//
// Animation layers: 1 is raised while pushing a trolley, 2 while carrying a basket.
// A character with a path follower lets the follower's start and end drive its walking and
// standing states; one without plays `startingAniamtionName` ("Idle" when empty) on activation.
#pragma once

#include <string>

#include "engine/character/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/paths/PathFollower.h"
#include "game/characters/ItemsInHandInfo.h"
#include "game/interaction/GenericInteract.h"
#include "game/presentation/DialogueBox.h"

namespace game {

class AiCharHandler : public eng::Component {
 public:
  static constexpr int kTrollyLayer = 1;
  static constexpr int kBasketLayer = 2;
  static constexpr float kTrollyLayerWeight = 0.75f;
  // How far short of its stopping distance an agent may stand and still count as arrived.
  static constexpr float kArrivalTolerance = 0.05f;
  // Every destination ends with the character turned this way in its parent's frame.
  static constexpr eng::Vec3 kArrivalLocalRotation{0, 35, 0};
  static constexpr float kArrivalTurnSeconds = 0.1f;
  static constexpr float kBasketDelaySeconds = 25;
  // A draw in [kBasketDrawMin, 1] at or above this gives a full basket.
  static constexpr float kBasketDrawMin = 0.1f;
  static constexpr float kFullBasketDraw = 0.8f;

  std::string startingAniamtionName;
  eng::Ref<eng::Animator> charAnimator;
  eng::Ref<eng::NavMeshAgent> ai_NavAgent;
  eng::Ref<eng::PathFollower> ai_Navigator;  // may be empty
  eng::Ref<ItemsInHandInfo> ai_handItemsInio;
  eng::Ref<GenericInteract> ai_InteractionArea;  // may be empty
  // Set when the player has used the character; cleared when it starts asking for help.
  bool i_AmPocked = false;
  eng::Ref<eng::GameObject> myOnScreenHudIndicator;
  eng::Ref<DialogueBox> myDialogueBox;
  // The trolley or basket last put into its hands, remembered after it was let go.
  eng::Ref<eng::GameObject> currentTrolly;
  eng::Ref<eng::GameObject> infoIcon;
  // While set, the character follows it, standing once closer than followOffset.
  eng::Ref<eng::GameObject> followTarget;
  float followOffset = 10;
  // Only a marker for tools that move the holder onto the hand bone; nothing reads it.
  bool setItemsInhand = false;
  bool ismoving = false;  // walking after followTarget

  void PlayAnimation(const std::string& animState);
  void SetLayerWaight(int layerIndex, float weightValue);
  void SetActive(bool v);
  // The agent and the path follower together.
  void EnableAi(bool v);
  void MoveToPosition(const eng::Transform& newTrans, float timeToNewPos);
  void RotateToTransform(const eng::Transform& newTrans, float timeToNewPos);
  void RotateTo(eng::Vec3 localRotaiton, float timeToNewPos);
  // Walks there with the agent; on arrival turns to kArrivalLocalRotation and stands. An
  // unreachable point keeps it walking.
  void SetDestination(const eng::Transform& counterPosition);
  eng::Routine WaitForDestination();
  // The agent stands at the destination last set (false while its path is still planned).
  bool ReachedDestination() const;
  void SetToWalkWithTrolly();
  // Slides to the point by tween while the trolley-pushing walk plays.
  void MoveToPositionWithTrolly(const eng::Transform& customerEndposition, float customerWalkinTime);
  // Leaves the trolley or basket standing where it is.
  void RemoveTray();
  void ShowDialogue(std::string s);
  void HideDialogue();
  bool IsDialoguePrinted() const;
  bool DialogueLookatCam() const;
  void SetDialogueLookatCam(bool v);
  void GiveCash(bool v);
  void SetBasketInHand(bool isFull);
  eng::Routine SetBasketInHandWithDelay();
  void DisableBasket();
  void SetHudIndicator(bool enable);
  void SetForHelp(bool v);
  eng::Transform* GetHandTransform() const;
  eng::PathFollower* Ai_Navigator() const { return ai_Navigator.get(); }

  // Whether an agent with this remaining distance, stopping distance and path status stands at
  // its destination.
  static bool IsArrival(float remaining, float stoppingDistance, eng::NavMeshPathStatus status);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void FollowTarget();
  void ListenToFollower();

  eng::Ref<eng::PathFollower> listenedFollower_;
  eng::ListenerId followerStart_;
  eng::ListenerId followerEnd_;
  bool helpListener_ = false;
};

}  // namespace game

// Level 4, the lost phone, at night. Two customers shop; the woman puts her basket down and
// cries out that she has lost her phone. The player talks to her, goes into the storage room and
// uses the security system: the security cameras end on a phone lying on the floor, which the
// player marks with the on-screen scan button, then walks to, picks up and takes back to her.
// A short closing conversation ends the level; there is no checkout.
//
// With `skip` the level goes straight to the closing conversation.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/characters/AiCharHandler.h"
#include "game/core/Level.h"
#include "game/interaction/GenericInteract.h"

namespace game {

class Level4 : public Level {
 public:
  static constexpr size_t kShots = 6;
  static constexpr int kShockedLayer = 3;  // the woman's animator layer for the shocked pose
  static constexpr const char* kLostPhoneLine = "OMG! I lost my phone.";

  eng::Ref<AiCharHandler> customer_Male;
  eng::Ref<AiCharHandler> customer_Female;
  eng::Ref<eng::GameObject> femaleBasket;
  eng::Ref<eng::GameObject> playerDialoguePosition;  // its transform
  // 0: the marker at the storage area.
  std::vector<eng::Ref<eng::GameObject>> destinationIndicators;
  eng::Ref<GenericInteract> securityArea;
  eng::Ref<GenericInteract> mobileOnFloor;  // its parent is the phone's holder
  bool femaleReachedPathEnd = false;
  bool securitySystemInteracted = false;
  eng::Ref<eng::GameObject> scanBtn;  // its click, wired on the template, hides it
  bool skip = false;

  // Stages a conversation with the woman at the player's dialogue position.
  eng::Routine SetForDialogue();
  // From the security desk to the phone in the player's hand: the camera feeds, the scan, the
  // walk to the phone and the pick-up.
  eng::Routine WatchSecurityCameras();

  // Every object, child, count and wiring the script waits on.
  std::vector<std::string> TemplateProblems() const override;

 protected:
  void OnAwake() override;
  void OnEnabl() override;
  void OnStart() override;
  eng::Routine StartLevel() override;

 private:
  // The woman finds her phone gone, and the player comes over to talk to her.
  eng::Routine WomanLosesHerPhone();
  // Through the storage-room door to the security system.
  eng::Routine GoToSecuritySystem();
  // She asks for help; the player comes over and uses the interaction button on her.
  eng::Routine AnswerHerCall();
  eng::GameObject* PhoneHolder() const { return mobileOnFloor->gameObject()->parent(); }
};

}  // namespace game

#include "game/levels/Level4.h"

#include "engine/tween/Tweens.h"
#include "game/characters/AiAnimationNames.h"
#include "game/characters/PlayerManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/levels/TemplateCheck.h"
#include "game/presentation/CinCamHandler.h"

namespace game {

namespace {

constexpr eng::Vec3 kScanButtonPunch{0.1f, 0.1f, 0.1f};
constexpr float kScanButtonPunchSeconds = 0.5f;
constexpr int kScanButtonPunchVibrato = 10;
constexpr float kScanButtonPunchElasticity = 1;

}  // namespace

void Level4::OnAwake() {
  customer_Female->Ai_Navigator()->onMovementEnd.AddListener([this] { femaleReachedPathEnd = true; });
  // The man shops on: along the store's customer path, walking to its start first.
  customer_Male->Ai_Navigator()->onMovementEnd.AddListener([this] {
    eng::PathFollower* follower = customer_Male->Ai_Navigator();
    follower->moveToPathFirst = true;
    follower->SetPath(Lm()->customersPaths[0].get());
  });
  securityArea->SetOnActionPerfom([this] { securitySystemInteracted = true; });
  mobileOnFloor->SetOnActionPerfom([this] { mobileOnFloor->SetActive(false); });
}

void Level4::OnEnabl() {
  Gm()->SetSkyMaterial(false);
  playerDialogues = {"Hey There! What happen? you feeling well?",
                     "Dont worry ill go check on security camera and see if i could find it."};
  customerDialogues = {"No No No! I have my phone with me a few min ago, Now its lost. What should i do!",
                       "Ouhh Please Do! You are a life saver!"};
}

void Level4::OnStart() {
  customer_Male->SetActive(true);
  customer_Female->SetActive(true);
  customer_Female->SetBasketInHand(true);
  StartWithPlayerView();
}

eng::Routine Level4::StartLevel() {
  co_await eng::WaitUntil([this] { return canStartLevel; });
  if (!skip) {
    co_await WomanLosesHerPhone();
    co_await GoToSecuritySystem();
    co_await WatchSecurityCameras();
  }
  co_await AnswerHerCall();
  playerDialogues = {"Is this the phone you lost?", "Glad to be of service!"};
  customerDialogues = {"Yes! Yes! This is my Phone. Thank you for finding it for me!"};
  co_await SetForDialogue();
  co_await LevelFinishSequence();
}

eng::Routine Level4::WomanLosesHerPhone() {
  Pm()->PlayerControlerToCinCam(true);
  Shot(0, 2);
  co_await eng::WaitForEndOfFrame();
  Shot(1, 25);
  co_await eng::WaitUntil([this] { return femaleReachedPathEnd; });
  // She puts her basket down and finds her phone gone.
  customer_Female->DisableBasket();
  femaleBasket->SetActive(true);
  customer_Female->SetLayerWaight(kShockedLayer, 1);
  customer_Female->PlayAnimation(AiAnimationNames::Surprised);
  co_await eng::WaitForSeconds(10);
  co_await ShowDialogue(customer_Female, kLostPhoneLine);
  CinCamHandler()->FadeScreen(0.5f);
  co_await eng::WaitForSeconds(1);
  Pm()->PlayerControlerToCinCam(false);
  co_await eng::WaitForSeconds(0.5);
  co_await ShowInstructionBar("Some one is screeming check out whats going on!");
  co_await AnswerHerCall();
  co_await SetForDialogue();
}

eng::Routine Level4::AnswerHerCall() {
  customer_Female->SetForHelp(true);
  SetRayCasting(true);
  co_await eng::WaitUntil([this] { return customer_Female->i_AmPocked; });
  SetRayCasting(false);
}

eng::Routine Level4::GoToSecuritySystem() {
  Pm()->SwichPlayerToAi(false);
  Pm()->PlayerControlerToCinCam(false);
  co_await ShowInstructionBox("Check security camera and return customers phone!");
  destinationIndicators[0]->SetActive(true);
  co_await WaitUntillReached(destinationIndicators[0]);
  co_await ShowInstructionBar("Open the door to enter in Storage Area!");
  SetRayCasting(true);
  co_await eng::WaitUntil([this] { return Lm()->StoreDoorOpened; });
  securityArea->SetActive(true);
  co_await ShowInstructionBar("Interact With Security System To view Around the store!");
  co_await eng::WaitUntil([this] { return securitySystemInteracted; });
}

eng::Routine Level4::WatchSecurityCameras() {
  SetRayCasting(false);
  securityArea->SetActive(false);
  co_await eng::WaitForSeconds(0.1);
  Pm()->PlayerControlerToCinCam(true);
  co_await eng::WaitForSeconds(0.2);
  Shot(3, 0.5f);
  co_await eng::WaitForSeconds(0.1);
  Shot(4, 2);
  co_await eng::WaitForSeconds(2);
  PhoneHolder()->SetActive(true);
  Shot(5, 0);
  co_await eng::WaitForSeconds(2);
  scanBtn->SetActive(true);
  eng::tween::PunchScale(scanBtn->transform(), kScanButtonPunch, kScanButtonPunchSeconds, kScanButtonPunchVibrato,
                         kScanButtonPunchElasticity);
  co_await eng::WaitForSeconds(0.5);
  co_await eng::WaitUntil([this] { return !scanBtn->activeSelf(); });  // its click hides it
  co_await eng::WaitForSeconds(1);
  mobileOnFloor->SetActive(true);
  co_await eng::WaitForSeconds(1);
  co_await ShowInstructionBar("A mobile is found on floor lets go grab it!");
  co_await eng::WaitForSeconds(1);
  Pm()->PlayerControlerToCinCam(false);
  co_await eng::WaitForSeconds(1);
  SetRayCasting(true);
  co_await eng::WaitUntil([this] { return !mobileOnFloor->gameObject()->activeSelf(); });  // picked up
  PhoneHolder()->SetActive(false);
  SetRayCasting(false);
  co_await ShowInstructionBar("Nice! Lets get it back to customer for verification.");
}

eng::Routine Level4::SetForDialogue() {
  Pm()->PlayerControlerToCinCam(true);
  Pm()->SetPlayerToPosition(playerDialoguePosition->transform());
  Pm()->SetAiPlayerToPlayerPosition();
  Pm()->SwichPlayerToAi(true);
  co_await eng::WaitForSeconds(0.1);
  Shot(2, 1);
  co_await eng::WaitForSeconds(1);
  co_await ConverseBetweenPlayerAndCustomer(customer_Female);
}

std::vector<std::string> Level4::TemplateProblems() const {
  TemplateCheck check;
  if (const LevelManager* lm = LevelManager::Instance())
    check.SetEntries("the level manager's customersPaths", lm->customersPaths, 1);
  check.SetEntries("levelsCinCams", levelsCinCams, kShots);
  check.Walker("customer_Male", customer_Male);
  if (check.Walker("customer_Female", customer_Female)) {
    check.AsksForHelp(*customer_Female, "customer_Female");
    check.Carries(*customer_Female, ItemName::Basket, "basket", "customer_Female");
    check.HasLayer(*customer_Female, kShockedLayer, "customer_Female");
  }
  check.Set("femaleBasket", femaleBasket);
  check.Set("playerDialoguePosition", playerDialoguePosition);
  if (check.SetEntries("destinationIndicators", destinationIndicators, 1))
    check.Destination("destinationIndicators[0]", destinationIndicators[0], *this);
  if (check.Set("securityArea", securityArea)) check.Hidden(*securityArea->gameObject(), "securityArea");
  if (check.Set("mobileOnFloor", mobileOnFloor)) {
    check.Hidden(*mobileOnFloor->gameObject(), "mobileOnFloor");
    const eng::GameObject* holder = mobileOnFloor->gameObject()->parent();
    if (check.Need(holder != nullptr, "mobileOnFloor has no holder (parent) to show"))
      check.Hidden(*holder, "the holder of mobileOnFloor");
  }
  if (check.Set("scanBtn", scanBtn)) {
    check.Hidden(*scanBtn, "scanBtn");
    check.ClickHides(*scanBtn, "scanBtn");
  }
  return check.problems;
}

}  // namespace game

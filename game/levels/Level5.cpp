#include "game/levels/Level5.h"

#include "game/characters/PlayerManager.h"
#include "game/core/CashSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/interaction/CollectableGroup.h"
#include "game/interaction/GenericInteract.h"
#include "game/levels/TemplateCheck.h"
#include "game/presentation/CinCamHandler.h"

namespace game {

std::vector<std::string> Level5::TemplateProblems() const {
  TemplateCheck check;
  check.Set("cellPhoneConversation", cellPhoneConversation);
  if (cellPhoneConversation) {
    check.Set("the phone's callReceieveBtn", cellPhoneConversation->callReceieveBtn);
    check.Set("the phone's nextBtn", cellPhoneConversation->nextBtn);
  }
  check.Destination("storeIndicator", storeIndicator, *this);
  check.Destination("backDoorIndicator", backDoorIndicator, *this);
  check.Set("collectedFlyAnimation", collectedFlyAnimation);
  check.Set("deliveredBoxes", deliveredBoxes);
  check.SetEntries("levelsCinCams", levelsCinCams, kClosingShot + 1);
  check.Manager<PlayerManager>("PlayerManager");
  if (check.Manager<GameManager>("GameManager"))
    check.Set("the game manager's cashFlyingCanvas", GameManager::Instance()->cashFlyingCanvas);
  if (!check.Manager<LevelManager>("LevelManager")) return check.problems;
  const LevelManager* lm = LevelManager::Instance();
  check.Set("the level manager's storeShutterAnim", lm->storeShutterAnim);
  check.Set("the level manager's boxesInsideTruck", lm->boxesInsideTruck);
  if (const eng::GameObject* truck = lm->boxesInsideTruck.get()) {
    // The wait ends when the truck's boxes are hidden: collecting them must get there.
    check.Need(truck->GetComponent<CollectableGroup>() != nullptr,
               truck->name() + " (boxesInsideTruck) has no CollectableGroup, so it is never emptied");
    check.Need(truck->childCount() > 0, truck->name() + " (boxesInsideTruck) holds no box");
    for (const auto& box : truck->children())
      check.Need(box->GetComponent<GenericInteract>() != nullptr, "the truck's " + box->name() + " is not an interactable");
  }
  return check.problems;
}

void Level5::OnEnabl() {}

eng::Routine Level5::StartLevel() {
  co_await eng::WaitUntil([this] { return canStartLevel; });
  co_await TakeTheCall();
  co_await ShowInstructionBox("Recieve Delivery from Delivery service!");
  ShowDestination(storeIndicator);
  co_await WaitUntillReached(storeIndicator);
  co_await OpenTheBackDoor();
  co_await CollectTheDelivery();
  Pm()->PlayerControlerToCinCam(true);
  co_await eng::WaitForSeconds(1);
  Shot(kClosingShot, 2);
  co_await ShowInstructionBar("Now that we have supplies we are good untill we run out!");
  co_await LevelFinishSequence();
}

// The pause button stays hidden from the ringing until the instruction after the call closes.
eng::Routine Level5::TakeTheCall() {
  Gm()->PauseBtnToggle(false);
  cellPhoneConversation->ShowIncommingCall();
  co_await eng::WaitUntil([this] { return cellPhoneConversation->conversationFinished; });
}

// Through the storage door to the back door, whose shutter goes up in a cut-scene. The back-door
// marker counts the player from the moment it shows, even one who gets there before being told.
eng::Routine Level5::OpenTheBackDoor() {
  ShowDestination(backDoorIndicator);
  SetRayCasting(true);
  co_await eng::WaitUntil([this] { return Lm()->StoreDoorOpened; });
  SetRayCasting(false);
  co_await eng::WaitForSeconds(3);
  co_await ShowInstructionBar("Quickly open the Back Door shutter");
  co_await WaitUntillReached(backDoorIndicator);
  Pm()->PlayerControlerToCinCam(true);
  Shot(kShutterShot, 1);
  co_await eng::WaitForSeconds(1);
  Lm()->storeShutterAnim->Play();
  co_await eng::WaitForSeconds(kShutterSeconds);
  Pm()->PlayerControlerToCinCam(false);
  co_await eng::WaitForSeconds(1);
}

// The truck's boxes are collected through the interaction button, then the delivery is paid.
eng::Routine Level5::CollectTheDelivery() {
  co_await ShowInstructionBar("Collect the Delivery boxes!");
  co_await eng::WaitForSeconds(0.4f);
  SetRayCasting(true);
  co_await eng::WaitUntil([this] { return !Lm()->boxesInsideTruck->activeInHierarchy(); });
  deliveredBoxes->SetActive(true);
  CashFlyingCanvas()->ShowFlyingCash(-deliveryCharges);
  CashSystem::DuductCash(deliveryCharges);
  co_await eng::WaitForSeconds(1);
  collectedFlyAnimation->ShowFlyingCash(0);
  co_await eng::WaitForSeconds(3);
}

}  // namespace game

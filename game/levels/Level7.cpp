#include "game/levels/Level7.h"

#include "game/characters/PlayerManager.h"
#include "game/checkout/CashCounterManager.h"
#include "game/core/LevelManager.h"
#include "game/levels/TemplateCheck.h"

namespace game {

namespace {

constexpr eng::Vec3 kManTurnsToTheCounter{0, 60, 0};
constexpr float kTurnSeconds = 0.1f;

// The character stands where it was sent.
bool Arrived(const AiCharHandler& customer) {
  const eng::NavMeshAgent& agent = *customer.ai_NavAgent;
  return !agent.pathPending() &&
         AiCharHandler::IsArrival(agent.remainingDistance(), agent.stoppingDistance, agent.pathStatus());
}

}  // namespace

void Level7::OnStart() { StartWithPlayerView(); }

std::vector<std::string> Level7::TemplateProblems() const {
  TemplateCheck check;
  check.Bought("male_2", male_2, ItemName::ShopingTrolly, "trolley", maleCustomersProductIds);
  check.Bought("female_2", female_2, ItemName::Basket, "basket", femaleCustomersProductIds);
  for (const auto& [field, customer] : {std::pair{"male_2", male_2}, std::pair{"female_2", female_2}})
    if (customer) {
      check.Set(std::string(field) + "'s myDialogueBox", customer->myDialogueBox);
      check.Set(std::string(field) + "'s ai_NavAgent", customer->ai_NavAgent);
    }
  check.Set("storeOutSidePoint", storeOutSidePoint);
  check.Set("femlaeCounterPosition", femlaeCounterPosition);
  if (skip) check.SetEntries("levelsCinCams", levelsCinCams, kShots);
  check.Managers();
  return check.problems;
}

eng::Routine Level7::StartLevel() {
  co_await eng::WaitUntil([this] { return canStartLevel; });
  co_await CustomersWaitAtTheCounter();
  if (skip) co_await WaitingCustomersScene();
  CcM()->currentcustomerproduct = maleCustomersProductIds;
  co_await GameEndWithCashCounter(male_2, false);
  co_await WomanStepsUp();
  co_await LevelFinishSequence();
}

eng::Routine Level7::CustomersWaitAtTheCounter() {
  male_2->SetToWalkWithTrolly();
  female_2->SetBasketInHand(true);
  co_await eng::WaitForSeconds(0.2);
  male_2->RemoveTray();
  male_2->RotateTo(kManTurnsToTheCounter, kTurnSeconds);
  for (AiCharHandler* customer : {male_2.get(), female_2.get()}) {
    customer->SetDialogueLookatCam(true);
    customer->myDialogueBox->SetDialogueCanvasPosition(true);
  }
}

eng::Routine Level7::WaitingCustomersScene() {
  Pm()->PlayerControlerToCinCam(true);
  Shot(0, 0);
  co_await eng::WaitForSeconds(0.2);
  Shot(1, 1);
  co_await ShowDialogue(male_2, "There is nobody. Where the casher?");
  co_await eng::WaitForSeconds(0.5);
  Lm()->nextDialogue = false;
  co_await ShowDialogue(female_2, "I saw the manager going to the store room. let's wait for her to come back.");
  co_await eng::WaitForSeconds(1);
  co_await ShowInstructionBar(
      "Customers came in to buy grocery while you were receiving delivery. And are waiting for you on the counter.");
  Pm()->PlayerControlerToCinCam(false);
  co_await ShowInstructionBox("Go Deal With Customers and help them check out!");
}

eng::Routine Level7::WomanStepsUp() {
  male_2->EnableAi(true);
  male_2->SetDestination(storeOutSidePoint->transform());
  female_2->EnableAi(true);
  female_2->SetDestination(femlaeCounterPosition->transform());
  co_await eng::WaitUntil([this] { return Arrived(*female_2); });
  CcM()->currentcustomerproduct = femaleCustomersProductIds;
  co_await SetCustomerForCounter(female_2, true);
}

}  // namespace game

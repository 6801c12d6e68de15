#include "game/levels/Level3.h"

#include "engine/character/ThirdPersonController.h"
#include "engine/paths/PathFollower.h"
#include "game/characters/AiAnimationNames.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/CashCounterManager.h"
#include "game/core/GameManager.h"
#include "game/levels/TemplateCheck.h"

namespace game {

namespace {

// The basket's contents holder is its first child; each product is a child of that.
const eng::GameObject* Contents(const eng::GameObject* basket) {
  return basket && basket->childCount() > 0 ? basket->GetChild(0) : nullptr;
}

}  // namespace

void Level3::OnAwake() {
  customer->Ai_Navigator()->onMovementEnd.AddListener([this] { customerReachPathEnd = true; });
  playerDialogues = {"Hi! Welcome to the super market.", "Yes sure follow me!."};
  customerDialogues = {"Hey there! i want to buy few things can you help me!", "Great! lead the way."};
}

void Level3::OnEnabl() {
  if (GameManager* gm = Gm()) gm->SetSkyMaterial(false);
}

void Level3::OnStart() { StartWithPlayerView(); }

std::vector<std::string> Level3::TemplateProblems() const {
  TemplateCheck check;
  if (check.Set("customer", customer)) {
    check.Set("customer's ai_NavAgent", customer->ai_NavAgent);
    check.Navigator(*customer, "customer");
    check.Set("customer's ai_InteractionArea", customer->ai_InteractionArea);
    const size_t held = static_cast<size_t>(ProductsIn(Contents(Basket())));
    check.Need(held == kBasketProducts, "the customer's basket holds " + std::to_string(held) +
                                            " product(s); the level adds " + std::to_string(kBasketProducts) + " to it");
  }
  check.Need(customerproductIds.size() == kBasketProducts,
             "customerproductIds lists " + std::to_string(customerproductIds.size()) + " product(s); the basket holds " +
                 std::to_string(kBasketProducts));
  check.SetEntries("customerPaths", customerPaths, 1);
  // The basket area, then one section per product.
  check.SetEntries("destinationIndicators", destinationIndicators, kMarkers);
  check.SetEntries("levelsCinCams", levelsCinCams, kShots);
  check.Set("playerDialoguePos", playerDialoguePos);
  check.Set("counterPosition", counterPosition);
  check.Set("collectedFlyBar", collectedFlyBar);
  return check.problems;
}

eng::GameObject* Level3::Basket() const {
  return HandItem(customer ? customer->ai_handItemsInio.get() : nullptr, ItemName::Basket);
}

eng::GameObject* Level3::BasketProduct(size_t index) const {
  return Contents(customer->currentTrolly.get())->GetChild(static_cast<int>(index));
}

eng::Routine Level3::StartLevel() {
  // Alongside the opening fade, not after it.
  co_await eng::WaitForEndOfFrame{};
  co_await eng::WaitForSeconds(0.5);
  co_await ShowInstructionBar("You should be ready for any customer attendence!");
  if (PlayerManager* pm = Pm()) pm->PlayerControlerToCinCam(true);
  co_await eng::WaitForSeconds(0.1);
  co_await CustomerComeIn();
  co_await ShowInstructionBar("Look a new customer has just arrived he seem to need some help");
  if (PlayerManager* pm = Pm()) pm->PlayerControlerToCinCam(false);
  co_await eng::WaitForSeconds(1);
  co_await ShowInstructionBox("Help a customer in shopping and checkout!");
  // He can be targeted only from here on.
  SetRayCasting(true);
  co_await eng::WaitUntil([this] { return customer->i_AmPocked; });
  co_await GreetTheCustomer();

  co_await ShowInstructionBar("Take customer to basket area to pick a basket and wait for customer to pick it up.");
  customer->Ai_Navigator()->SetEnabled(false);
  if (PlayerManager* pm = Pm()) customer->followTarget = pm->Player()->gameObject();
  co_await CollectAt(kBasketArea);
  co_await ShowInstructionBar("Now that we have a basket lets help customer pick up some products");
  for (size_t section = 1; section <= kBasketProducts; ++section) {
    co_await CollectAt(section);
    if (section < kBasketProducts) co_await ShowInstructionBar(kNextSection);
  }

  // Clearing the target leaves the agent walking its last path; he stops where he is.
  customer->followTarget = nullptr;
  customer->ai_NavAgent->ResetPath();
  customer->PlayAnimation(AiAnimationNames::Idle);
  co_await ShowInstructionBar("Great Job! now lets get back to cash counter.");
  co_await CheckOutAtTheCounter();
}

eng::Routine Level3::GreetTheCustomer() {
  SetRayCasting(false);
  if (PlayerManager* pm = Pm()) {
    pm->PlayerControlerToCinCam(true);
    pm->SetPlayerToPosition(playerDialoguePos->transform());
    pm->SetAiPlayerToPlayerPosition();
    pm->SwichPlayerToAi(true);
  }
  co_await eng::WaitForSeconds(0.1);
  Shot(kShotGreeting, 1);
  co_await eng::WaitForSeconds(1);
  co_await ConverseBetweenPlayerAndCustomer(customer);
  if (PlayerManager* pm = Pm()) {
    pm->SwichPlayerToAi(false);
    pm->PlayerControlerToCinCam(false);
  }
}

eng::Routine Level3::CustomerComeIn() {
  Shot(kShotEntering, 1);
  customer->EnableAi(true);
  eng::PathFollower* follower = customer->Ai_Navigator();
  follower->startOnActivation = true;
  follower->moveToPathFirst = false;
  follower->path = customerPaths[0];
  co_await eng::WaitForSeconds(0.1);
  customer->SetActive(true);  // he starts walking in
  co_await eng::WaitForSeconds(0.9);
  Shot(kShotFollowingInside, 5);
  co_await eng::WaitForSeconds(5);
  Shot(kShotReachingHisPlace, 5);
  co_await eng::WaitUntil([this] { return customerReachPathEnd; });
  co_await eng::WaitForSeconds(0.5);
  customer->PlayAnimation(AiAnimationNames::LookingAroundStanding);
  co_await eng::WaitForSeconds(4);
  co_await ShowDialogue(customer, kHelpLine);
  customer->SetForHelp(true);
}

eng::Routine Level3::CollectAt(size_t index) {
  destinationIndicators[index]->SetActive(true);
  co_await WaitUntillReached(destinationIndicators[index]);
  collectedFlyBar->ShowFlyingCash(0);
  if (index == kBasketArea) customer->SetBasketInHand(true);
  else BasketProduct(index - 1)->SetActive(true);
  co_await eng::WaitForSeconds(kAfterCollectSeconds);
}

eng::Routine Level3::CheckOutAtTheCounter() {
  customer->SetDestination(counterPosition->transform());
  if (CashCounterManager* counter = CcM()) counter->currentcustomerproduct = customerproductIds;
  // The counter is armed once he stands at it, so the bill and the cash never go to a customer
  // still walking.
  co_await eng::WaitUntil([this] { return customer->ReachedDestination(); });
  co_await eng::WaitForSeconds(AiCharHandler::kArrivalTurnSeconds);
  co_await GameEndWithCashCounter(customer, true);
}

}  // namespace game

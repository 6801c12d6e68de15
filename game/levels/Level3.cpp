#include "game/levels/Level3.h"

#include "engine/character/ThirdPersonController.h"
#include "engine/paths/PathFollower.h"
#include "game/characters/AiAnimationNames.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/CashCounterManager.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

// The basket's contents holder is its first child; each product is a child of that.
const eng::GameObject* Contents(const eng::GameObject* basket) {
  return basket && basket->childCount() > 0 ? basket->GetChild(0) : nullptr;
}

size_t ProductsIn(const eng::GameObject* basket) {
  const eng::GameObject* contents = Contents(basket);
  return contents ? static_cast<size_t>(contents->childCount()) : 0;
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
  std::vector<std::string> problems;
  const auto need = [&problems](const auto& present, const std::string& what) {
    if (!present) problems.push_back(what);
  };
  need(customer, "customer is not set");
  if (customer) {
    need(customer->ai_NavAgent, "the customer has no navigation agent");
    need(customer->Ai_Navigator(), "the customer has no path follower");
    need(customer->ai_InteractionArea, "the customer has no interaction area to be helped through");
    const size_t held = ProductsIn(Basket());
    need(held == kBasketProducts, "the customer's basket holds " + std::to_string(held) + " product(s); the level adds " +
                                      std::to_string(kBasketProducts) + " to it");
  }
  need(customerproductIds.size() == kBasketProducts,
       "customerproductIds lists " + std::to_string(customerproductIds.size()) + " product(s); the basket holds " +
           std::to_string(kBasketProducts));
  need(!customerPaths.empty() && customerPaths[0], "customerPaths has no entry 0, the customer's way in");
  size_t markers = 0;
  for (const auto& marker : destinationIndicators) markers += marker ? 1 : 0;
  need(markers == kMarkers && destinationIndicators.size() == kMarkers,
       "destinationIndicators holds " + std::to_string(markers) + " marker(s); the level leads to " +
           std::to_string(kMarkers) + " (the basket area and " + std::to_string(kBasketProducts) + " sections)");
  size_t shots = 0;
  for (const auto& shot : levelsCinCams) shots += shot ? 1 : 0;
  need(shots >= kShots && levelsCinCams.size() >= kShots,
       "levelsCinCams holds " + std::to_string(shots) + " shot(s); the level uses " + std::to_string(kShots));
  need(playerDialoguePos, "playerDialoguePos is not set");
  need(counterPosition, "counterPosition is not set");
  need(collectedFlyBar, "collectedFlyBar is not set");
  return problems;
}

eng::GameObject* Level3::Basket() const {
  const ItemsInHandInfo* hands = customer ? customer->ai_handItemsInio.get() : nullptr;
  const ItemsInHandInfo::ItemInHand* basket = hands ? hands->Find(ItemName::Basket) : nullptr;
  return basket ? basket->ItemObj.get() : nullptr;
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

/*
 * Drives a shop day with one customer as a coroutine. StartLevel awaits either the store opening
 * and greeting or, with skip, a short walk-in, and both routes meet again at the cash counter. The
 * customer moves by path following, and a listener turns the end of a walk into
 * customerReachPathEnd, which the coroutines poll. The view passes back and forth between the
 * player and the cinematic camera, with the twin placed where the player should be seen.
 */
#include "game/levels/Level2.h"

#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/paths/PathFollower.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/CashCounterManager.h"
#include "game/core/LevelManager.h"
#include "game/interaction/GenericInteract.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/DialogueBox.h"

namespace game {

namespace {

constexpr eng::Vec3 kCustomerAtCounterRotation{0, 35, 0};

}  // namespace

void Level2::OnAwake() {
  // One listener serves all of this customer's walks, so the flag says only that some walk has
  // ended; whoever waits for a later walk must clear it first.
  if (customer1 && customer1->Ai_Navigator())
    customer1->Ai_Navigator()->onMovementEnd.AddListener([this] { customerReachPathEnd = true; });
  // The player has three lines and the customer two, so taken in turn from the player, the talk
  // both opens and closes with the player.
  playerDialogues = {"Hi! Welcome to The super market.",
                     "Yes! that is 100% true. what are you looking to buy today.",
                     "Great! ill be waiting for you in the cash counter. Happy Shopping!"};
  customerDialogues = {"Hey There! i heard this super market is new and has best deals.",
                       "i will just look around and see if i could find what i need."};
}

void Level2::OnEnabl() {}

void Level2::OnStart() {
  // Level 1 turns the same tag to 180 degrees about y; here it begins at 0.
  if (LevelManager* lm = Lm(); lm && lm->openingTag) lm->openingTag->transform().localRotation = eng::Quat::Euler(0, 0, 0);
  StartWithPlayerView();
}

eng::Routine Level2::StartLevel() {
  co_await eng::WaitUntil([this] { return canStartLevel; });
  if (skip)
    co_await SendCustomerStraightIn();
  else
    co_await OpenStoreAndGreet();
  // Back to the player, who goes to the counter to wait.
  if (PlayerManager* pm = Pm()) {
    // Both routes above leave the cinematic view on and the twin in the player's place; these two
    // calls undo that.
    pm->PlayerControlerToCinCam(false);
    pm->SwichPlayerToAi(false);
  }
  co_await eng::WaitForSeconds(1);
  if (counterIndicator) counterIndicator->SetActive(true);
  if (!skip) {
    co_await ShowInstructionBar("Lets Go to Cash Counter and wait for customer to come back");
    co_await WaitUntillReached(counterIndicator);
  }
  if (PlayerManager* pm = Pm()) pm->PlayerControlerToCinCam(true);
  co_await CustomerWalksinWithTrolly();
  if (PlayerManager* pm = Pm()) pm->PlayerControlerToCinCam(false);
  // The ids must be with the counter before the checkout sequence on the next line starts.
  if (CashCounterManager* counter = CcM()) counter->currentcustomerproduct = customerproductIds;
  co_await GameEndWithCashCounter(customer1, true);
}

eng::Routine Level2::OpenStoreAndGreet() {
  co_await ShowInstructionBox("Open store And deal with a customer.");
  if (storeOpeningIndicator) storeOpeningIndicator->SetActive(true);
  co_await WaitUntillReached(storeOpeningIndicator);
  co_await ShowInstructionBar("Set the tag to Opened!");

  // The tag can be used only from here on.
  LevelManager* lm = Lm();
  GenericInteract* tag = lm ? lm->openingTag.get() : nullptr;
  // The tag's first child serves as its marker; a tag without children simply has none to show.
  eng::GameObject* tagIndicator = tag && tag->gameObject()->childCount() > 0 ? tag->gameObject()->GetChild(0) : nullptr;
  if (tagIndicator) tagIndicator->SetActive(true);
  if (tag) tag->EnableForInteraction(true);
  SetRayCasting(true);
  // LevelManager is looked up afresh on each poll, and its absence ends the wait.
  co_await eng::WaitUntil([this] {
    LevelManager* levels = Lm();
    return !levels || levels->storeIsOpened;
  });

  if (tagIndicator) tagIndicator->SetActive(false);
  if (PlayerManager* pm = Pm()) pm->PlayerControlerToCinCam(true);
  co_await eng::WaitForSeconds(1);
  if (game::CinCamHandler* cameras = CinCamHandler()) {
    cameras->DisableLastCam();
    cameras->FadeScreen(0.2f);
  }
  co_await eng::WaitForSeconds(0.5);  // the screen is covered now

  // Without a first path this passes null: the player and twin are still placed and shot 0 taken,
  // but the customer is not set up.
  PlaceForGreeting(customer1Paths.empty() ? nullptr : customer1Paths[0].get());
  co_await eng::WaitForSeconds(0.3);
  // Activation has to follow PlaceForGreeting, which sets the path and startOnActivation that this
  // relies on.
  if (customer1) customer1->gameObject()->SetActive(true);  // it starts walking in
  co_await eng::WaitForSeconds(1.7);
  // Each shot gets a 2 s blend and a 2 s wait, so one blend is over as the next begins; shots 1 to
  // 3 take 6 s together.
  for (size_t shot = 1; shot <= 3; ++shot) {
    Shot(shot, 2);
    co_await eng::WaitForSeconds(2);
  }
  Shot(4, 8);
  co_await eng::WaitUntil([this] { return customerReachPathEnd; });
  co_await eng::WaitForSeconds(0.7);
  Shot(5, 1);
  co_await eng::WaitForSeconds(1);

  co_await ConverseBetweenPlayerAndCustomer(customer1);
  // Off to the aisles.
  if (eng::PathFollower* follower = customer1 ? customer1->Ai_Navigator() : nullptr; follower && lm) {
    // The customer stands at the greeting place and not on the aisle path, hence true.
    // PlaceForGreeting uses false because it puts the customer at the path's own position.
    follower->moveToPathFirst = true;
    follower->SetPath(lm->customersPaths.empty() ? nullptr : lm->customersPaths[0].get());
  }
  co_await eng::WaitForSeconds(2);
}

eng::Routine Level2::SendCustomerStraightIn() {
  if (PlayerManager* pm = Pm()) pm->PlayerControlerToCinCam(true);
  LevelManager* lm = Lm();
  // With skip the customer's first walk is already the aisle path, which the normal route assigns
  // only after the greeting.
  PlaceForGreeting(lm && !lm->customersPaths.empty() ? lm->customersPaths[0].get() : nullptr);
  co_await eng::WaitForSeconds(0.3);
  if (customer1) customer1->gameObject()->SetActive(true);
  co_await eng::WaitForSeconds(2);
}

void Level2::PlaceForGreeting(eng::WaypointPath* path) {
  if (PlayerManager* pm = Pm()) {
    // The player is moved first because the twin then copies the player's position; only after
    // that does the twin take over.
    if (playerDialoguePos) pm->SetPlayerToPosition(playerDialoguePos->transform());
    pm->SetAiPlayerToPlayerPosition();
    pm->SwichPlayerToAi(true);
  }
  Shot(0, 2);
  if (!customer1 || !path) return;
  customer1->transform().SetPositionAndRotation(path->transform().position(), path->transform().rotation());
  customer1->EnableAi(true);
  if (eng::PathFollower* follower = customer1->Ai_Navigator()) {
    follower->startOnActivation = true;
    follower->moveToPathFirst = false;
    follower->path = path;
  }
}

eng::Routine Level2::CustomerWalksinWithTrolly() {
  // Cleared before the new path is set: a true left by an earlier walk would end the wait for the
  // counter at once.
  customerReachPathEnd = false;
  if (eng::PathFollower* follower = customer1 ? customer1->Ai_Navigator() : nullptr) {
    follower->moveToPathFirst = false;
    follower->SetPath(customer1Paths.size() > 1 ? customer1Paths[1].get() : nullptr);
  }
  if (customer1) customer1->SetBasketInHand(true);
  Shot(6, 2);
  co_await eng::WaitForSeconds(1);
  Shot(7, 10);
  co_await eng::WaitForSeconds(4);
  // First checked 5 s (1 + 4) after shot 6. The flag stays true once set, so an earlier arrival is
  // not missed.
  co_await eng::WaitUntil([this] { return customerReachPathEnd; });  // at the counter
  co_await eng::WaitForSeconds(0.5);
  co_await eng::WaitForSeconds(2);
  // Without a customer the routine just ends, and StartLevel carries on with the checkout.
  if (!customer1) co_return;
  customer1->RotateTo(kCustomerAtCounterRotation, 0.1f);
  co_await eng::WaitForSeconds(0.2);
  customer1->SetDialogueLookatCam(true);
  if (customer1->myDialogueBox) customer1->myDialogueBox->SetDialogueCanvasPosition(true);
  if (!skip) co_await ShowDialogue(customer1, kCounterLine);
}

}  // namespace game

#include "game/levels/Level1.h"

#include "engine/math/Quat.h"
#include "game/characters/PlayerManager.h"
#include "game/checkout/ProductManager.h"
#include "game/core/LevelManager.h"
#include "game/interaction/GenericInteract.h"
#include "game/levels/DragRefill.h"
#include "game/levels/TemplateCheck.h"
#include "game/presentation/CinCamHandler.h"

namespace game {

namespace {

constexpr eng::Vec3 kOpeningTagTurn{0, 180, 0};

}  // namespace

void Level1::OnAwake() {
  if (storeDestinationIndicator) storeDestinationIndicator->SetActive(false);
}

void Level1::OnEnabl() {
  if (LevelManager* lm = Lm(); lm && lm->openingTag)
    lm->openingTag->transform().localRotation = eng::Quat::Euler(kOpeningTagTurn);
  if (ProductManager* products = ProductManager::Instance()) products->DisableLevel1RackSpecificPRoduct();
  if (itemBox) itemBox->SetOnActionPerfom([this] { PlayerPickUpBox(); });
}

void Level1::OnStart() {
  if (game::CinCamHandler* cam = CinCamHandler()) {
    // The order matters: SetCamBrainState(true) turns the default virtual camera on and records it
    // as the last one, so DisableLastCam then turns that camera off. Swapped, the default camera
    // would stay on.
    cam->SetCamBrainState(true);
    cam->DisableLastCam();
  }
}

std::vector<std::string> Level1::TemplateProblems() const {
  TemplateCheck check;
  check.Products("the player's box, product group " + std::to_string(kBoxProductGroup), PlayerBoxGroup(kBoxProductGroup),
                 kDropsToFill);
  const ProductManager* products = ProductManager::Instance();
  const ProductsShelfHandler* shelf = products ? products->level1ProductShelf.get() : nullptr;
  check.Products("the level-1 shelf, rack " + std::to_string(ProductsShelfHandler::kRestockedRack),
                 shelf ? shelf->FirstActiveHolder(ProductsShelfHandler::kRestockedRack) : nullptr, kDropsToFill);
  return check.problems;
}

void Level1::PlayerPickUpBox() {
  // Hiding the parent makes the box's component inactive, which is what the second wait in
  // FetchTheBox looks for.
  if (itemBox && itemBox->gameObject()->parent()) itemBox->gameObject()->parent()->SetActive(false);
  if (PlayerManager* pm = Pm()) pm->SetBoxInPlayerHand(true);
  SetRayCasting(false);
}

eng::Routine Level1::StartLevel() {
  co_await eng::WaitUntil([this] { return canStartLevel; });
  co_await OpeningWalk();
  co_await FetchTheBox();
  co_await RefillTheRack();
  // Undoes the ShowPlayerRender(false) that RefillTheRack used for the close-up.
  if (PlayerManager* pm = Pm()) pm->ShowPlayerRender(true);
  co_await LevelFinishSequence();
}

// The twin walks path 0 under shot 0, then the player takes over where the twin stands.
eng::Routine Level1::OpeningWalk() {
  if (game::CinCamHandler* cam = CinCamHandler()) cam->DisableLastCam();
  if (PlayerManager* pm = Pm()) {
    pm->SetPlayerAiProperties(kTwinPath, true, false);
    pm->SwichPlayerToAi(true);
  }
  Shot(0, 0);  // the tour ends in the storage room: a blend from there would pass through the back wall
  co_await eng::WaitForSeconds(3);
  co_await ShowInstructionBar("Its Stella's first Day here. Help Her manage the store!");
  if (game::CinCamHandler* cam = CinCamHandler()) cam->FadeScreen(0.5f);
  co_await eng::WaitForSeconds(0.5f);
  if (game::CinCamHandler* cam = CinCamHandler()) {
    cam->SetCamBrainState(false);
    cam->DisableLastCam();
  }
  if (PlayerManager* pm = Pm()) pm->SetPlayerToAiPlayerPosition();
  co_await eng::WaitForEndOfFrame();
  if (PlayerManager* pm = Pm()) pm->SwichPlayerToAi(false);
  co_await eng::WaitForSeconds(0.6f);
  co_await ShowInstructionBox("Refill Stocks on Shelf");
}

// To the storage room, through its door, and the supply box into the player's hands.
eng::Routine Level1::FetchTheBox() {
  if (storeDestinationIndicator) storeDestinationIndicator->SetActive(true);
  co_await WaitUntillReached(storeDestinationIndicator);
  co_await ShowInstructionBar("Open the door to enter in Storage Area!");
  SetRayCasting(true);
  // A missing LevelManager ends the wait, so the level does not hang at the door.
  co_await eng::WaitUntil([this] { return !Lm() || Lm()->StoreDoorOpened; });
  SetRayCasting(false);
  // Must come before the wait on itemBox below: a component still disabled there would count as
  // picked up and end that wait at once.
  if (itemBox) itemBox->SetEnabled(true);
  co_await eng::WaitForSeconds(2);
  co_await ShowInstructionBar("Pick up the supply box!");
  SetRayCasting(true);
  co_await eng::WaitUntil([this] { return !itemBox || !itemBox->isActiveAndEnabled(); });
  co_await ShowInstructionBar("Good! Now go to the empty rack and refill the product.");
}

// The close-up at the empty rack: six products dragged from the open box onto the shelf.
eng::Routine Level1::RefillTheRack() {
  if (rackPositionIndicator) rackPositionIndicator->SetActive(true);
  co_await WaitUntillReached(rackPositionIndicator);
  if (PlayerManager* pm = Pm(); pm && playerRackPoint) pm->SetPlayerForItemRefil(playerRackPoint->transform());
  co_await eng::WaitForSeconds(0.2f);
  Shot(1, kShotBlendSeconds);
  co_await eng::WaitForSeconds(2);
  Shot(2, kShotBlendSeconds);
  co_await eng::WaitForSeconds(1);
  if (PlayerManager* pm = Pm()) {
    pm->ShowPlayerRender(false);
    pm->SetBoxViaAnimation(true, kBoxProductGroup);
  }
  co_await ShowInstructionBar("Hold and drag the items to drop on empty shelf");
  const auto dropOnTheShelf = [] {
    if (ProductManager* products = ProductManager::Instance()) products->DropProductInLevel1Rack();
  };
  co_await RefillByDragging(*this, dropOnTheShelf, kDropsToFill);
  if (PlayerManager* pm = Pm()) pm->SetBoxInPlayerHand(false);  // the empty box goes rather than hang at the rack
  if (levelEndParticals) levelEndParticals->SetActive(true);
  co_await eng::WaitForSeconds(0.3f);
  Shot(3, kShotBlendSeconds);
  co_await eng::WaitForSeconds(0.7f);
}

}  // namespace game

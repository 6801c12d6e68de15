#include "game/levels/Level9.h"

#include "game/characters/PlayerManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/interaction/GenericInteract.h"
#include "game/levels/TemplateCheck.h"

namespace game {

namespace {

constexpr float kBeforePickUpSeconds = 1;
constexpr float kDoorsOpenSeconds = 1;

}  // namespace

std::vector<std::string> Level9::TemplateProblems() const {
  TemplateCheck check;
  check.SetEntries("trashItems", trashItems, trashItems.size());
  for (size_t i = 0; i < trashItems.size(); ++i) {
    const eng::GameObject* piece = trashItems[i].get();
    if (!piece) continue;
    const std::string which = "trashItems[" + std::to_string(i) + "] ('" + piece->name() + "')";
    check.Children(which, piece, kMarkerChild + 1);
    check.ActionHides(*piece, which);
  }
  check.Destination("frontDoorIndicator", frontDoorIndicator, *this);
  if (check.Set("trashboxIndicator", trashboxIndicator)) check.Hidden(*trashboxIndicator->gameObject(), "trashboxIndicator");
  if (check.Manager<LevelManager>("LevelManager"))
    check.SetEntries("the level manager's frontDoors", LevelManager::Instance()->frontDoors, 2);
  check.Manager<PlayerManager>("PlayerManager");
  check.Manager<GameManager>("GameManager");
  return check.problems;
}

void Level9::OnEnabl() {
  Gm()->SetSkyMaterial(false);
  trashboxIndicator->SetOnActionPerfom([this] { trashingDone = true; });
}

eng::Routine Level9::StartLevel() {
  co_await eng::WaitUntil([this] { return canStartLevel; });
  co_await ShowInstructionBar("It's closing time. we need to clean up the store.");
  SetRayCasting(true);
  co_await CollectTheTrash();
  co_await ShowInstructionBar("Now let's take this trash out");
  frontDoorIndicator->SetActive(true);
  co_await WaitUntillReached(frontDoorIndicator);
  Lm()->SetFrontDoorsToDetetctPlayer();
  trashboxIndicator->SetActive(true);
  co_await eng::WaitForSeconds(kDoorsOpenSeconds);
  co_await ShowInstructionBar("Throw this box in the trash bin");
  co_await eng::WaitUntil([this] { return trashingDone; });
  Pm()->SetBoxInPlayerHand(false);
  co_await LevelFinishSequence();
}

// Each piece in turn shows its marker and is waited for; the player carries the collected trash
// as a box from the first piece on. A piece already gone when its turn comes is passed at once.
eng::Routine Level9::CollectTheTrash() {
  for (size_t i = 0; i < trashItems.size(); ++i) {
    if (eng::GameObject* piece = trashItems[i].get()) piece->GetChild(kMarkerChild)->SetActive(true);
    co_await eng::WaitForSeconds(kBeforePickUpSeconds);
    co_await eng::WaitUntil([this, i] { return !trashItems[i] || !trashItems[i]->activeInHierarchy(); });
    if (i == 0) Pm()->SetBoxInPlayerHand(true);
  }
}

}  // namespace game

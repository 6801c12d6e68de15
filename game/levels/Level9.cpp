#include "game/levels/Level9.h"

#include "game/characters/PlayerManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/interaction/AreaEnterTrigger.h"
#include "game/interaction/GenericInteract.h"

namespace game {

namespace {

constexpr float kBeforePickUpSeconds = 1;
constexpr float kDoorsOpenSeconds = 1;

}  // namespace

std::vector<std::string> Level9::TemplateProblems() const {
  std::vector<std::string> problems;
  for (size_t i = 0; i < trashItems.size(); ++i) {
    const eng::GameObject* piece = trashItems[i].get();
    const std::string which = "trash piece " + std::to_string(i);
    if (!piece) {
      problems.push_back(which + " is missing");
      continue;
    }
    if (piece->childCount() <= kMarkerChild)
      problems.push_back(which + " ('" + piece->name() + "') has no marker (child " + std::to_string(kMarkerChild) + ")");
    const auto* interact = piece->GetComponent<GenericInteract>();
    if (!interact || interact->OnActionPerform.persistentCount() == 0)
      problems.push_back(which + " ('" + piece->name() + "') has no interaction that hides it, so it can never be picked up");
  }
  const auto* doorArea = frontDoorIndicator ? frontDoorIndicator->GetComponent<AreaEnterTrigger>() : nullptr;
  if (!doorArea || doorArea->OnAreaEnter.persistentCount() == 0)
    problems.push_back("the front-door marker has no area that reports the player's arrival");
  if (!trashboxIndicator) problems.push_back("the trash bin's interactable is missing");
  else if (trashboxIndicator->gameObject()->activeSelf())
    problems.push_back("the trash bin's interactable is active, so the bin could be used before the box is outside");
  const LevelManager* lm = LevelManager::Instance();
  if (!lm || lm->frontDoors.size() < 2 || !lm->frontDoors[0] || !lm->frontDoors[1])
    problems.push_back("the scene's level manager has no two front doors to open for the player");
  if (!PlayerManager::Instance()) problems.push_back("the scene has no player manager to hand the box to");
  if (!GameManager::Instance()) problems.push_back("the scene has no game manager to switch to night");
  return problems;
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

#include "game/levels/Level6.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/characters/PlayerManager.h"
#include "game/core/LevelManager.h"
#include "game/levels/TemplateCheck.h"

namespace game {

bool Level6::IsEmpty(const GenericInteract& spot) {
  return !spot.gameObject()->GetChild(kPlacedBoxChild)->activeSelf();
}

int Level6::EmptySpots() const {
  return static_cast<int>(std::count_if(storageBoxesOnShelf.begin(), storageBoxesOnShelf.end(), [](const auto& spot) {
    return spot && spot->gameObject()->childCount() > kPlacedBoxChild && IsEmpty(*spot);
  }));
}

std::vector<std::string> Level6::TemplateProblems() const {
  TemplateCheck check;
  check.Set("boxesIndicator", boxesIndicator);
  check.Entries("allBoxes", allBoxes.size(), static_cast<size_t>(kBoxesToPlace));
  check.SetEntries("allBoxes", allBoxes, allBoxes.size());  // each box of the pile, however many it holds
  for (size_t i = 0; i < allBoxes.size(); ++i) {
    if (allBoxes[i]) check.Need(allBoxes[i]->GetComponent<eng::Collider>() != nullptr, allBoxes[i]->gameObject()->name() + " has no collider");
  }
  for (size_t i = 0; i < storageBoxesOnShelf.size(); ++i) {
    const eng::Ref<GenericInteract>& spot = storageBoxesOnShelf[i];
    check.Set("storageBoxesOnShelf[" + std::to_string(i) + "]", spot);
    if (!spot) continue;
    check.Need(spot->GetComponent<eng::Collider>() != nullptr, spot->gameObject()->name() + " has no collider");
    check.Children(spot->gameObject()->name() + " (the box standing on the spot)", spot->gameObject(), kPlacedBoxChild + 1);
    check.Children(spot->gameObject()->name() + " (the highlight of the empty spot)", spot->gameObject(), kHighlightChild + 1);
  }
  check.Need(EmptySpots() >= kBoxesToPlace, "storageBoxesOnShelf has " + std::to_string(EmptySpots()) +
                                                " empty spot(s); the level places " + std::to_string(kBoxesToPlace) +
                                                " boxes");
  check.SetEntries("levelsCinCams", levelsCinCams, kFilledShelvesShot + 1);
  check.Manager<PlayerManager>("PlayerManager");
  check.Manager<LevelManager>("LevelManager");
  return check.problems;
}

void Level6::OnEnabl() {
  Lm()->DisableLevel6StorageBoxes();
  for (const eng::Ref<GenericInteract>& box : allBoxes) {
    eng::GameObject* boxObject = box->gameObject();
    box->SetOnActionPerfom([this, boxObject] { PlayerPickUpBox(boxObject); });
  }
  // A spot that holds a box already gets no action and stays untargetable: it cannot count a
  // box that was never carried.
  for (const eng::Ref<GenericInteract>& spot : storageBoxesOnShelf) {
    if (!IsEmpty(*spot)) {
      spot->EnableForInteraction(false);
      continue;
    }
    GenericInteract* target = spot.get();
    spot->SetOnActionPerfom([this, target] { PlaceBoxOnSpot(*target); });
  }
}

void Level6::PlayerPickUpBox(eng::GameObject* box) {
  box->SetActive(false);
  Pm()->SetBoxInPlayerHand(true);
  EnableEmptyStorageShelfs(true);
  boxesIndicator->SetActive(false);
  SetBoxsColliderState(false);
}

void Level6::EnableEmptyStorageShelfs(bool v) {
  for (const eng::Ref<GenericInteract>& spot : storageBoxesOnShelf) {
    if (!IsEmpty(*spot)) continue;
    spot->EnableForInteraction(v);
    spot->gameObject()->GetChild(kHighlightChild)->SetActive(v);
  }
}

void Level6::SetBoxsColliderState(bool v) {
  for (const eng::Ref<GenericInteract>& box : allBoxes) box->EnableForInteraction(v);
}

void Level6::PlaceBoxOnSpot(GenericInteract& spot) {
  spot.EnableForInteraction(false);
  spot.gameObject()->GetChild(kPlacedBoxChild)->SetActive(true);
  spot.gameObject()->GetChild(kHighlightChild)->SetActive(false);
  isBoxPlacedOnShelf = true;
}

eng::Routine Level6::StartLevel() {
  EnableEmptyStorageShelfs(false);
  co_await eng::WaitUntil([this] { return canStartLevel; });
  co_await CutTo(kTaskShot);
  co_await ShowInstructionBox("Place the freshly delivered products to the shelfs.");
  Pm()->PlayerControlerToCinCam(false);
  co_await eng::WaitForSeconds(0.3f);
  SetRayCasting(true);
  for (placedBoxes = 0; placedBoxes < kBoxesToPlace;) co_await PlaceOneBox();
  co_await CutTo(kFilledShelvesShot);
  co_await ShowInstructionBar("Great job placing all the boxes carefully.");
  co_await LevelFinishSequence();
}

// The cinematic view takes over from the player and moves to `shot`.
eng::Routine Level6::CutTo(size_t shot) {
  co_await eng::WaitForSeconds(0.2f);
  Pm()->PlayerControlerToCinCam(true);
  co_await eng::WaitForSeconds(0.2f);
  Shot(shot, 1);
  co_await eng::WaitForSeconds(1);
}

// One trip: a box from the pile to an empty spot. The instructions come only around the first.
eng::Routine Level6::PlaceOneBox() {
  boxesIndicator->SetActive(true);
  SetBoxsColliderState(true);
  if (placedBoxes == 0) co_await ShowInstructionBar("Pick up a box and look for an empty spot on the shelfs!");
  co_await eng::WaitUntil([this] { return isBoxPlacedOnShelf; });
  Pm()->SetBoxInPlayerHand(false);
  EnableEmptyStorageShelfs(false);
  ++placedBoxes;
  isBoxPlacedOnShelf = false;
  if (placedBoxes == 1) co_await ShowInstructionBar("Great work now place all other boxes to any of the empty spots");
}

}  // namespace game

// Level 6, shelving the delivery: the player carries the delivered boxes one at a time from the
// pile in the storage room to empty spots of the storage shelves. With empty hands only the
// boxes can be targeted; with a box in hand only the empty spots, which light up. A spot that
// already holds a box, from the template or placed here, is never usable again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Level.h"
#include "game/interaction/GenericInteract.h"

namespace game {

class Level6 : public Level {
 public:
  static constexpr int kBoxesToPlace = 6;
  static constexpr int kPlacedBoxChild = 0;  // of a spot: the box standing on it
  static constexpr int kHighlightChild = 1;  // of a spot: the highlight of an empty spot
  static constexpr size_t kTaskShot = 0;
  static constexpr size_t kFilledShelvesShot = 1;

  eng::Ref<eng::GameObject> boxesIndicator;
  std::vector<eng::Ref<GenericInteract>> allBoxes;
  std::vector<eng::Ref<GenericInteract>> storageBoxesOnShelf;
  bool isBoxPlacedOnShelf = false;
  int placedBoxes = 0;

  // A box's action: it leaves the pile for the player's hands, and the empty spots light up.
  void PlayerPickUpBox(eng::GameObject* box);
  // The empty spots (no box standing on them): targetable and highlighted, or neither.
  void EnableEmptyStorageShelfs(bool v);
  void SetBoxsColliderState(bool v);

  // The marker, six boxes and six empty spots, each with its collider, a spot with its box and
  // highlight children, and two shots.
  std::vector<std::string> TemplateProblems() const override;

 protected:
  void OnAwake() override {}
  void OnEnabl() override;
  void OnStart() override { StartWithPlayerView(); }
  eng::Routine StartLevel() override;

 private:
  static bool IsEmpty(const GenericInteract& spot);
  // A spot's action: the carried box stands on it from now on.
  void PlaceBoxOnSpot(GenericInteract& spot);
  eng::Routine CutTo(size_t shot);
  eng::Routine PlaceOneBox();
  int EmptySpots() const;
};

}  // namespace game

// Level 1, the heroine's first day: after a short walk seen through cinematic shots, the player
// walks to the storage room, opens its door, picks up a supply box, carries it to an empty rack
// and fills the shelf by dragging six products from the box onto it. The level starts in the
// cinematic view with the scripted twin walking, and finishing it asks for a rating once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Level.h"

namespace game {

class GenericInteract;

class Level1 : public Level {
 public:
  static constexpr int kTwinPath = 0;
  static constexpr int kBoxProductGroup = 3;  // the group of P4 in the supply box
  static constexpr int kDropsToFill = 6;
  static constexpr float kShotBlendSeconds = 2;

  eng::Ref<eng::GameObject> storeDestinationIndicator;
  eng::Ref<eng::GameObject> rackPositionIndicator;
  eng::Ref<GenericInteract> itemBox;  // its object's parent is hidden on pick-up
  eng::Ref<eng::GameObject> playerRackPoint;

  // The box's action: it leaves the storage room and goes into the player's hands.
  void PlayerPickUpBox();
  // The supply box's product group and the level-1 rack must each hold kDropsToFill products.
  std::vector<std::string> TemplateProblems() const override;

 protected:
  void OnAwake() override;
  void OnEnabl() override;
  void OnStart() override;
  eng::Routine StartLevel() override;
  bool AsksForRating() const override { return true; }

 private:
  eng::Routine OpeningWalk();
  eng::Routine FetchTheBox();
  eng::Routine RefillTheRack();
};

}  // namespace game

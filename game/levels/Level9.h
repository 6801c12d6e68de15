// Level 9, closing time: at night the player picks up the pieces of trash lying about the store
// one after another (each shows its marker in turn), carries the collected trash as a box to the
// front doors, which from then on open for the player, and throws it into the trash bin outside.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Level.h"

namespace game {

class GenericInteract;

class Level9 : public Level {
 public:
  static constexpr int kMarkerChild = 1;

  // In the order they are collected; each hides itself when used and shows child 1, its marker.
  std::vector<eng::Ref<eng::GameObject>> trashItems;
  eng::Ref<eng::GameObject> frontDoorIndicator;  // its area calls ReachedInArea
  eng::Ref<GenericInteract> trashboxIndicator;    // the bin, inactive until the box is outside
  bool trashingDone = false;

  // Every piece needs its marker and an interaction that hides it, the bin starts inactive, and
  // the scene has the two front doors and the player the level hands the box to.
  std::vector<std::string> TemplateProblems() const override;

 protected:
  void OnAwake() override {}
  void OnEnabl() override;
  void OnStart() override { StartWithPlayerView(); }
  eng::Routine StartLevel() override;

 private:
  eng::Routine CollectTheTrash();
};

}  // namespace game

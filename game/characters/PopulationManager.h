// Passers-by: from half a second after its first frame, one person every `spawnDelay` seconds
// until `populationLimit` have been released in this scene, each drawn from a bag of the first
// four kinds so every four releases show each kind once. They start at the manager, walk to the
// customers' paths and, half of them, carry a basket 25 s later. At level index 0 they walk the
// pavement path once and vanish; at index 1 nobody comes; elsewhere they wander the sales floor
// from waypoint to random waypoint until the scene ends. The level index is read once, on the
// first frame, so the level-complete popup advancing it does not change the rules mid-scene.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "game/core/Singleton.h"

namespace game {

class AiCharHandler;

class PopulationManager : public Singleton<PopulationManager> {
 public:
  static constexpr int kDrawnKinds = 4;
  static constexpr int kLevelWithoutPassersBy = 1;
  static constexpr int kLevelOfVanishingPassersBy = 0;

  struct PopulationPool {
    eng::data::Template prefab;
    // Persons of this kind placed in the scene that may be reused; persons made at run time
    // are not added.
    std::vector<eng::Ref<eng::GameObject>> pool;

    // A new person under `spawnPoint`, placed locally at its origin and switched off; null when
    // the template does not build.
    eng::GameObject* SpawnNewPerson(eng::GameObject* spawnPoint) const;
  };

  int32_t populationLimit = 10;
  int32_t spawnDelay = 10;  // seconds after each release
  int32_t curPopulationCount = 0;
  std::vector<PopulationPool> populationList;  // kinds 0 to 3 are drawn
  std::vector<int32_t> x{0, 1, 2, 3};          // the kinds not yet drawn in this cycle of four

  eng::Routine StartPopulation();
  // Releases one person of a kind drawn from the bag.
  void SpawnPersonn();
  // A free scene-placed person of kind `index` back at the manager, else a new one; null when
  // the person cannot be made.
  eng::GameObject* GetPerson(int index);
  // Sets the person's path and walking rules and lets it go.
  void SetPersonAi(AiCharHandler* person);

 protected:
  void Start() override;

 private:
  // True when the scene gave what passers-by need; logs what is missing otherwise.
  bool HasCrowdSetUp() const;
  int DrawKind();

  int levelIndex_ = 0;  // the saved level index, as read on the first frame
};

}  // namespace game

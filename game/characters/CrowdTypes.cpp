/*
 * Makes the population and traffic managers known to the data registry, so that scene files can
 * create them and fill in their limits, timings and pools.
 */
#include "game/characters/CrowdTypes.h"

#include "engine/data/Registry.h"
#include "game/characters/PopulationManager.h"
#include "game/characters/TraficManager.h"

namespace game {

namespace {

void RegisterPopulationManager(eng::data::ComponentRegistry& registry) {
  using Pool = PopulationManager::PopulationPool;
  // Pool names a different type in each helper; the owner's name in the record's string keeps the
  // two apart in the registry.
  registry.Record<Pool>("PopulationManager.PopulationPool")
      .Field("prefab", &Pool::prefab)
      .Field("pool", &Pool::pool);
  registry.Register<PopulationManager>("PopulationManager")
      .Field("populationLimit", &PopulationManager::populationLimit)
      .Field("spawnDelay", &PopulationManager::spawnDelay)
      .Field("populationList", &PopulationManager::populationList);
}

void RegisterTraficManager(eng::data::ComponentRegistry& registry) {
  using Pool = TraficManager::CarPool;
  registry.Record<Pool>("TraficManager.CarPool")
      .Field("carPrefabs", &Pool::carPrefabs)
      .Field("pool", &Pool::pool);
  registry.Register<TraficManager>("TraficManager")
      .Field("spawnpoints", &TraficManager::spawnpoints)
      .Field("carsPool", &TraficManager::carsPool)
      .Field("travelingLength", &TraficManager::travelingLength)
      .Field("travelTime", &TraficManager::travelTime);
}

}  // namespace

// The single entry point for both managers; a helper not called from here leaves its component
// unknown to scenes.
void RegisterCrowdTypes(eng::data::ComponentRegistry& registry) {
  RegisterPopulationManager(registry);
  RegisterTraficManager(registry);
}

}  // namespace game

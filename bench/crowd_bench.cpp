// The crowd and the traffic in the real gameplay scene (headless, fixed 1/60 s steps): one frame
// of game logic with the full crowd out walking, eight cars on the street and the player walking
// in the store, with the heap allocations it makes; and a whole hour in the scene, counting its
// objects and cars after ten minutes and at the end. Goals: a frame at most 0.5 ms with no
// allocation once the pools are full; after ten minutes only a car pool may still grow, when more
// cars of one kind than ever before drive at once.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameplayScene.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/PopulationManager.h"
#include "game/characters/TraficManager.h"
#include "game/core/LevelManager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMinute = 3600;  // frames
constexpr int kCarsOnTheStreet = 8;
// A level index with wandering passers-by; the placeholder levels stop short of it, so no level
// script runs.
constexpr int kCrowdLevel = 5;
constexpr eng::Vec3 kPlayerStart{-8.5f, 0, 8};  // in an aisle; the stick walks it to the back

struct GameplayScene {
  eng::World world;
  bool loaded = false;

  GameplayScene() {
    game::LevelManager::SetCurrentLevel(kCrowdLevel);
    loaded = bench::LoadGameplayScene(world);
  }

  void Minutes(double minutes) { world.Run(static_cast<int>(minutes * kMinute), kStep); }
};

int DrivingCars(const game::TraficManager& traffic) {
  int driving = 0;
  for (const auto& kind : traffic.carsPool)
    for (const auto& car : kind.pool) driving += car->activeSelf();
  return driving;
}

// The scene's own player, walking on the movement stick.
int CarsMade(const game::TraficManager& traffic) {
  int made = 0;
  for (const auto& kind : traffic.carsPool) made += static_cast<int>(kind.pool.size());
  return made;
}

eng::ThirdPersonController* WalkingPlayer(eng::World& world) {
  eng::ThirdPersonController* player = game::PlayerManager::Instance()->Player();
  player->transform().SetPosition(kPlayerStart);
  world.Service<eng::Input>().SetStick({0, 1});
  return player;
}

void BM_CrowdAndTrafficFrame(benchmark::State& state) {
  GameplayScene scene;
  if (!scene.loaded) return state.SkipWithError("the gameplay scene did not load");
  auto* crowd = game::PopulationManager::Instance();
  auto* traffic = game::TraficManager::Instance();
  eng::ThirdPersonController* player = WalkingPlayer(scene.world);
  scene.Minutes(2);  // the whole crowd is out
  // Eight cars instead of the street's own timing, kept on the street as drives end.
  traffic->StopAllCoroutines();
  int frames = 0;
  auto frame = [&] {
    for (int car = DrivingCars(*traffic); car < kCarsOnTheStreet; ++car) traffic->SpawnCar();
    if (++frames % 300 == 0) player->transform().SetPosition(kPlayerStart);  // the same walk again
    scene.world.Step(kStep);
  };
  for (int i = 0; i < 2 * kMinute; ++i) frame();  // every pool as large as eight cars need
  const long long before = bench::Allocations();
  for (int i = 0; i < kMinute; ++i) frame();
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / kMinute;
  for (auto _ : state) frame();
  state.counters["passers_by"] = crowd->curPopulationCount;
  state.counters["cars_driving"] = DrivingCars(*traffic);
}
BENCHMARK(BM_CrowdAndTrafficFrame)->Unit(benchmark::kMicrosecond);

void BM_HourInTheGameplayScene(benchmark::State& state) {
  for (auto _ : state) {
    GameplayScene scene;
    if (!scene.loaded) return state.SkipWithError("the gameplay scene did not load");
    const auto* traffic = game::TraficManager::Instance();
    scene.Minutes(10);
    state.counters["objects_at_10_min"] = scene.world.CountObjects();
    state.counters["cars_at_10_min"] = CarsMade(*traffic);
    scene.Minutes(50);
    state.counters["objects_at_60_min"] = scene.world.CountObjects();
    state.counters["cars_at_60_min"] = CarsMade(*traffic);
  }
}
BENCHMARK(BM_HourInTheGameplayScene)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

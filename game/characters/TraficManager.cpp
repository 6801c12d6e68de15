/*
 * Runs one endless loop that picks a kind and a street end at random, takes an idle car or builds
 * one, switches it on and tweens it down the street. A car's active state is the only sign that it
 * is taken: the end of the drive switches it off, and the next search of that kind's pool can find
 * it again. The setup check must pass first, because the picks index both lists directly.
 */
#include "game/characters/TraficManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/characters/ReusePool.h"

namespace game {

namespace {

constexpr float kFirstCarSeconds = 0.5f;
constexpr int kShortestGapSeconds = 2;
constexpr int kGapSecondsBound = 10;  // excluded: gaps of 2 to 9 s
constexpr int kSides = 2;

}  // namespace

void TraficManager::CarPool::Init() { pool = {}; }

eng::GameObject* TraficManager::CarPool::SpawnNewCar(eng::GameObject* point) {
  eng::GameObject* car = eng::data::Instantiate(carPrefabs, point, false);
  // Pooled at once although it is about to drive; while it is active, TakeFree passes it over.
  if (car) pool.emplace_back(car);
  return car;
}

void TraficManager::Start() {
  for (CarPool& kind : carsPool) kind.Init();
  if (HasStreet()) StartCoroutine(KeepTraficRunning());
}

bool TraficManager::HasStreet() const {
  std::string missing;
  if (spawnpoints.size() < kSides || !spawnpoints[0] || !spawnpoints[1]) missing = "two spawnpoints";
  else if (carsPool.empty()) missing = "at least one entry in carsPool";
  if (missing.empty()) return true;
  eng::Log::Error("TraficManager on '" + gameObject()->name() + "' needs " + missing + "; no traffic runs");
  return false;
}

eng::Routine TraficManager::KeepTraficRunning() {
  co_await eng::WaitForSeconds(kFirstCarSeconds);
  for (;;) {
    SpawnCar();
    co_await eng::WaitForSeconds(static_cast<float>(world().random().Range(kShortestGapSeconds, kGapSecondsBound)));
  }
}

void TraficManager::SpawnCar() {
  eng::Random& random = world().random();
  const int kind = random.Range(0, static_cast<int>(carsPool.size()));
  const int side = random.Range(0, kSides);
  eng::GameObject* car = GetCar(kind, side);
  // A failed build skips this turn; the loop tries again after the next gap.
  if (!car) return;
  car->SetActive(true);
  Drive(car);
}

eng::GameObject* TraficManager::GetCar(int index, int side) {
  CarPool& kind = carsPool[static_cast<size_t>(index)];
  if (eng::GameObject* car = TakeFree(kind.pool)) return car;
  return kind.SpawnNewCar(spawnpoints[static_cast<size_t>(side)].get());
}

// Along the spawn point's forward axis; switching off at the end frees the car for reuse.
void TraficManager::Drive(eng::GameObject* car) const {
  eng::Transform& t = car->transform();
  // The target is a local z under the spawn point, whose rotation therefore sets the direction.
  // The z of forward() lies between -1 and 1, so a length of 70 gives a target from 69 to 71.
  const float end = static_cast<float>(travelingLength) + t.forward().z;
  eng::tween::LocalMoveZ(t, end, static_cast<float>(travelTime))
      .SetEase(eng::Ease::Linear)
      .OnComplete([car] { car->SetActive(false); });
}

}  // namespace game

#include "game/characters/PopulationManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/paths/PathFollower.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/ReusePool.h"
#include "game/core/LevelManager.h"

namespace game {

namespace {

constexpr float kFirstReleaseSeconds = 0.5f;
constexpr size_t kPathsNeeded = 2;
constexpr size_t kWanderPath = 0;    // the sales floor
constexpr size_t kPavementPath = 1;  // along the street, at level index 0

}  // namespace

eng::GameObject* PopulationManager::PopulationPool::SpawnNewPerson(eng::GameObject* spawnPoint) const {
  eng::GameObject* person = eng::data::Instantiate(prefab, spawnPoint, false);
  if (!person) return nullptr;
  // Stays off until SetPersonAi has set its path and rules. The local position and rotation below
  // replace whatever placement the template had.
  person->SetActive(false);
  person->transform().localPosition = {};
  person->transform().localRotation = eng::Quat::Identity();
  return person;
}

void PopulationManager::Start() {
  levelIndex_ = LevelManager::PlayingLevelIndex();
  if (HasCrowdSetUp()) StartCoroutine(StartPopulation());
}

// GetPerson and SetPersonAi index populationList and customersPaths without checks of their own
// and rely on this one. Only the first thing found missing is named in the log.
bool PopulationManager::HasCrowdSetUp() const {
  std::string missing;
  const LevelManager* levels = LevelManager::Instance();
  if (populationList.size() < kDrawnKinds) missing = "four kinds in populationList";
  else if (!levels || levels->customersPaths.size() < kPathsNeeded || !levels->customersPaths[kWanderPath] ||
           !levels->customersPaths[kPavementPath])
    missing = "the level manager's two customersPaths";
  if (missing.empty()) return true;
  eng::Log::Error("PopulationManager on '" + gameObject()->name() + "' needs " + missing +
                  "; no passers-by come");
  return false;
}

eng::Routine PopulationManager::StartPopulation() {
  if (levelIndex_ == kLevelWithoutPassersBy) co_return;
  co_await eng::WaitForSeconds(kFirstReleaseSeconds);
  for (;;) {
    SpawnPersonn();
    co_await eng::WaitForSeconds(static_cast<float>(spawnDelay));
    co_await eng::WaitUntil([this] { return curPopulationCount < populationLimit; });
  }
}

void PopulationManager::SpawnPersonn() {
  const int kind = DrawKind();
  eng::GameObject* person = GetPerson(kind);
  AiCharHandler* ai = person ? person->GetComponent<AiCharHandler>() : nullptr;
  if (ai) {
    SetPersonAi(ai);
    if (world().random().Range(0, 2) == 1) StartCoroutine(ai->SetBasketInHandWithDelay());
  } else {
    eng::Log::Error("PopulationManager: kind " + std::to_string(kind) + " gives no person with an AiCharHandler");
  }
  // Counted even when no person came out, so a kind that fails to build uses up a release instead
  // of being retried without end.
  ++curPopulationCount;
}

// Every cycle of four releases uses each kind once, in random order.
int PopulationManager::DrawKind() {
  if (x.empty()) x.assign({0, 1, 2, 3});
  const int at = world().random().Range(0, static_cast<int>(x.size()));
  const int kind = x[static_cast<size_t>(at)];
  // From {0, 1, 2, 3} a draw of at = 2 gives kind 2 and leaves {0, 1, 3}; at = 2 again then gives
  // kind 3.
  x.erase(x.begin() + at);
  return kind;
}

eng::GameObject* PopulationManager::GetPerson(int index) {
  PopulationPool& kind = populationList[static_cast<size_t>(index)];
  if (eng::GameObject* person = TakeFree(kind.pool)) return person;
  return kind.SpawnNewPerson(gameObject());
}

void PopulationManager::SetPersonAi(AiCharHandler* person) {
  eng::PathFollower* follower = person->Ai_Navigator();
  if (!follower) {
    eng::Log::Error("PopulationManager: '" + person->gameObject()->name() + "' has no path follower");
    return;
  }
  const bool vanishes = levelIndex_ == kLevelOfVanishingPassersBy;
  follower->startOnActivation = true;
  follower->moveToPathFirst = true;
  // Vanishing walkers keep the loop mode their follower already has.
  if (!vanishes) follower->loopMode = eng::PathLoopMode::Random;
  const auto& paths = LevelManager::Instance()->customersPaths;
  follower->SetPath(paths[vanishes ? kPavementPath : kWanderPath].get());
  if (vanishes) {
    eng::GameObject* body = person->gameObject();
    follower->onMovementEnd.AddListener([body] { body->SetActive(false); });
  }
  person->EnableAi(true);
  person->SetActive(true);
}

}  // namespace game

// People in the store: the gameplay scene with 30 customers walking its navigation mesh, each
// with its animator, path follower and figure, and the player walking by the stick. One whole
// world frame, once everyone walks. Goal: at most 0.6 ms, with no allocation per frame. And what
// the renderer does on the CPU for a view of them at 1280 x 720: gathering the shapes and placing
// them as one mesh, with the triangles the window's software renderer then sets up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GameplayScene.h"
#include "GatherAndPlace.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"
#include "engine/render/SceneFrame.h"
#include "game/characters/AiCharHandler.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/TraficManager.h"
#include "game/core/LevelManager.h"

namespace {

using eng::GameObject;
using eng::Vec3;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kPeople = 30;
const char* const kLooks[] = {"Characters/Customer_A", "Characters/Customer_B", "Characters/Customer_C",
                              "Characters/Customer_D", "Characters/Customer_E", "Characters/Customer_F"};
// The store's aisles and the cross aisle in front of the shelves, as lanes walked to and fro.
const std::pair<Vec3, Vec3> kLanes[] = {
    {{-16, 0, 6}, {-16, 0, 21}},   {{-8.5f, 0, 6}, {-8.5f, 0, 21}}, {{-1.5f, 0, 6}, {-1.5f, 0, 21}},
    {{5.5f, 0, 6}, {5.5f, 0, 21}}, {{15, 0, 6}, {15, 0, 21}},       {{-17, 0, 22}, {16, 0, 22}},
};

GameObject* Lane(Vec3 from, Vec3 to) {
  auto* path = GameObject::Create("Lane");
  GameObject::Create("From", path)->transform().SetPosition(from);
  GameObject::Create("To", path)->transform().SetPosition(to);
  path->AddComponent<eng::WaypointPath>();
  return path;
}

struct StoreWithPeople {
  eng::World world;
  bool loaded = false;
  game::PlayerManager* player = nullptr;

  StoreWithPeople() {
    // No level script and no passers-by: only the 30 walkers and the player move.
    game::LevelManager::SetCurrentLevel(1);
    game::LevelManager::templateToPlay = "Level_09_Level10";
    loaded = bench::LoadGameplayScene(world);
    if (!loaded) return;
    // The street's cars are measured with the crowd; here they would only add their pool's growth.
    if (auto* traffic = game::TraficManager::Instance()) traffic->gameObject()->SetActive(false);
    world.Run(2, kStep);
    for (int i = 0; i < kPeople; ++i) AddWalker(i);
    player = game::PlayerManager::Instance();
    world.Service<eng::Input>().SetStick({0.4f, 1});
  }

  // Walker i goes to and fro along lane i % 6, starting a fifth of the way further each round.
  void AddWalker(int i) {
    const auto& [from, to] = kLanes[i % 6];
    float start = 0.2f * static_cast<float>(i / 6);
    GameObject* person = eng::data::Instantiate(eng::data::Resources::Load(kLooks[i % 6]));
    person->transform().SetPosition(from + (to - from) * start);
    auto* follower = person->GetComponent<game::AiCharHandler>()->Ai_Navigator();
    follower->loopMode = eng::PathLoopMode::PingPong;
    follower->moveToPathFirst = true;
    follower->SetPath(Lane(from, to)->GetComponent<eng::WaypointPath>());
    followers.push_back(follower);
  }

  int Walking() const {
    int n = 0;
    for (const eng::PathFollower* f : followers) n += f->isMoving() ? 1 : 0;
    return n;
  }

  std::vector<eng::PathFollower*> followers;
};

void BM_StoreFrameWith30People(benchmark::State& state) {
  StoreWithPeople store;
  if (!store.loaded || !store.player) return state.SkipWithError("the gameplay scene did not load");
  eng::Transform& avatar = store.player->Player()->transform();
  const Vec3 avatarStart = avatar.position();
  int frames = 0;
  auto frame = [&] {
    // Back to the start now and then, so the player keeps walking the same stretch.
    if (++frames % 180 == 0) avatar.SetPosition(avatarStart);
    store.world.Step(kStep);
  };
  for (int i = 0; i < 600; ++i) frame();  // everyone under way, paths planned
  long long before = bench::Allocations();
  for (int i = 0; i < 600; ++i) frame();
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / 600;
  for (auto _ : state) frame();
  state.counters["walking"] = store.Walking();
  state.counters["player_speed"] = store.player->Player()->body()->velocity.Length();
}
BENCHMARK(BM_StoreFrameWith30People)->Unit(benchmark::kMicrosecond);

void BM_GatherPeopleInView(benchmark::State& state) {
  StoreWithPeople store;
  if (!store.loaded || !store.player) return state.SkipWithError("the gameplay scene did not load");
  eng::Screen::SetSize(1280, 720);
  for (int i = 0; i < 600; ++i) store.world.Step(kStep);
  // From the entrance, over the cross aisle and down the aisles where they walk; set after the
  // frame, since the scene's camera follows its live shot.
  eng::Camera* camera = eng::RenderingCamera(store.world);
  if (!camera) return state.SkipWithError("the gameplay scene has no camera");
  camera->transform().SetPosition({0, 2.2f, 29});
  camera->transform().SetRotation(eng::Quat::Euler(8, 180, 0));
  bench::GatherAndPlace(state, store.world);
}
BENCHMARK(BM_GatherPeopleInView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

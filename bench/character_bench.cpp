// The player's third-person controller in a store of 500 colliders: one controller frame while
// walking in an aisle, sliding along a shelf and pushing into a corner, and a whole world frame
// with the controller, its input and the camera rig. Goal: a controller frame well under 50 us,
// with no allocation.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/character/OrbitCameraRig.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

constexpr int kPlayerLayer = 8;
constexpr float kStep = 1.0f / 60.0f;

eng::BoxCollider* Box(Vec3 center, Vec3 size, GameObject* parent = nullptr) {
  auto* g = GameObject::Create("box", parent);
  g->transform().localPosition = center;
  auto* box = g->AddComponent<eng::BoxCollider>();
  box->size = size;
  return box;
}

// A 40 m x 30 m store: floor, four walls, 9 aisles of 11 shelf units (a frame with three racks),
// a counter and products on the first aisle's racks: 499 colliders, 500 with the player's.
void BuildStore() {
  Box({0, -0.1f, 0}, {40, 0.2f, 30});
  Box({0, 2, 15}, {40, 4, 0.2f});
  Box({0, 2, -15}, {40, 4, 0.2f});
  Box({20, 2, 0}, {0.2f, 4, 30});
  Box({-20, 2, 0}, {0.2f, 4, 30});
  for (int aisle = 0; aisle < 9; ++aisle) {
    for (int unit = 0; unit < 11; ++unit) {
      Vec3 at{-16 + 4.0f * static_cast<float>(aisle), 1, -11 + 2.0f * static_cast<float>(unit)};
      GameObject* frame = Box(at, {0.6f, 2, 1.9f})->gameObject();
      for (int rack = 0; rack < 3; ++rack)
        Box({0, -0.5f + 0.5f * static_cast<float>(rack), 0}, {1.2f, 0.05f, 1.9f}, frame);
    }
  }
  Box({-17, 0.5f, 12}, {3, 1, 1});
  for (int i = 0; i < 97; ++i)
    Box({-15.5f, 0.7f, -11.5f + 0.21f * static_cast<float>(i)}, {0.2f, 0.3f, 0.15f});
}

struct Player {
  eng::ThirdPersonController* controller;
  eng::OrbitCameraRig* rig;
};

Player AddPlayer(Vec3 feet) {
  auto* avatar = GameObject::Create("Player");
  avatar->SetLayer(kPlayerLayer);
  avatar->transform().localPosition = feet;
  auto* controller = avatar->AddComponent<eng::ThirdPersonController>();
  auto* input = avatar->AddComponent<eng::ThirdPersonInput>();
  auto* view = GameObject::Create("PlayerCamera");
  input->mainCamera = view->AddComponent<eng::Camera>();
  auto* rig = view->AddComponent<eng::OrbitCameraRig>();
  rig->target = avatar;
  return {controller, rig};
}

template <class Batch>
double AllocationsOf(Batch& batch) {
  long long before = bench::Allocations();
  batch();
  return static_cast<double>(bench::Allocations() - before);
}

struct Situation {
  Vec3 feet;
  Vec2 stick;
};

// 0: walking down an aisle, 1: sliding along a shelf's racks, 2: pushing into a corner of the
// store's walls.
Situation SituationFor(int64_t which) {
  switch (which) {
    case 1:
      return {{-15.1f, 0, 0}, Vec2{-1, 1} * 0.7071f};
    case 2:
      return {{-19.6f, 0, 14.6f}, Vec2{-1, 1} * 0.7071f};
    default:
      return {{-14, 0, -8}, {0, 1}};
  }
}

void BM_ControllerFrame(benchmark::State& state) {
  eng::World world;
  BuildStore();
  Situation s = SituationFor(state.range(0));
  Player player = AddPlayer(s.feet);
  world.Service<eng::Input>().SetStick(s.stick);
  world.Step(kStep);  // sets the frame time and the colliders' poses for the queries
  eng::Transform& avatar = player.controller->transform();
  auto batch = [&] {
    avatar.SetPosition(s.feet);
    player.controller->Update();
    benchmark::DoNotOptimize(avatar.localPosition);
  };
  batch();
  state.counters["allocs_per_frame"] = AllocationsOf(batch);
  for (auto _ : state) batch();
  state.counters["colliders"] = world.Service<eng::PhysicsWorld>().colliderCount();
}
BENCHMARK(BM_ControllerFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("situation")->Unit(benchmark::kMicrosecond);

// A whole frame of a world with the store and the player walking: input, the controller, the
// physics world's refresh of poses, the camera rig's obstacle ray.
void BM_WorldFrameWithPlayer(benchmark::State& state) {
  eng::World world;
  BuildStore();
  Player player = AddPlayer(SituationFor(0).feet);
  world.Service<eng::Input>().SetStick({0.3f, 1});
  world.Run(2, kStep);
  int frames = 0;
  auto batch = [&] {
    // Back to the aisle's start now and then, so it walks the same stretch throughout.
    if (++frames % 240 == 0) player.controller->transform().SetPosition(SituationFor(0).feet);
    world.Step(kStep);
  };
  state.counters["allocs_per_frame"] = AllocationsOf(batch);
  for (auto _ : state) batch();
  benchmark::DoNotOptimize(player.rig->yaw());
}
BENCHMARK(BM_WorldFrameWithPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

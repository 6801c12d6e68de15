// Navigation: building the mesh of a store-sized scene, a path query across it, and a frame of
// a hundred walking agents.
//
// The store: a 40 m x 30 m sales floor and a 18 m x 12 m storage room behind it, outer walls
// with doors, ten shelf rows with aisles 1.7 m wide, goods on the shelves, a counter,
// pillars and supply boxes: a few hundred obstacles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

using eng::NavBox;
using eng::Vec3;

struct Store {
  std::vector<NavBox> floors;
  std::vector<NavBox> obstacles;

  void Box(Vec3 center, Vec3 size, float yaw = 0) {
    obstacles.push_back({center, size * 0.5f, eng::Quat::Euler(0, yaw, 0)});
  }
};

Store MakeStore() {
  Store s;
  s.floors.push_back({{0, -0.05f, 15}, {20, 0.05f, 15}, {}});  // sales floor x -20..20, z 0..30
  s.floors.push_back({{-9, -0.05f, -6}, {9, 0.05f, 6}, {}});   // storage x -18..0, z -12..0
  s.Box({-12.5f, 1.5f, 30}, {15, 3, 0.3f});  // front wall, 2 m doors at x = -4 and 4
  s.Box({0, 1.5f, 30}, {6, 3, 0.3f});
  s.Box({12.5f, 1.5f, 30}, {15, 3, 0.3f});
  s.Box({-15.4f, 1.5f, 0}, {9.2f, 3, 0.3f});  // back wall, 1.6 m storage door at x = -10
  s.Box({5.4f, 1.5f, 0}, {29.2f, 3, 0.3f});
  s.Box({-20, 1.5f, 15}, {0.3f, 3, 30});
  s.Box({20, 1.5f, 15}, {0.3f, 3, 30});
  s.Box({-18, 1.5f, -6}, {0.3f, 3, 12});
  s.Box({0, 1.5f, -6}, {0.3f, 3, 12});
  s.Box({-9, 1.5f, -12}, {18, 3, 0.3f});
  for (int row = 0; row < 10; ++row) {  // shelf rows along Z, 1.6 m deep, aisles of 1.7 m
    float x = -16 + static_cast<float>(row) * 3.3f;
    for (int rack = 0; rack < 14; ++rack) {
      float z = 6.5f + static_cast<float>(rack);
      s.Box({x, 0.9f, z}, {1.6f, 1.8f, 1});
      s.Box({x - 0.4f, 1.1f, z}, {0.6f, 0.3f, 0.8f});  // goods on the shelves
      s.Box({x + 0.4f, 1.4f, z}, {0.6f, 0.3f, 0.8f});
    }
  }
  s.Box({10, 0.5f, 24}, {3, 1, 1});  // the counter and its seat
  s.Box({11.2f, 0.5f, 25.2f}, {0.6f, 1, 0.6f});
  for (int i = 0; i < 12; ++i)
    s.Box({-18 + static_cast<float>(i) * 3.3f, 1.5f, 3}, {0.4f, 3, 0.4f});  // pillars
  for (int i = 0; i < 40; ++i)  // supply boxes in the storage room, a little turned
    s.Box({-16 + static_cast<float>(i % 8) * 2.0f, 0.3f, -10.5f + static_cast<float>(i / 8) * 2.2f},
          {0.6f, 0.6f, 0.6f}, static_cast<float>(i * 17 % 45));
  return s;
}

const eng::NavMeshBuildSettings kSettings{};

void BM_BuildStoreMesh(benchmark::State& state) {
  Store store = MakeStore();
  eng::World world;
  auto& nav = world.Service<eng::NavMesh>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build(kSettings, store.floors, store.obstacles));
  state.counters["obstacles"] = static_cast<double>(store.obstacles.size());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_BuildStoreMesh)->Unit(benchmark::kMillisecond);

// From the storage room to the front of the store, along an aisle, and across the aisles.
const std::pair<Vec3, Vec3> kCrossings[] = {
    {{-15, 0, -9.4f}, {15, 0, 28}}, {{-3, 0, -2.8f}, {-18, 0, 28}}, {{-17, 0, 5}, {18, 0, 22}},
    {{-14.35f, 0, 4}, {-14.35f, 0, 22}}, {{18, 0, 2}, {-17, 0, -11}}, {{0, 0, 28}, {-9, 0, -7.2f}},
};

void BM_PathAcrossStore(benchmark::State& state) {
  Store store = MakeStore();
  eng::World world;
  auto& nav = world.Service<eng::NavMesh>();
  nav.Build(kSettings, store.floors, store.obstacles);
  eng::NavMeshPath path;
  size_t i = 0;
  int complete = 0, queries = 0;
  for (auto _ : state) {
    const auto& [from, to] = kCrossings[i++ % std::size(kCrossings)];
    nav.CalculatePath(from, to, path);
    complete += path.status == eng::NavMeshPathStatus::PathComplete;
    ++queries;
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["complete"] = static_cast<double>(complete) / queries;
}
BENCHMARK(BM_PathAcrossStore)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Sends its agent to another spot on the sales floor each time it gets there.
struct Wanderer : eng::Component {
  eng::NavMeshAgent* agent = nullptr;
  void Update() override {
    if (agent->pathPending() || agent->hasPath()) return;
    auto& r = world().random();
    agent->SetDestination({r.Range(-18.0f, 18.0f), 0, r.Range(1.0f, 28.0f)});
  }
};

void BM_HundredAgentsOneFrame(benchmark::State& state) {
  Store store = MakeStore();
  eng::World world;
  world.Service<eng::NavMesh>().Build(kSettings, store.floors, store.obstacles);
  for (int i = 0; i < 100; ++i) {
    auto* g = eng::GameObject::Create("Shopper");
    // In the aisles and along the front.
    g->transform().localPosition = {-14.35f + static_cast<float>(i % 10) * 3.3f, 0,
                                    2 + static_cast<float>(i / 10) * 2.5f};
    auto* agent = g->AddComponent<eng::NavMeshAgent>();
    agent->speed = 1.75f;
    agent->radius = 0.35f;
    g->AddComponent<Wanderer>()->agent = agent;
  }
  world.Run(120);  // everyone under way
  for (auto _ : state) world.Step(1.0f / 60.0f);
  int walking = 0;
  for (auto* a : world.FindObjectsOfType<eng::NavMeshAgent>()) walking += a->velocity().Length() > 0.1f;
  state.counters["walking"] = walking;
}
BENCHMARK(BM_HundredAgentsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Physics queries in a store-like layout of 500 colliders: shelf units with their racks, walls,
// counters, products, triggers and walking characters. Goal: 1,000 ray casts within 1 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using eng::BoxCollider;
using eng::GameObject;
using eng::LayerMask;
using eng::Vec3;

constexpr int kPlayerLayer = 8;
constexpr int kInteractableLayer = 9;
constexpr int kCharacterLayer = 10;

// 1 floor + 4 walls + 80 shelf units of 5 boxes + 2 counters + 48 products + 24 triggers
// + 20 characters + 1 player = 500 colliders.
class Store {
 public:
  Store() {
    Box("floor", {0, -0.1f, 0}, {40, 0.2f, 30});
    Box("wall", {0, 2, 15}, {40, 4, 0.2f});
    Box("wall", {0, 2, -15}, {40, 4, 0.2f});
    Box("wall", {20, 2, 0}, {0.2f, 4, 30});
    Box("wall", {-20, 2, 0}, {0.2f, 4, 30});
    for (int row = 0; row < 10; ++row)
      for (int unit = 0; unit < 8; ++unit)
        ShelfUnit({-16 + 3.5f * static_cast<float>(row), 0, -10 + 2.2f * static_cast<float>(unit)});
    Box("counter", {-17, 0.5f, 12}, {3, 1, 1})->gameObject()->SetLayer(kInteractableLayer);
    Box("counter", {-17, 0.5f, 9}, {3, 1, 1})->gameObject()->SetLayer(kInteractableLayer);
    for (int i = 0; i < 48; ++i) {
      auto* product =
          Box("product",
              {-16 + 0.5f * static_cast<float>(i % 24), 1.3f, -10.4f + 2.2f * static_cast<float>(i / 24)},
              {0.2f, 0.3f, 0.2f});
      product->gameObject()->SetLayer(kInteractableLayer);
    }
    for (int i = 0; i < 24; ++i) {
      auto* trigger = Add<eng::SphereCollider>("trigger", {-18 + 1.5f * static_cast<float>(i), 1, 13});
      trigger->radius = 1.5f;
      trigger->isTrigger = true;
      trigger->gameObject()->SetLayer(kInteractableLayer);
    }
    for (int i = 0; i < 20; ++i) {
      auto* customer = Add<eng::CapsuleCollider>(
          "customer", {-15 + 1.7f * static_cast<float>(i), 0.9f, -12 + 0.9f * static_cast<float>(i)});
      customer->radius = 0.3f;
      customer->height = 1.8f;
      customer->gameObject()->SetLayer(kCharacterLayer);
      characters_.push_back(customer->gameObject());
    }
    Add<eng::CapsuleCollider>("player", {0, 0.9f, 13})->gameObject()->SetLayer(kPlayerLayer);
  }

  // Rays from eye height at random places, looking around and somewhat down, as a view ray does.
  std::vector<eng::Ray> Rays(int count) const {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-19, 19), z(-14, 14), yaw(0, 360), pitch(-35, 10);
    std::vector<eng::Ray> rays;
    for (int i = 0; i < count; ++i) {
      Vec3 direction = eng::Quat::Euler(pitch(random), yaw(random), 0) * Vec3::Forward();
      rays.push_back({{x(random), 1.6f, z(random)}, direction});
    }
    return rays;
  }

  void MoveCharacters(float step) {
    for (GameObject* g : characters_) g->transform().localPosition.x += step;
  }

 private:
  template <class T>
  T* Add(const char* name, Vec3 position) {
    auto* g = GameObject::Create(name);
    g->transform().localPosition = position;
    return g->AddComponent<T>();
  }

  BoxCollider* Box(const char* name, Vec3 position, Vec3 size) {
    auto* box = Add<BoxCollider>(name, position);
    box->size = size;
    return box;
  }

  // A frame with four racks as children, the way a shelf prefab is built.
  void ShelfUnit(Vec3 position) {
    auto* frame = Box("shelf", position + Vec3{0, 1, 0}, {0.6f, 2, 2});
    for (int rack = 0; rack < 4; ++rack) {
      auto* g = GameObject::Create("rack", frame->gameObject());
      g->transform().localPosition = {0, -0.8f + 0.5f * static_cast<float>(rack), 0};
      g->AddComponent<BoxCollider>()->size = {1.4f, 0.05f, 1};
    }
  }

  std::vector<GameObject*> characters_;
};

// What the view ray sees: everything but the player.
constexpr LayerMask kViewMask(~(1u << kPlayerLayer));

// Heap allocations made by one run of `batch`.
template <class Batch>
double AllocationsOf(Batch& batch) {
  long long before = bench::Allocations();
  batch();
  return static_cast<double>(bench::Allocations() - before);
}

void BM_Raycast1000Against500Colliders(benchmark::State& state) {
  eng::World world;
  Store store;
  auto& physics = world.Service<eng::PhysicsWorld>();
  std::vector<eng::Ray> rays = store.Rays(1000);
  physics.SyncTransforms();  // the frame's refresh, measured on its own below
  int hits = 0;
  auto batch = [&] {
    hits = 0;
    eng::RaycastHit hit;
    for (const eng::Ray& ray : rays) hits += physics.Raycast(ray, 20, kViewMask, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  };
  state.counters["allocs_per_1000"] = AllocationsOf(batch);
  for (auto _ : state) batch();
  state.counters["colliders"] = physics.colliderCount();
  state.counters["hits_of_1000"] = hits;
}
BENCHMARK(BM_Raycast1000Against500Colliders)->Unit(benchmark::kMicrosecond);

// Spheres of radius 2 at eye height looking for characters, as area triggers do.
void BM_OverlapSphere1000(benchmark::State& state) {
  eng::World world;
  Store store;
  auto& physics = world.Service<eng::PhysicsWorld>();
  std::vector<eng::Ray> centres = store.Rays(1000);
  std::vector<eng::Collider*> found;
  found.reserve(64);
  physics.SyncTransforms();
  size_t total = 0;
  auto batch = [&] {
    total = 0;
    for (const eng::Ray& c : centres) {
      physics.OverlapSphere(c.origin, 2, LayerMask::Only(kCharacterLayer) | LayerMask::Only(kPlayerLayer),
                            found);
      total += found.size();
    }
    benchmark::DoNotOptimize(total);
  };
  state.counters["allocs_per_1000"] = AllocationsOf(batch);
  for (auto _ : state) batch();
  state.counters["found_of_1000"] = static_cast<double>(total);
}
BENCHMARK(BM_OverlapSphere1000)->Unit(benchmark::kMicrosecond);

// The once-a-frame refresh of world poses: nothing moved (tree kept) or the characters walked
// (tree rebuilt).
void BM_FrameRefresh(benchmark::State& state) {
  const bool charactersMove = state.range(0) != 0;
  eng::World world;
  Store store;
  auto& physics = world.Service<eng::PhysicsWorld>();
  physics.SyncTransforms();
  float step = 0.01f;
  auto batch = [&] {
    if (charactersMove) {
      store.MoveCharacters(step);
      step = -step;
    }
    physics.SyncTransforms();
  };
  state.counters["allocs_per_refresh"] = AllocationsOf(batch);
  for (auto _ : state) batch();
}
BENCHMARK(BM_FrameRefresh)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// What the stocked shelves of the gameplay scene cost the renderer on the CPU each frame, at
// 1280 x 720: gathering the shapes and placing them as one mesh, seen down an aisle from eye
// height (models up close, blocks far down the aisle) and from the scene's opening view over the
// store (the rows as blocks). The OpenGL side is measured by the program's --measure mode.
#include <benchmark/benchmark.h>

#include "GameplayScene.h"
#include "GatherAndPlace.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace {

struct Gameplay {
  eng::World world;
  bool loaded = false;

  explicit Gameplay(bool inTheAisle) {
    eng::Screen::SetSize(1280, 720);
    loaded = bench::LoadGameplayScene(world);
    if (loaded && inTheAisle) {
      eng::GameObject* eye = eng::GameObject::Create("AisleEye");
      eye->transform().localPosition = {-8.5f, 1.7f, 8};
      eye->transform().localRotation = eng::Quat::Euler(12, 10, 0);
      auto* camera = eye->AddComponent<eng::Camera>();
      camera->depth = 100;
      camera->fieldOfView = 50;
    }
    world.Run(2);
  }
};

void GatherAndPlace(benchmark::State& state, bool inTheAisle) {
  Gameplay scene(inTheAisle);
  if (!scene.loaded) return state.SkipWithError("2-MainGamePlay did not load");
  bench::GatherAndPlace(state, scene.world);
}

void BM_StockedAisle(benchmark::State& state) { GatherAndPlace(state, true); }
BENCHMARK(BM_StockedAisle);

void BM_StockedStoreOverview(benchmark::State& state) { GatherAndPlace(state, false); }
BENCHMARK(BM_StockedStoreOverview);

}  // namespace

BENCHMARK_MAIN();

// What the renderer does on the CPU each frame for a store-sized scene (assets/scenes/RenderTest:
// about 330 shapes, six figures, a HUD and two world-space canvases, seen at 1280 x 720): gathering
// the shapes into instances, placing them as one mesh, and the UI into quads; and the start-up
// cost of drawing the sprites and baking the fonts. The OpenGL side is measured by the program's
// --measure mode.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Registration.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSceneSource.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/SceneMesh.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace {

struct StoreScene {
  eng::World world;
  bool loaded = false;

  StoreScene() {
    app::RegisterAllTypes();
    eng::data::Assets::SetRoot(SM_ASSETS_DIR);
    world.scenes().SetDeterministic(true);
    eng::data::InstallSceneSource(world);
    eng::Screen::SetSize(1280, 720);
    loaded = world.scenes().LoadSceneNow("RenderTest");
    world.Run(2);
  }
};

void BM_GatherStoreScene(benchmark::State& state) {
  StoreScene scene;
  if (!scene.loaded) return state.SkipWithError("RenderTest did not load");
  eng::SceneFrame frame;
  for (auto _ : state) {
    eng::GatherScene(scene.world, frame);
    benchmark::DoNotOptimize(frame.shapeCount());
  }
  state.counters["shapes"] = static_cast<double>(frame.shapeCount());
}
BENCHMARK(BM_GatherStoreScene);

// The gathered shapes placed in the world as one mesh, facing triangles only.
void BM_BuildStoreMesh(benchmark::State& state) {
  StoreScene scene;
  if (!scene.loaded) return state.SkipWithError("RenderTest did not load");
  eng::SceneFrame frame;
  eng::GatherScene(scene.world, frame);
  eng::SceneMesh mesh;
  for (auto _ : state) {
    eng::BuildSceneMesh(frame, mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["triangles"] = static_cast<double>(mesh.indices.size() / 3);
}
BENCHMARK(BM_BuildStoreMesh);

// A whole frame of the store's game logic and gathering, as the window runs it (without OpenGL).
void BM_StoreFrameWithoutDrawing(benchmark::State& state) {
  StoreScene scene;
  if (!scene.loaded) return state.SkipWithError("RenderTest did not load");
  eng::SceneFrame frame;
  eng::SceneMesh mesh;
  for (auto _ : state) {
    scene.world.Step(1.0f / 60.0f);
    eng::GatherScene(scene.world, frame);
    eng::BuildSceneMesh(frame, mesh);
  }
}
BENCHMARK(BM_StoreFrameWithoutDrawing);

void BM_GatherStoreUi(benchmark::State& state) {
  std::string error;
  std::unique_ptr<eng::UiAtlas> atlas = eng::MakeUiAtlas(error);
  if (!atlas) return state.SkipWithError(error.c_str());
  StoreScene scene;
  if (!scene.loaded) return state.SkipWithError("RenderTest did not load");
  scene.world.Service<eng::UiSystem>().SetTextMetrics(atlas->fonts());
  eng::UiBatcher batcher(*atlas);
  eng::UiDrawList screen, inWorld;
  for (auto _ : state) {
    batcher.GatherScreen(scene.world, screen);
    batcher.GatherWorld(scene.world, {2, 5.5f, 28}, inWorld);
    benchmark::DoNotOptimize(screen.vertices.data());
  }
  state.counters["quads"] = static_cast<double>(screen.quadCount() + inWorld.quadCount());
}
BENCHMARK(BM_GatherStoreUi);

void BM_MakeUiAtlas(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    auto atlas = eng::MakeUiAtlas(error);
    if (!atlas) return state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(atlas->pixels().data());
  }
}
BENCHMARK(BM_MakeUiAtlas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

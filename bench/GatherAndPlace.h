// What the renderer does on the CPU for each frame of a world, as the window does it: gathering
// the shapes and placing them as one mesh. Reports the shapes drawn and the triangles the
// window's software renderer then sets up.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/SceneMesh.h"

namespace bench {

inline void GatherAndPlace(benchmark::State& state, eng::World& world) {
  eng::SceneFrame frame;
  eng::SceneMesh mesh;
  for (auto _ : state) {
    eng::GatherScene(world, frame);
    eng::BuildSceneMesh(frame, mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  state.counters["shapes"] = static_cast<double>(frame.shapeCount());
  state.counters["triangles"] = static_cast<double>(mesh.indices.size() / 3);
}

}  // namespace bench

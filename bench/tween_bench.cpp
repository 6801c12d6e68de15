// Tweens: one frame of many running tweens, and the heap allocations such a frame makes (none
// are expected: tweens live in a pool and advancing them only writes values).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

namespace tween = eng::tween;

// `count` objects, each moving back and forth without end, advanced one frame per iteration.
template <class MakeTween>
void RunFrames(benchmark::State& state, MakeTween make) {
  const int count = static_cast<int>(state.range(0));
  auto world = std::make_unique<eng::World>();
  for (int i = 0; i < count; ++i) {
    eng::Transform& t = eng::GameObject::Create("mover")->transform();
    t.localPosition = {static_cast<float>(i % 100), 0, static_cast<float>(i / 100)};
    make(t, i).SetLoops(-1, tween::LoopType::Yoyo);
  }
  world->Run(3);  // first advance, pools warmed
  const long long before = bench::Allocations();
  for (auto _ : state) world->Step(1.0f / 60.0f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.counters["tweens"] = static_cast<double>(tween::Manager().Count());
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameOfWorldMoves(benchmark::State& state) {
  RunFrames(state, [](eng::Transform& t, int i) {
    return tween::Move(t, t.localPosition + eng::Vec3{0, 5, 0}, 0.5f + 0.001f * static_cast<float>(i % 500));
  });
}
BENCHMARK(BM_FrameOfWorldMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameOfLocalRotations(benchmark::State& state) {
  RunFrames(state,
            [](eng::Transform& t, int) { return tween::LocalRotate(t, eng::Quat::Euler(0, 170, 0), 1.0f); });
}
BENCHMARK(BM_FrameOfLocalRotations)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sequences of two moves and a callback each, restarting without end.
void BM_FrameOfSequences(benchmark::State& state) {
  RunFrames(state, [](eng::Transform& t, int) {
    return tween::NewSequence()
        .Append(tween::LocalMoveY(t, 1, 0.3f))
        .Append(tween::LocalMoveX(t, 2, 0.2f))
        .AppendCallback([] {});
  });
}
BENCHMARK(BM_FrameOfSequences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

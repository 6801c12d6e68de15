// Engine core: resuming routines, creating and tearing down objects.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/World.h"

namespace {

struct Ticker : eng::Component {
  long long ticks = 0;
  eng::Routine Loop() {
    for (;;) {
      co_await eng::NextFrame{};
      ++ticks;
    }
  }
};

struct Empty : eng::Component {};
struct AlsoEmpty : eng::Component {};

// Time per resumed routine: one frame advances all of them once.
void BM_ResumeRoutineNextFrame(benchmark::State& state) {
  const int routines = static_cast<int>(state.range(0));
  eng::World world;
  auto* g = eng::GameObject::Create("tickers");
  auto* t = g->AddComponent<Ticker>();
  for (int i = 0; i < routines; ++i) t->StartCoroutine(t->Loop());
  world.Run(3);  // settle
  long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    world.routines().ResumeDue(world.time().frameCount() + 1 + frames, 0, 0);
    ++frames;
  }
  // The clocks above are advanced by hand so only the resumes are measured; one full frame too:
  world.Run(1);
  state.SetItemsProcessed(state.iterations() * routines);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations() * routines),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / (frames + 1);
  benchmark::DoNotOptimize(t->ticks);
}
BENCHMARK(BM_ResumeRoutineNextFrame)->Arg(1000)->Arg(10000);

// A whole frame of a world whose only work is 1,000 routines waiting for the next frame.
void BM_FrameWithRoutines(benchmark::State& state) {
  eng::World world;
  auto* t = eng::GameObject::Create("tickers")->AddComponent<Ticker>();
  for (int i = 0; i < 1000; ++i) t->StartCoroutine(t->Loop());
  world.Run(3);
  long long before = bench::Allocations();
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithRoutines);

void BM_Create10000ObjectsWithTwoComponents(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<eng::World>();
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) {
      auto* g = eng::GameObject::Create("object");
      g->AddComponent<Empty>();
      g->AddComponent<AlsoEmpty>();
    }
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetLabel("10,000 objects");
}
BENCHMARK(BM_Create10000ObjectsWithTwoComponents)->Unit(benchmark::kMillisecond);

// Tearing down a scene of many sibling roots: each detach finds its object's place at once, so
// the time per root stays flat from 80,000 to 320,000 roots.
void BM_TearDownSiblingRoots(benchmark::State& state) {
  const int roots = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<eng::World>();
    for (int i = 0; i < roots; ++i) eng::GameObject::Create("root")->AddComponent<Empty>();
    state.ResumeTiming();
    world.reset();
  }
  state.counters["ns_per_root"] = benchmark::Counter(static_cast<double>(state.iterations() * roots),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TearDownSiblingRoots)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

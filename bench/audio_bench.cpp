// Audio: synthesizing the game's clip set at start-up, and mixing playing voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ShopClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

// The whole set, as start-up makes it (the recipes run side by side).
void BM_SynthesizeShopClips(benchmark::State& state) {
  for (auto _ : state) {
    auto clips = eng::SynthesizeShopClips();
    benchmark::DoNotOptimize(clips.data());
  }
}
BENCHMARK(BM_SynthesizeShopClips)->Unit(benchmark::kMillisecond)->UseRealTime();

// One device block of 512 stereo frames with `voices` looping sources playing.
void BM_MixBlock(benchmark::State& state) {
  eng::World world;
  auto& mixer = world.Service<eng::AudioMixer>();
  const auto& clips = eng::ShopClips();
  for (int i = 0; i < state.range(0); ++i)
    mixer.Start(clips[static_cast<size_t>(i) % clips.size()], {.gain = 0.2f, .pitch = 1.0f, .loop = true});
  std::vector<float> block(512 * 2);
  long long before = bench::Allocations();
  for (auto _ : state) {
    mixer.Mix(block.data(), 512);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["allocs_per_mix"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixBlock)->Arg(4)->Arg(16)->Arg(64);

// A headless frame with 16 playing sources: the null device advances them without mixing.
void BM_HeadlessFrameWithSources(benchmark::State& state) {
  eng::World world;
  for (int i = 0; i < 16; ++i) {
    auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    source->clip = eng::ShopClips()[static_cast<size_t>(i) % eng::ShopClips().size()];
    source->loop = true;
    source->Play();
  }
  world.Run(2);
  long long before = bench::Allocations();
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessFrameWithSources);

}  // namespace

BENCHMARK_MAIN();

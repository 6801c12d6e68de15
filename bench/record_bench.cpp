// What recording a session costs a headless frame: the recorder's own work per frame (a pointer
// moving every frame, so a frame line each frame, and a checkpoint digest every 60 frames) next
// to a frame of the real gameplay scene. The recorder's work is timed in an empty world, where
// nothing else moves the figure, and the digest on the gameplay scene. Goal: under 1 % of the
// frame ("recording_cost_percent"). Each figure is the fastest of the runs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "GameplayScene.h"
#include "app/replay/SessionRecorder.h"
#include "app/replay/StateDigest.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrames = 60000;
constexpr int kFramesPerCheckpoint = 60;

// Wall-clock nanoseconds per frame of `frames` frames of `world`, the pointer moving each frame.
double FrameNanoseconds(eng::World& world, eng::ScriptedInput& pointer, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    pointer.MoveTo({100.0f + static_cast<float>(i % 800), 200});
    world.Step(kStep);
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / frames;
}

eng::ScriptedInput& Pointer(eng::World& world) {
  return world.Service<eng::Input>().AddSource<eng::ScriptedInput>(eng::ScriptedInput::Device::Mouse);
}

// The frame in an empty world (one world at a time), with the recorder or without.
double EmptyFrameNanoseconds(const char* recordTo) {
  eng::World world;
  eng::ScriptedInput& pointer = Pointer(world);
  app::replay::StateDigest().Digest(world);  // makes the services it reads, in both worlds
  std::unique_ptr<app::replay::SessionRecorder> recorder;
  if (recordTo) {
    app::replay::SessionWriter writer;
    std::string error;
    writer.Open(recordTo, {}, error);
    recorder = std::make_unique<app::replay::SessionRecorder>(world, std::move(writer));
  }
  const double nanoseconds = FrameNanoseconds(world, pointer, kFrames);
  if (recorder) recorder->Finish();
  return nanoseconds;
}

// A gameplay frame, and one digest of its state.
std::pair<double, double> GameplayNanoseconds() {
  eng::World world;
  if (!bench::LoadGameplayScene(world)) return {0, 0};
  eng::ScriptedInput& pointer = Pointer(world);
  world.Run(60, kStep);  // the scene settles
  const double frame = FrameNanoseconds(world, pointer, kFramesPerCheckpoint * 10);
  app::replay::StateDigest digest;
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(digest.Digest(world));
  return {frame, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count()};
}

void BM_RecordingCost(benchmark::State& state) {
  char path[] = "/tmp/record_bench_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) state.SkipWithError("no temporary file");
  ::close(fd);
  // The fastest of the runs: on a shared machine the others measure what else runs.
  double frame = 1e18, digest = 1e18, with = 1e18, without = 1e18;
  for (auto _ : state) {
    const auto [gameplay, digestOnce] = GameplayNanoseconds();
    frame = std::min(frame, gameplay);
    digest = std::min(digest, digestOnce);
    without = std::min(without, EmptyFrameNanoseconds(nullptr));
    with = std::min(with, EmptyFrameNanoseconds(path));
  }
  ::unlink(path);
  const double recording = with - without + digest / kFramesPerCheckpoint;
  state.counters["frame_us"] = frame / 1e3;
  state.counters["recording_us_per_frame"] = recording / 1e3;
  state.counters["recording_cost_percent"] = recording / frame * 100;
}
BENCHMARK(BM_RecordingCost)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

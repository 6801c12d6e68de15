// What recording a session costs a headless frame of the real gameplay scene, the pointer moving
// every frame (so a frame line each frame) and a checkpoint digest every second: the processor
// time spent in the recorder's own calls next to the whole frame's. Goal: under 1 % of the frame
// ("recording_cost_percent").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "GameplayScene.h"
#include "app/replay/SessionRecorder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrames = 600;  // ten seconds: ten checkpoints

// The steady clock: reading it costs some nanoseconds (a thread's processor clock costs a system
// call, which would be most of what is measured).
double Nanoseconds() {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The recorder, timing its own calls.
class TimedRecorder : public app::replay::SessionRecorder {
 public:
  using SessionRecorder::SessionRecorder;
  void OnFrameEvents(const std::vector<eng::InputEvent>& events) override {
    const double start = Nanoseconds();
    SessionRecorder::OnFrameEvents(events);
    spent += Nanoseconds() - start;
  }
  void OnFrameEnd() override {
    const double start = Nanoseconds();
    SessionRecorder::OnFrameEnd();
    spent += Nanoseconds() - start;
  }
  double spent = 0;
};

void BM_RecordingCost(benchmark::State& state) {
  eng::World world;
  if (!bench::LoadGameplayScene(world)) state.SkipWithError("the gameplay scene did not load");
  auto& pointer = world.Service<eng::Input>().AddSource<eng::ScriptedInput>(eng::ScriptedInput::Device::Mouse);
  world.Run(60, kStep);  // the scene settles
  char path[] = "/tmp/record_bench_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) state.SkipWithError("no temporary file");
  ::close(fd);
  app::replay::SessionWriter writer;
  std::string error;
  writer.Open(path, {}, error);
  TimedRecorder recorder(world, std::move(writer));
  // The quietest ten seconds of the runs: on a shared machine the others count the time other
  // programs held the processor.
  double total = 1e18, spent = 1e18;
  for (auto _ : state) {
    const double start = Nanoseconds();
    const double spentBefore = recorder.spent;
    for (int i = 0; i < kFrames; ++i) {
      pointer.MoveTo({100.0f + static_cast<float>(i % 800), 200});
      world.Step(kStep);
    }
    total = std::min(total, Nanoseconds() - start);
    spent = std::min(spent, recorder.spent - spentBefore);
  }
  recorder.Finish();
  ::unlink(path);
  state.counters["frame_us"] = total / kFrames / 1e3;
  state.counters["recording_us_per_frame"] = spent / kFrames / 1e3;
  state.counters["recording_cost_percent"] = spent / total * 100;
}
BENCHMARK(BM_RecordingCost)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

// What recording a session costs the game's thread in a headless frame of the real gameplay
// scene, the pointer moving every frame (so a frame line each frame) and a checkpoint digest
// every second: the time spent in the recorder's own calls (taking the frame's input events,
// and at the frame's end the change checks, the hand-over or writing of the line, the digest)
// next to the whole frame's. Goal: under 1 % of the frame ("recording_cost_percent").
// "clock_us_per_frame" is what reading the clock around those calls costs, measured apart and
// taken off; "other_threads_us_per_frame" is the processor time every other thread of the
// program (the recording's writer among them) spent per frame; "recorder_allocations_per_frame"
// counts the heap allocations made while the recorder's calls ran.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "AllocationCounter.h"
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

double ProcessorNanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The processor time of every thread but this one, both clocks read in the same order each time.
double OtherThreadsNanoseconds() {
  const double own = ProcessorNanoseconds(CLOCK_THREAD_CPUTIME_ID);
  return ProcessorNanoseconds(CLOCK_PROCESS_CPUTIME_ID) - own;
}

// What one timed call adds by reading the clock twice around nothing.
double ClockPairNanoseconds() {
  constexpr int kPairs = 200000;
  double spent = 0;
  for (int i = 0; i < kPairs; ++i) {
    const double start = Nanoseconds();
    spent += Nanoseconds() - start;
  }
  return spent / kPairs;
}

// The recorder, timing its own calls and counting what they allocate.
class TimedRecorder : public app::replay::SessionRecorder {
 public:
  using SessionRecorder::SessionRecorder;
  void OnFrameEvents(const std::vector<eng::InputEvent>& events) override {
    Timed([&] { SessionRecorder::OnFrameEvents(events); });
  }
  void OnFrameEnd() override {
    Timed([&] { SessionRecorder::OnFrameEnd(); });
  }
  double spent = 0;
  long long calls = 0, allocations = 0;

 private:
  template <class Call>
  void Timed(Call call) {
    const long long allocationsBefore = bench::Allocations();
    const double start = Nanoseconds();
    call();
    spent += Nanoseconds() - start;
    allocations += bench::Allocations() - allocationsBefore;
    ++calls;
  }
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
  const double clockPair = ClockPairNanoseconds();
  // The quietest ten seconds of the runs: on a shared machine the others count the time other
  // programs held the processor. Processor time and allocations are summed over all runs.
  double total = 1e18, spent = 1e18, others = 0;
  const long long allocationsBefore = recorder.allocations;
  for (auto _ : state) {
    const double othersBefore = OtherThreadsNanoseconds();
    const double start = Nanoseconds();
    const double spentBefore = recorder.spent;
    const long long callsBefore = recorder.calls;
    for (int i = 0; i < kFrames; ++i) {
      pointer.MoveTo({100.0f + static_cast<float>(i % 800), 200});
      world.Step(kStep);
    }
    total = std::min(total, Nanoseconds() - start);
    spent = std::min(spent, recorder.spent - spentBefore - clockPair * static_cast<double>(recorder.calls - callsBefore));
    others += OtherThreadsNanoseconds() - othersBefore;
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["recorder_allocations_per_frame"] = static_cast<double>(recorder.allocations - allocationsBefore) / frames;
  recorder.Finish();
  ::unlink(path);
  state.counters["frame_us"] = total / kFrames / 1e3;
  state.counters["recording_us_per_frame"] = spent / kFrames / 1e3;
  state.counters["recording_cost_percent"] = spent / total * 100;
  state.counters["clock_us_per_frame"] = clockPair * 2 / 1e3;
  state.counters["other_threads_us_per_frame"] = others / frames / 1e3;
}
BENCHMARK(BM_RecordingCost)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

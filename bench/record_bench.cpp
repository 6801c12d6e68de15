// What recording a session costs the game's thread in a headless frame of the real gameplay
// scene, the pointer moving every frame (so a frame line each frame) and a checkpoint digest
// every second: the time spent in the recorder's own calls (taking the frame's input events,
// and at the frame's end the change checks, the hand-over or writing of the line, the digest)
// next to the whole frame's. Goal: under 1 % of the frame ("recording_cost_percent").
// "clock_us_per_frame" is what reading the clock around those calls costs, measured apart and
// taken off (so a cost near nothing may come out a little below zero); "other_threads_us_per_frame" is the processor time every other thread of the
// program (the recording's writer among them) spent per frame; "recorder_allocations_per_frame"
// counts the heap allocations the recorder's calls made.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#if defined(__x86_64__)
#include <x86intrin.h>
#endif

#include "AllocationCounter.h"
#include "GameplayScene.h"
#include "app/replay/SessionRecorder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrames = 600;  // ten seconds: ten checkpoints

double Nanoseconds() {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The recorder's calls are timed by the processor's cycle counter, which costs a few nanoseconds
// to read (the steady clock costs some 30, as much as the calls themselves); counts are turned
// into time at the rate measured over the whole run.
double Ticks() {
#if defined(__x86_64__)
  return static_cast<double>(__rdtsc());
#else
  return Nanoseconds();
#endif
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

// What one timed call adds by reading the counter twice around nothing: the quietest of many
// short runs, as a run the machine took away would make it seem dearer.
double CounterPairTicks() {
  constexpr int kRuns = 1000, kPairs = 200;
  double quietest = 1e18;
  for (int run = 0; run < kRuns; ++run) {
    double spent = 0;
    for (int i = 0; i < kPairs; ++i) {
      const double start = Ticks();
      spent += Ticks() - start;
    }
    quietest = std::min(quietest, spent / kPairs);
  }
  return quietest;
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
    const long long allocationsBefore = bench::ThreadAllocations();
    const double start = Ticks();
    call();
    spent += Ticks() - start;
    allocations += bench::ThreadAllocations() - allocationsBefore;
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
  const double counterPair = CounterPairTicks();
  // The quietest ten seconds of the runs: on a shared machine the others count the time other
  // programs held the processor. Processor time and allocations are summed over all runs.
  double total = 1e18, spent = 1e18, others = 0, nanosecondsPerTick = 1;
  const long long allocationsBefore = recorder.allocations;
  for (auto _ : state) {
    const double othersBefore = OtherThreadsNanoseconds();
    const double start = Nanoseconds(), startTicks = Ticks();
    const double spentBefore = recorder.spent;
    const long long callsBefore = recorder.calls;
    for (int i = 0; i < kFrames; ++i) {
      pointer.MoveTo({100.0f + static_cast<float>(i % 800), 200});
      world.Step(kStep);
    }
    const double elapsed = Nanoseconds() - start;
    nanosecondsPerTick = elapsed / (Ticks() - startTicks);
    total = std::min(total, elapsed);
    spent = std::min(spent, (recorder.spent - spentBefore - counterPair * static_cast<double>(recorder.calls - callsBefore)) *
                                nanosecondsPerTick);
    others += OtherThreadsNanoseconds() - othersBefore;
  }
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["recorder_allocations_per_frame"] = static_cast<double>(recorder.allocations - allocationsBefore) / frames;
  recorder.Finish();
  ::unlink(path);
  state.counters["frame_us"] = total / kFrames / 1e3;
  state.counters["recording_us_per_frame"] = spent / kFrames / 1e3;
  state.counters["recording_cost_percent"] = spent / total * 100;
  state.counters["clock_us_per_frame"] = counterPair * nanosecondsPerTick * 2 / 1e3;
  state.counters["other_threads_us_per_frame"] = others / frames / 1e3;
}
BENCHMARK(BM_RecordingCost)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

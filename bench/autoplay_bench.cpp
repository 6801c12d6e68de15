// The autoplay bot playing Level 2 headless, the whole program in process: from the gameplay
// scene to the next level. Reports game seconds per wall-clock second (the program's own figure,
// from its start to the end of the run); the benchmark's time is the whole program's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Program.h"
#include "engine/core/Log.h"

namespace {

// The figure in "Autoplay: N game seconds per second", or 0.
double GameSecondsPerSecond(const eng::CaptureLogSink& log) {
  constexpr std::string_view kLine = "Autoplay: ";
  for (const auto& e : log.Entries())
    if (e.message.starts_with(kLine) && e.message.ends_with(" game seconds per second"))
      return std::atof(e.message.c_str() + kLine.size());
  return 0;
}

// The program's terminal output is dropped while it runs.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(null);
  }
  ~QuietStderr() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

void BM_AutoplayLevel2(benchmark::State& state) {
  double rate = 0;
  int runs = 0, failures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    char dir[] = "/tmp/autoplay_bench_XXXXXX";
    if (!mkdtemp(dir)) state.SkipWithError("no temporary folder");
    eng::ScopedLogCapture log;
    state.ResumeTiming();
    int code;
    {
      QuietStderr quiet;
      code = app::RunProgram("supermarket", {"--headless", "--autoplay", "--level", "1", "--autoplay-levels", "1",
                                             "--data-dir", dir});
    }
    state.PauseTiming();
    failures += code != 0;
    rate += GameSecondsPerSecond(*log);
    ++runs;
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["game_s_per_s"] = runs ? rate / runs : 0;
  state.counters["failed_runs"] = failures;
}
BENCHMARK(BM_AutoplayLevel2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

// A preference change on the main thread: SetInt on a store holding the game's six keys, which
// changes the value in memory and hands the store's text to the writer thread (goal: at most
// 20 microseconds). And the write itself, as the writer does it: a temporary file flushed to
// disk, renamed over the store, and the folder flushed. The store sits in a fresh folder under
// the system's temporary folder, so the second figure depends on that disk. Medians of repeated
// runs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Prefs.h"

namespace {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "sm-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void FillGameKeys(eng::PrefStore& store) {
  store.SetInt("CashAmount", 12500);
  store.SetInt("CurrentLevel", 3);
  store.SetInt("MusicOn", 1);
  store.SetInt("SoundOn", 1);
  store.SetString("PrivacyPolicyShown", "true");
  store.SetString("RatePopupShown", "false");
}

void BM_PrefsSetIntOnTheMainThread(benchmark::State& state) {
  ScratchFolder folder;
  eng::PrefStore store(folder.path() / "prefs.json");
  FillGameKeys(store);
  store.Flush();
  int balance = 0;
  for (auto _ : state) store.SetInt("CashAmount", ++balance);
  store.Flush();
  benchmark::DoNotOptimize(store.GetInt("CashAmount", 0));
}
BENCHMARK(BM_PrefsSetIntOnTheMainThread)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PrefsWriteOnTheWriterThread(benchmark::State& state) {
  ScratchFolder folder;
  eng::PrefStore store(folder.path() / "prefs.json");
  FillGameKeys(store);
  int balance = 0;
  for (auto _ : state) {
    store.SetInt("CashAmount", ++balance);
    store.Flush();
  }
  benchmark::DoNotOptimize(store.GetInt("CashAmount", 0));
}
BENCHMARK(BM_PrefsWriteOnTheWriterThread)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

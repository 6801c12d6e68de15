// One preference write-through: SetInt on a store holding the game's six keys, which rewrites
// the store to a temporary file, flushes it to disk, renames it over the store and flushes the
// folder. The store sits in a fresh folder under the system's temporary folder, so the figure
// depends on that disk. Reported as the median of repeated runs.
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

void BM_PrefsSetIntWriteThrough(benchmark::State& state) {
  ScratchFolder folder;
  eng::PrefStore store(folder.path() / "prefs.json");
  store.SetInt("CashAmount", 12500);
  store.SetInt("CurrentLevel", 3);
  store.SetInt("MusicOn", 1);
  store.SetInt("SoundOn", 1);
  store.SetString("PrivacyPolicyShown", "true");
  store.SetString("RatePopupShown", "false");
  int balance = 0;
  for (auto _ : state) store.SetInt("CashAmount", ++balance);
  benchmark::DoNotOptimize(store.GetInt("CashAmount", 0));
}
BENCHMARK(BM_PrefsSetIntWriteThrough)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// The preference store as a start finds it on disk: loading never crashes, damaged contents are
// kept aside, and what was loaded survives a write and a reload.
#include <cstdlib>

#include "FuzzFile.h"
#include "engine/core/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const auto folder = fuzz::ScratchFolder() / "data";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  const auto file = folder / "prefs.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  int cash = 0;
  {
    eng::PrefStore store(file);
    cash = store.GetInt("CashAmount", 0);
    store.SetInt("CurrentLevel", 3);
  }
  eng::PrefStore reloaded(file, eng::PrefSaving::Off);
  if (reloaded.GetInt("CashAmount", 0) != cash || reloaded.GetInt("CurrentLevel", 0) != 3) std::abort();
  return 0;
}

// Opens a fresh preference store in a temporary folder for one test and goes back to the
// in-memory store afterwards, so no test sees another's preferences.
#pragma once

#include <filesystem>

#include "engine/core/Prefs.h"
#include "support/TempDir.h"

namespace test {

class ScopedPrefs {
 public:
  ScopedPrefs() { eng::Prefs::Open(file()); }
  ~ScopedPrefs() { eng::Prefs::Close(); }
  ScopedPrefs(const ScopedPrefs&) = delete;
  ScopedPrefs& operator=(const ScopedPrefs&) = delete;

  std::filesystem::path file() const { return dir_ / "prefs.json"; }
  // The store as a new run of the program would load it from disk, once the writes so far have
  // landed (as they do at the latest when the program ends).
  eng::PrefStore Reload() const {
    eng::Prefs::Flush();
    return eng::PrefStore(file(), eng::PrefSaving::Off);
  }

 private:
  TempDir dir_;
};

}  // namespace test

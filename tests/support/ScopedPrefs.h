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
  // The store as a new run of the program would load it from disk.
  eng::PrefStore Reload() const { return eng::PrefStore(file()); }

 private:
  TempDir dir_;
};

}  // namespace test

// The folder that keeps what outlives a run (the preference store, the analytics file, logs):
// the folder given on the command line, else $XDG_DATA_HOME/<app>/, else ~/.local/share/<app>/.
// It is made when missing; when it cannot be made or used the result says why.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

// The parts of the process environment the choice depends on; empty when unset.
struct DataDirectoryEnvironment {
  std::string xdgDataHome;
  std::string home;

  static DataDirectoryEnvironment FromProcess();
};

struct DataDirectoryResult {
  std::filesystem::path path;  // absolute; empty on failure
  std::string error;           // empty on success
  bool writable = true;        // false: a folder that can be read but not written

  bool ok() const { return error.empty(); }
};

// Chooses the folder without touching the disk. `folderOption` is the command line's choice
// (empty: none); `appName` names the folder under the shared data folders.
DataDirectoryResult ChooseDataDirectory(const std::string& folderOption, const std::string& appName,
                                        const DataDirectoryEnvironment& env);

// Chooses the folder and makes it (with its parents) when missing; fails when it is not a
// folder. A folder that cannot be written is no failure: the game plays without saving.
DataDirectoryResult PrepareDataDirectory(
    const std::string& folderOption, const std::string& appName,
    const DataDirectoryEnvironment& env = DataDirectoryEnvironment::FromProcess());

// Holds an advisory lock on the folder's lock file for its lifetime, so two copies of the game
// never write the same saved data. It tries once and never waits.
class DataDirectoryLock {
 public:
  explicit DataDirectoryLock(const std::filesystem::path& folder);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // False when another process holds the lock, or the lock file cannot be made.
  bool held() const { return fd_ >= 0; }
  // Why the lock is not held when no other process holds it: "'<folder>/.lock' is a folder, not
  // a file", ...; empty when held or held elsewhere.
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace eng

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

  bool ok() const { return error.empty(); }
};

// Chooses the folder without touching the disk. `folderOption` is the command line's choice
// (empty: none); `appName` names the folder under the shared data folders.
DataDirectoryResult ChooseDataDirectory(const std::string& folderOption, const std::string& appName,
                                        const DataDirectoryEnvironment& env);

// Chooses the folder and makes it (with its parents) when missing; fails when it is not a
// writable folder.
DataDirectoryResult PrepareDataDirectory(
    const std::string& folderOption, const std::string& appName,
    const DataDirectoryEnvironment& env = DataDirectoryEnvironment::FromProcess());

}  // namespace eng

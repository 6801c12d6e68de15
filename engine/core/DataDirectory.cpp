// Choosing and making the data directory.
#include "engine/core/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string EnvOrEmpty(const char* name) {
  // getenv gives null for an unset name, which a std::string cannot be built from; unset and empty
  // look the same afterwards.
  const char* value = std::getenv(name);
  return value ? value : "";
}

DataDirectoryResult Failure(std::string error) { return {{}, std::move(error)}; }

}  // namespace

DataDirectoryEnvironment DataDirectoryEnvironment::FromProcess() {
  return {EnvOrEmpty("XDG_DATA_HOME"), EnvOrEmpty("HOME")};
}

DataDirectoryResult ChooseDataDirectory(const std::string& folderOption, const std::string& appName,
                                        const DataDirectoryEnvironment& env) {
  std::error_code ec;
  if (!folderOption.empty()) {
    // A relative option is resolved against the current directory, then "." and ".." are folded as
    // text: started in /home/u, "../saves" becomes /home/saves.
    fs::path chosen = fs::absolute(folderOption, ec);
    if (ec) return Failure("The data directory '" + folderOption + "' cannot be resolved: " + ec.message());
    return {chosen.lexically_normal(), ""};
  }
  // Relative values of these variables are not valid; they are ignored as if unset.
  fs::path xdg = env.xdgDataHome;
  // An empty path is not absolute, so an unset variable falls through to the next choice as well.
  if (xdg.is_absolute()) return {(xdg / appName).lexically_normal(), ""};
  fs::path home = env.home;
  if (home.is_absolute()) return {(home / ".local" / "share" / appName).lexically_normal(), ""};
  return Failure("No data directory: pass --data-dir DIR, or set HOME or XDG_DATA_HOME to an absolute path.");
}

DataDirectoryResult PrepareDataDirectory(const std::string& folderOption, const std::string& appName,
                                         const DataDirectoryEnvironment& env) {
  DataDirectoryResult chosen = ChooseDataDirectory(folderOption, appName, env);
  if (!chosen.ok()) return chosen;
  const std::string shown = "'" + chosen.path.string() + "'";
  std::error_code ec;
  // A folder that already exists is not an error here, so later runs pass through unchanged.
  fs::create_directories(chosen.path, ec);
  if (ec) return Failure("The data directory " + shown + " cannot be made: " + ec.message());
  if (!fs::is_directory(chosen.path, ec)) return Failure("The data directory " + shown + " is not a folder.");
  // Creating files in a folder takes both write and search permission, so both are asked for.
  chosen.writable = ::access(chosen.path.c_str(), W_OK | X_OK) == 0;
  return chosen;
}

DataDirectoryLock::DataDirectoryLock(const fs::path& folder) {
  const fs::path file = folder / ".lock";
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) {
    const int error = errno;
    std::string what = error == EISDIR ? "is a folder, not a file"
                       : error == ELOOP ? "is a symbolic link, not a file"
                                        : std::string("cannot be opened: ") + std::strerror(error);
    problem_ = "'" + file.string() + "' " + what;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) problem_ = "'" + file.string() + "' cannot be locked: " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
  }
}

// The .lock file itself stays in the folder, so its presence does not mean that a copy is running.
DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace eng

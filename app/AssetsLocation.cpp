/*
 * Probes the disk beside the executable for assets and otherwise falls back to the build's folder.
 */
#include "app/AssetsLocation.h"

#include <system_error>

namespace app {

std::filesystem::path DefaultAssetsDir(const std::filesystem::path& executable,
                                       const std::filesystem::path& installedFromBin,
                                       const std::filesystem::path& builtWith) {
  if (!executable.empty()) {
    std::error_code ec;
    // /opt/game/bin/game joined with ../share/game/assets normalises to
    // /opt/game/share/game/assets.
    const std::filesystem::path installed = (executable.parent_path() / installedFromBin).lexically_normal();
    // Passing ec makes a failed lookup count as not installed instead of throwing.
    if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
  }
  return builtWith;
}

std::filesystem::path RunningExecutable() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

}  // namespace app

// Where the program reads its assets when no --assets-dir is given: beside an installed program,
// at the place `cmake --install` puts them relative to it (so an installed copy works wherever it
// was installed), else where the program was built from.
#pragma once

#include <filesystem>

namespace app {

// `executable`: the running program's file; `installedFromBin`: the assets' path relative to the
// program's folder in an installation; `builtWith`: the source tree's assets.
std::filesystem::path DefaultAssetsDir(const std::filesystem::path& executable,
                                       const std::filesystem::path& installedFromBin,
                                       const std::filesystem::path& builtWith);

// The running program's file, or empty when the system does not say.
std::filesystem::path RunningExecutable();

}  // namespace app

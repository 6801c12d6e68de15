// The loaders read files, so each input is written to one scratch file of this process first.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

// A folder of this process in memory (/dev/shm, where flushing to disk costs nothing) or else
// under the system's temporary folder, removed at exit.
inline const std::filesystem::path& ScratchFolder() {
  struct Folder {
    std::filesystem::path path =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("sm-fuzz-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static Folder folder;
  return folder.path;
}

// Writes the input to ScratchFolder()/name and returns the path.
inline std::filesystem::path WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  std::filesystem::path file = ScratchFolder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  return file;
}

// The loaders log what they refuse; the fuzzer needs no log.
inline void QuietLog() { eng::Log::ClearSinks(); }

}  // namespace fuzz

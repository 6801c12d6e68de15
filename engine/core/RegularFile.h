// Reading and appending files that come from outside the program (configuration, saved data,
// logs). Only regular files are opened: a FIFO, a device or a folder in their place is refused
// at once rather than blocking the start or reading without end, and a read stops at a size cap.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace eng {

// The most a configuration or saved-data file may hold.
inline constexpr size_t kMaxReadFileBytes = size_t{4} << 20;

struct FileReadResult {
  bool ok = false;
  bool missing = false;  // nothing at the path (not an error for optional files)
  std::string error;     // why the file was not read: "is not a regular file", ...
  bool tooLarge = false; // larger than the cap: the file is there, but not read
};

// Reads the whole regular file at `path` into `out`.
FileReadResult ReadRegularFile(const std::filesystem::path& path, std::string& out,
                               size_t maxBytes = kMaxReadFileBytes);

// Opens the regular file at `path` for appending, making it when missing; null with `error` set
// when it cannot be opened or is not a regular file.
std::FILE* OpenRegularFileForAppend(const std::filesystem::path& path, std::string& error);

// The same as a descriptor that reads too, for a file whose end is checked before appending; -1
// with `error` set when it cannot be opened.
int OpenRegularFileForReadAndAppend(const std::filesystem::path& path, std::string& error);

}  // namespace eng

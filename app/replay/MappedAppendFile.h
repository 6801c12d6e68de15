// A file that grows by appending into a shared memory map of it: what is appended is in the
// kernel's page cache at once, so a crash or a kill of the program keeps every byte appended
// before it, for the price of a memory copy and no system call. The file is cut to its length
// when closed; one left by a crash ends in zero bytes up to the mapped size, which readers take
// as its end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace app::replay {

class MappedAppendFile {
 public:
  MappedAppendFile() = default;
  MappedAppendFile(MappedAppendFile&& other) noexcept;
  MappedAppendFile& operator=(MappedAppendFile&&) = delete;
  MappedAppendFile(const MappedAppendFile&) = delete;
  ~MappedAppendFile();

  // Makes (or empties) the file; false with `error` naming it.
  bool Open(const std::filesystem::path& path, std::string& error);
  // False when the file cannot grow (the disk is full): those bytes are not kept.
  bool Append(std::string_view bytes);
  void Close();

 private:
  bool Reserve(size_t more);

  int fd_ = -1;
  char* map_ = nullptr;
  size_t capacity_ = 0;
  size_t used_ = 0;
};

}  // namespace app::replay

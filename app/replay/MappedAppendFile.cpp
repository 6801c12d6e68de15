#include "app/replay/MappedAppendFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace app::replay {

namespace {
constexpr size_t kFirstMap = size_t{1} << 20;
}

MappedAppendFile::MappedAppendFile(MappedAppendFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      map_(std::exchange(other.map_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      used_(std::exchange(other.used_, 0)) {}

MappedAppendFile::~MappedAppendFile() { Close(); }

bool MappedAppendFile::Open(const std::filesystem::path& path, std::string& error) {
  Close();
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = path.string() + ": the session cannot be recorded: " + std::strerror(errno);
    return false;
  }
  return true;
}

// The map grows by doubling, so a long session maps again only a few times.
bool MappedAppendFile::Reserve(size_t more) {
  if (used_ + more <= capacity_) return true;
  const size_t capacity = std::max({capacity_ * 2, used_ + more, kFirstMap});
  if (map_) ::munmap(map_, capacity_);
  map_ = nullptr;
  capacity_ = 0;
  if (::ftruncate(fd_, static_cast<off_t>(capacity)) != 0) return false;
  void* map = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (map == MAP_FAILED) return false;
  map_ = static_cast<char*>(map);
  capacity_ = capacity;
  return true;
}

bool MappedAppendFile::Append(std::string_view bytes) {
  if (fd_ < 0 || !Reserve(bytes.size())) return false;
  std::memcpy(map_ + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
  return true;
}

void MappedAppendFile::Close() {
  if (fd_ < 0) return;
  if (map_) ::munmap(map_, capacity_);
  // A file that cannot be cut keeps its zero tail, which readers skip.
  const bool cut = ::ftruncate(fd_, static_cast<off_t>(used_)) == 0;
  static_cast<void>(cut);
  ::close(fd_);
  fd_ = -1;
  map_ = nullptr;
  capacity_ = used_ = 0;
}

}  // namespace app::replay

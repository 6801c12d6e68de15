// Opening without blocking (O_NONBLOCK), then checking the kind of file on the open descriptor,
// so nothing can be swapped in between the check and the read.
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

namespace {

// Closes the descriptor unless it is handed on.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// "" when `fd` is a regular file, else why it is refused.
std::string CheckRegular(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::strerror(errno);
  return S_ISREG(info.st_mode) ? "" : "is not a regular file";
}

FileReadResult Failure(std::string error) { return {false, false, std::move(error)}; }

}  // namespace

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::string& out, size_t maxBytes) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT) return {false, true, "does not exist"};
    return Failure(std::strerror(errno));
  }
  if (std::string refused = CheckRegular(fd.get()); !refused.empty()) return Failure(refused);
  out.clear();
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure(std::strerror(errno));
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > maxBytes)
      return {false, false, "is larger than " + std::to_string(maxBytes) + " bytes", true};
    out.append(chunk, static_cast<size_t>(n));
  }
  return {true, false, ""};
}

namespace {

// Without a reader a FIFO refuses a non-blocking open (ENXIO); with one, the check refuses it.
FileDescriptor OpenForAppend(const std::filesystem::path& path, int access, std::string& error) {
  FileDescriptor fd(::open(path.c_str(), access | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
  if (fd.get() < 0) {
    error = std::strerror(errno);
    return fd;
  }
  if (error = CheckRegular(fd.get()); !error.empty()) return FileDescriptor(-1);
  int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = std::strerror(errno);
    return FileDescriptor(-1);
  }
  return fd;
}

}  // namespace

std::FILE* OpenRegularFileForAppend(const std::filesystem::path& path, std::string& error) {
  FileDescriptor fd = OpenForAppend(path, O_WRONLY, error);
  if (fd.get() < 0) return nullptr;
  std::FILE* file = ::fdopen(fd.get(), "a");
  if (!file) {
    error = std::strerror(errno);
    return nullptr;
  }
  fd.Release();
  return file;
}

int OpenRegularFileForReadAndAppend(const std::filesystem::path& path, std::string& error) {
  return OpenForAppend(path, O_RDWR, error).Release();
}

}  // namespace eng

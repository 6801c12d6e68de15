/*
 * Writes the bytes to a new file beside the target, flushes and closes it, renames it over the
 * target and then flushes the folder. The first step to fail supplies the returned text, and a
 * failure up to the rename also deletes the temporary file. The cleanup function finds leftovers
 * by the mark that the writer puts after the target's name, so both must use the same mark.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

std::string ErrnoText(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A signal that came before any byte was written is no failure, so the call is repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take fewer bytes than asked: if it takes 4 of 10, the next pass offers the other
    // 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// <target>.tmp-<process>-<count>: two processes, or two writers in one, never share one.
fs::path TemporaryNameFor(const fs::path& target) {
  static std::atomic<unsigned> count{0};
  fs::path name = target;
  // Appending to the whole path keeps the temporary in the target's folder, as rename cannot cross
  // file systems. For save.dat in process 42, the first name is save.dat.tmp-42-1.
  name += std::string(kTemporaryMark) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
  return name;
}

}  // namespace

std::string ReplaceFileAtomically(const fs::path& target, std::string_view bytes) {
  const fs::path temporary = TemporaryNameFor(target);
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return ErrnoText("cannot create the temporary file");
  bool written = WriteAll(fd, bytes);
  std::string problem = !written           ? ErrnoText("cannot write")
                        : ::fsync(fd) != 0 ? ErrnoText("cannot flush")
                                           : "";
  // Closed whether or not the write worked, but an earlier problem keeps its own text.
  if (::close(fd) != 0 && problem.empty()) problem = ErrnoText("cannot close");
  if (problem.empty() && ::rename(temporary.c_str(), target.c_str()) != 0) problem = ErrnoText("cannot rename");
  if (!problem.empty()) {
    ::unlink(temporary.c_str());
    return problem;
  }
  return SyncFolder(target.parent_path()) ? "" : ErrnoText("cannot flush the folder");
}

void RemoveLeftoverTemporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
  std::error_code ec;
  for (auto it = fs::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), ec);
       !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A separate code, so one file that cannot be removed does not end the loop.
    std::error_code ignored;
    if (name.compare(0, prefix.size(), prefix) == 0) fs::remove(it->path(), ignored);
  }
}

}  // namespace eng

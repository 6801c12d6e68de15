// The preference store: loading and checking the file, moving a damaged one aside, and the
// atomic write-through of every change.
#include "engine/core/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string ErrnoText(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Reads the whole file; false when it is not a plain file or cannot be read.
bool ReadWholeFile(const fs::path& path, std::string& text) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// "" when `value` is an integer in the 32-bit range or a string, else what is wrong with it.
std::string CheckValue(const Json& value) {
  if (value.is_string()) return "";
  if (value.is_number_integer()) {
    auto wide = value.get<int64_t>();
    bool fits =
        value.is_number_unsigned() ? value.get<uint64_t>() <= INT_MAX : wide >= INT_MIN && wide <= INT_MAX;
    return fits ? "" : "holds " + value.dump() + ", outside the 32-bit integer range";
  }
  return std::string("holds a ") + value.type_name() + ", not an integer or a string";
}

// Parses the store's text into `out`; returns "" or the place and what is wrong there.
std::string ParseStore(const std::string& text, PrefStore::Values& out) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    return what.substr(what.find(']') + 2);  // drops the library's "[json.exception...]" tag
  }
  if (!doc.is_object()) return std::string("the top level must be an object, not ") + doc.type_name();
  for (auto& [key, value] : doc.items()) {
    std::string problem = CheckValue(value);
    if (!problem.empty()) return "key \"" + key + "\" " + problem;
    if (value.is_string())
      out[key] = value.get<std::string>();
    else
      out[key] = value.get<int>();
  }
  return "";
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Flushes the folder itself, so the rename survives a power cut.
bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Replaces `target` with `bytes` so that readers see either the old or the new file, never a
// mix; returns "" or what failed.
std::string ReplaceFileAtomically(const fs::path& target, std::string_view bytes) {
  fs::path temporary = target;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ErrnoText("cannot create the temporary file");
  bool written = WriteAll(fd, bytes);
  std::string problem = !written           ? ErrnoText("cannot write")
                        : ::fsync(fd) != 0 ? ErrnoText("cannot flush")
                                           : "";
  if (::close(fd) != 0 && problem.empty()) problem = ErrnoText("cannot close");
  if (problem.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
    problem = ErrnoText("cannot rename");
  if (!problem.empty()) {
    ::unlink(temporary.c_str());
    return problem;
  }
  return SyncFolder(target.parent_path()) ? "" : ErrnoText("cannot flush the folder");
}

// The first of `path`.damaged-1, -2, ... that names nothing yet.
fs::path FreeDamagedName(const fs::path& path) {
  for (int n = 1;; ++n) {
    fs::path candidate = path;
    candidate += ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
}

}  // namespace

// --- PrefStore ---------------------------------------------------------------------------------

PrefStore::PrefStore(fs::path path) : path_(std::move(path)), saving_(true) { Load(); }

void PrefStore::Load() {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path_, ec))) return;
  std::string text;
  if (!ReadWholeFile(path_, text)) {
    saving_ = false;  // it is there, so saving would replace what could not be read
    Log::Error("Preferences " + Quoted(path_) +
               " cannot be read as a file; using the defaults, and changes are not saved.");
    return;
  }
  std::string problem = ParseStore(text, values_);
  if (problem.empty()) return;
  values_.clear();
  MoveAside(problem);
}

void PrefStore::MoveAside(const std::string& problem) {
  fs::path aside = FreeDamagedName(path_);
  std::string damaged = "Preferences " + Quoted(path_) + " are damaged: " + problem + ". ";
  if (::rename(path_.c_str(), aside.c_str()) != 0) {
    // Saving now would overwrite the only copy; keep the changes of this run in memory instead.
    saving_ = false;
    Log::Error(damaged + "It could not be moved aside (" + std::strerror(errno) +
               "); using the defaults, and changes are not saved.");
    return;
  }
  Log::Error(damaged + "Moved it to " + Quoted(aside) + "; using the defaults.");
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PrefStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void PrefStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  Save();
}

void PrefStore::Save() const {
  if (!saving_) return;
  Json doc = Json::object();
  for (auto& [key, value] : values_) std::visit([&, &k = key](auto& v) { doc[k] = v; }, value);
  // Text that is not UTF-8 is saved with replacement characters rather than failing the write.
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::string problem = ReplaceFileAtomically(path_, text);
  if (!problem.empty()) Log::Error("Preferences " + Quoted(path_) + " could not be saved: " + problem + ".");
}

// --- Prefs -------------------------------------------------------------------------------------

std::unique_ptr<PrefStore>& Prefs::Slot() {
  static std::unique_ptr<PrefStore> store = std::make_unique<PrefStore>();
  return store;
}

PrefStore& Prefs::Open(const fs::path& path) {
  Slot() = std::make_unique<PrefStore>(path);
  return *Slot();
}

void Prefs::Close() { Slot() = std::make_unique<PrefStore>(); }

PrefStore& Prefs::Current() { return *Slot(); }

}  // namespace eng

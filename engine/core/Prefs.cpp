// The preference store: loading and checking the file, keeping damaged contents aside, and
// handing every change to the writer.
#include "engine/core/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonMembers.h"
#include "engine/core/Log.h"
#include "engine/core/PrefWriter.h"
#include "engine/core/RegularFile.h"

namespace eng {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr size_t kMaxReportedKeys = 100;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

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

struct StoreReading {
  std::string fileProblem;           // the file as a whole is unusable
  std::vector<std::string> dropped;  // the first kMaxReportedKeys bad keys, what is wrong with each
  size_t droppedCount = 0;
  PrefStore::Values values;          // the valid keys
};

// The library's text without its "[json.exception...]" tag.
std::string Detail(const Json::exception& e) {
  std::string what = e.what();
  return what.substr(what.find(']') + 2);
}

// Why a text that is no object with members, or whose structure is broken, cannot be read.
std::string WholeFileProblem(const std::string& text) {
  try {
    return std::string("the top level must be an object, not ") + Json::parse(text).type_name();
  } catch (const Json::exception& e) {
    return Detail(e);
  }
}

// Reads one member into `values`; "" or what is wrong with it.
std::string ReadMember(const JsonMember& member, PrefStore::Values& values) {
  std::string key;
  Json value;
  try {
    key = Json::parse(member.key).get<std::string>();
  } catch (const Json::exception& e) {
    return "the key at byte " + std::to_string(member.offset) + " cannot be read (" + Detail(e) + ")";
  }
  try {
    value = Json::parse(member.value);
  } catch (const Json::exception& e) {  // a number out of range, text that is not UTF-8, ...
    return "key \"" + key + "\" cannot be read (" + Detail(e) + ")";
  }
  if (std::string problem = CheckValue(value); !problem.empty()) return "key \"" + key + "\" " + problem;
  if (value.is_string())
    values[key] = value.get<std::string>();
  else
    values[key] = value.get<int>();
  return "";
}

// Key by key: a key or value that cannot be read drops only that key.
StoreReading ParseStore(const std::string& text) {
  StoreReading out;
  // A NUL would end the parser's input early and hide what follows it.
  if (text.find('\0') != std::string::npos) {
    out.fileProblem = "it holds a NUL character at byte " + std::to_string(text.find('\0'));
    return out;
  }
  const auto members = SplitJsonObject(text);
  if (!members) {
    out.fileProblem = WholeFileProblem(text);
    return out;
  }
  for (const JsonMember& member : *members) {
    std::string problem = ReadMember(member, out.values);
    if (!problem.empty() && out.droppedCount++ < kMaxReportedKeys) out.dropped.push_back(std::move(problem));
  }
  return out;
}

std::string DroppedText(const StoreReading& r) {
  std::string out;
  for (const std::string& d : r.dropped) out += (out.empty() ? "" : "; ") + d;
  if (r.droppedCount > r.dropped.size())
    out += "; and " + std::to_string(r.droppedCount - r.dropped.size()) + " more bad keys";
  return out;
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

// Writes `bytes` to a new file at `path`; "" or what failed.
std::string WriteNewFile(const fs::path& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  std::string problem = ok ? "" : std::strerror(errno);
  ::close(fd);
  if (!ok) ::unlink(path.c_str());
  return problem;
}

}  // namespace

// --- PrefStore ---------------------------------------------------------------------------------

PrefStore::PrefStore() = default;

PrefStore::PrefStore(fs::path path, PrefSaving saving) : path_(std::move(path)) { Load(saving); }

PrefStore::~PrefStore() = default;  // the writer writes what is waiting as it stops
PrefStore::PrefStore(PrefStore&&) noexcept = default;
PrefStore& PrefStore::operator=(PrefStore&&) noexcept = default;

void PrefStore::Load(PrefSaving saving) {
  if (saving == PrefSaving::On) {
    RemoveLeftoverTemporaries(path_);
    writer_ = std::make_unique<PrefWriter>(path_);
  }
  std::string text;
  FileReadResult read = ReadRegularFile(path_, text);
  if (read.missing) return;
  if (read.tooLarge) return MoveAside("it " + read.error);
  if (!read.ok) {
    writer_.reset();  // it is there, so saving would replace what could not be read
    Log::Error("Preferences " + Quoted(path_) + " cannot be read (" + read.error +
               "); using the defaults, and changes are not saved.");
    return;
  }
  StoreReading reading = ParseStore(text);
  if (!reading.fileProblem.empty()) return MoveAside(reading.fileProblem);
  values_ = std::move(reading.values);
  if (reading.droppedCount > 0) KeepValidKeys(text, DroppedText(reading));
}

void PrefStore::MoveAside(const std::string& problem) {
  std::string damaged = "Preferences " + Quoted(path_) + " are damaged: " + problem + ". ";
  if (!saving()) {
    Log::Error(damaged + "Using the defaults; the file is left as it is.");
    return;
  }
  fs::path aside = FreeDamagedName(path_);
  if (::rename(path_.c_str(), aside.c_str()) != 0) {
    // Saving now would overwrite the only copy; keep the changes of this run in memory instead.
    writer_.reset();
    Log::Error(damaged + "It could not be moved aside (" + std::strerror(errno) +
               "); using the defaults, and changes are not saved.");
    return;
  }
  Log::Error(damaged + "Moved it to " + Quoted(aside) + "; using the defaults.");
}

// The file stays in place until the cleaned store replaces it, so a kill in between loses nothing.
void PrefStore::KeepValidKeys(const std::string& text, const std::string& dropped) {
  std::string bad = "Preferences " + Quoted(path_) + " hold bad keys, which take their defaults: " + dropped + ". ";
  if (!saving()) {
    Log::Error(bad + "The other keys are kept; the file is left as it is.");
    return;
  }
  fs::path aside = FreeDamagedName(path_);
  if (std::string problem = WriteNewFile(aside, text); !problem.empty()) {
    writer_.reset();
    Log::Error(bad + "No copy could be kept aside (" + problem + "); changes are not saved.");
    return;
  }
  Log::Error(bad + "The other keys are kept; the file as it was is in " + Quoted(aside) + ".");
  Save();
  Flush();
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

void PrefStore::Flush() {
  if (writer_) writer_->Flush();
}

void PrefStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.index() != value.index()) KeepAsideBeforeRetyping(it->first, it->second);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  Save();
}

// A value of the other type (a string where the game keeps a number, as from a hand edit) is
// about to be replaced: the store as it is goes aside first, so what the file held is not lost.
void PrefStore::KeepAsideBeforeRetyping(const std::string& key, const Value& old) {
  const bool wasText = std::holds_alternative<std::string>(old);
  std::string replaced = "Preferences " + Quoted(path_) + ": key \"" + key + "\" holds " +
                         (wasText ? "the string " + Json(std::get<std::string>(old)).dump(-1, ' ', false, Json::error_handler_t::replace)
                                  : "the integer " + std::to_string(std::get<int>(old))) +
                         " where " + (wasText ? "an integer" : "a string") + " is now stored. ";
  if (!saving()) {
    Log::Error(replaced + "The file is left as it is.");
    return;
  }
  fs::path aside = FreeDamagedName(path_);
  if (std::string problem = WriteNewFile(aside, Text()); !problem.empty()) {
    writer_.reset();
    Log::Error(replaced + "No copy could be kept aside (" + problem + "); changes are not saved.");
    return;
  }
  Log::Error(replaced + "The store as it was is in " + Quoted(aside) + ".");
}

std::string PrefStore::Text() const {
  Json doc = Json::object();
  for (auto& [key, value] : values_) std::visit([&, &k = key](auto& v) { doc[k] = v; }, value);
  // Text that is not UTF-8 is saved with replacement characters rather than failing the write.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void PrefStore::Save() {
  if (writer_) writer_->Submit(Text());
}

// --- Prefs -------------------------------------------------------------------------------------

std::unique_ptr<PrefStore>& Prefs::Slot() {
  static std::unique_ptr<PrefStore> store = std::make_unique<PrefStore>();
  return store;
}

PrefStore& Prefs::Open(const fs::path& path, PrefSaving saving) {
  Slot().reset();  // the last store's writes land before the next store reads
  Slot() = std::make_unique<PrefStore>(path, saving);
  return *Slot();
}

void Prefs::Close() {
  Slot().reset();
  Slot() = std::make_unique<PrefStore>();
}

PrefStore& Prefs::Current() { return *Slot(); }

}  // namespace eng

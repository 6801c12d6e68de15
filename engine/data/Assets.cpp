// The assets root and the checked paths of scene and template files under it.
#include "engine/data/Assets.h"

#include <mutex>

namespace eng::data {

namespace {

// The mutex and the path are function-local statics, created on first use, so they also work when
// called during static initialisation.
std::mutex& RootMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path& RootPath() {
  static std::filesystem::path root = "assets";
  return root;
}

bool IsSafePart(std::string_view part) {
  // The length is given because the second character is a NUL, at which a plain literal would end.
  constexpr std::string_view kForbidden("\\\0", 2);
  return !part.empty() && part != "." && part != ".." &&
         part.find_first_of(kForbidden) == std::string_view::npos;
}

}  // namespace

// Checks one part per round: "Rooms/hall" tests "Rooms", then "hall". A leading, trailing or
// doubled slash produces an empty part and fails.
bool IsSafeRelativeName(std::string_view name) {
  for (;;) {
    size_t slash = name.find('/');
    if (!IsSafePart(name.substr(0, slash))) return false;
    if (slash == std::string_view::npos) return true;
    name.remove_prefix(slash + 1);
  }
}

void Assets::SetRoot(std::filesystem::path root) {
  std::lock_guard lock(RootMutex());
  RootPath() = std::move(root);
}

// Returns a copy, so callers can use the path after the lock is released while another thread sets
// a new root.
std::filesystem::path Assets::Root() {
  std::lock_guard lock(RootMutex());
  return RootPath();
}

std::filesystem::path Assets::ScenePath(std::string_view name) {
  if (!IsSafeRelativeName(name) || name.find('/') != std::string_view::npos) return {};
  return Root() / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path Assets::TemplatePath(std::string_view name) {
  if (!IsSafeRelativeName(name)) return {};
  return Root() / (std::string(name) + ".json");
}

std::filesystem::path Assets::FolderPath(std::string_view folder) {
  if (!IsSafeRelativeName(folder)) return {};
  return Root() / std::string(folder);
}

std::string Assets::Label(const std::filesystem::path& file) {
  std::error_code ec;
  auto relative = std::filesystem::relative(file, Root(), ec);
  // A file outside the root would get a label starting with "..", so its own path is used instead.
  if (ec || relative.empty() || *relative.begin() == "..") return file.generic_string();
  return relative.generic_string();
}

}  // namespace eng::data

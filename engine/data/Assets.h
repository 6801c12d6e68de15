// Where data files live. Everything is under one assets root (settable; "assets" by default):
//   scenes     <root>/scenes/<Name>.json
//   templates  <root>/<Folder>/<file>.json, named "Folder/file"
// Names that come from data or from callers are checked before they become paths, so nothing
// outside the root is ever read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng::data {

class Assets {
 public:
  static void SetRoot(std::filesystem::path root);
  static std::filesystem::path Root();

  // <root>/scenes/<name>.json, or empty when `name` is not a plain file name.
  static std::filesystem::path ScenePath(std::string_view name);
  // <root>/<name>.json for "Folder/file", or empty when a part is empty, "." or "..".
  static std::filesystem::path TemplatePath(std::string_view name);
  // <root>/<folder>, or empty when the folder name is unsafe.
  static std::filesystem::path FolderPath(std::string_view folder);
  // The file relative to the root, as error texts name it.
  static std::string Label(const std::filesystem::path& file);
};

// A relative name of parts separated by '/', none of them empty, "." or "..", with no '\' or NUL.
bool IsSafeRelativeName(std::string_view name);

// The most a scene or template file may hold; configuration files are capped lower
// (kMaxReadFileBytes).
inline constexpr size_t kMaxPlanFileBytes = size_t{64} << 20;

}  // namespace eng::data

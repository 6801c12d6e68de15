// The template cache: each file is parsed once (on whichever thread asks first) and shared.
#include "engine/data/Resources.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Builder.h"
#include "engine/data/Parser.h"

namespace eng::data {

namespace {

struct TemplateCache {
  std::mutex mutex;
  std::map<std::string, Template, std::less<>> entries;  // by file path; empty for broken files
};

TemplateCache& Cache() {
  static TemplateCache cache;
  return cache;
}

Template Parse(const std::filesystem::path& path, std::string_view name) {
  // The plan is named after the file alone, so "Props/Door" gives "Door"; the full name serves
  // only the log message.
  auto plan = ParsePlanFile(path, PlanKind::Template, path.stem().string());
  if (plan->ok()) return Template(std::move(plan));
  Log::Error("Template '" + std::string(name) + "' could not be loaded: " + JoinErrors(plan->errors));
  return {};
}

// Looks up, parses, then stores, taking the lock twice. Broken files are stored as empty
// templates, so later loads return empty without parsing or logging again until ClearCache.
Template LoadFile(const std::filesystem::path& path, std::string_view name) {
  std::string key = path.string();
  TemplateCache& cache = Cache();
  {
    std::lock_guard lock(cache.mutex);
    auto it = cache.entries.find(key);
    if (it != cache.entries.end()) return it->second;
  }
  // Parsed without the lock, so a slow file doesn't hold up loads of others.
  Template parsed = Parse(path, name);
  std::lock_guard lock(cache.mutex);
  // Two threads may have parsed the same file meanwhile. emplace keeps the entry stored first, so
  // both return that one and the second plan is dropped.
  return cache.entries.emplace(std::move(key), std::move(parsed)).first->second;
}

// The .json files directly inside `folder`, ordered by file name.
std::vector<std::filesystem::path> TemplateFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error_code overloads a missing or unreadable folder ends the loop instead of
  // throwing, giving an empty list.
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  // Directory iteration order is unspecified. Names compare as text, so "Door10.json" comes before
  // "Door2.json".
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().string() < b.filename().string(); });
  return files;
}

}  // namespace

const std::string& Template::name() const {
  // Static because the function returns a reference, which must outlive the call even for an empty
  // template.
  static const std::string none;
  return plan_ ? plan_->name : none;
}

Template Resources::Load(std::string_view name) {
  auto path = Assets::TemplatePath(name);
  if (path.empty()) {
    Log::Error("'" + std::string(name) + "' is not a template name");
    return {};
  }
  return LoadFile(path, name);
}

std::vector<Template> Resources::LoadAll(std::string_view folder) {
  auto path = Assets::FolderPath(folder);
  if (path.empty()) {
    Log::Error("'" + std::string(folder) + "' is not a template folder name");
    return {};
  }
  std::vector<Template> out;
  // A broken file still adds an empty Template, so check each element before use.
  for (const auto& file : TemplateFiles(path))
    out.push_back(LoadFile(file, std::string(folder) + "/" + file.stem().string()));
  return out;
}

// The next load of each file reads it from disk again, which also gives broken files another try.
void Resources::ClearCache() {
  std::lock_guard lock(Cache().mutex);
  Cache().entries.clear();
}

bool FieldCodec<Template>::Read(const Json& j, Template& out, ReadContext& ctx) {
  if (j.is_null()) {
    out = {};
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expected a template \"Folder/file\"");
    return false;
  }
  // The first use of a template parses its file here, during the build of the file that refers to
  // it.
  out = Resources::Load(j.get_ref<const std::string&>());
  if (out) return true;
  ctx.Error("no template '" + j.get<std::string>() + "' (missing or broken)");
  return false;
}

}  // namespace eng::data

// The asset check behind `--check-assets`: build everything once, report every problem.
#include "engine/data/AssetChecker.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Builder.h"
#include "engine/data/Parser.h"

namespace eng::data {

namespace {

namespace fs = std::filesystem;

// Lists either the subfolders of a folder or its .json files, one level deep. A folder that cannot
// be opened gives an empty list, since the error_code forms are used and the loop ends on the
// first iteration error.
std::vector<fs::path> SortedEntries(const fs::path& folder, bool folders) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    bool isFolder = it->is_directory(ec);
    if (folders ? isFolder : (!isFolder && it->path().extension() == ".json")) out.push_back(it->path());
  }
  // Directory iteration has no guaranteed order; sorting keeps the order of the reported problems
  // the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// Scenes are all built before any of them binds, so "scene:" references may point into any
// scene; each template is built, bound and destroyed in turn.
class AssetChecker {
 public:
  AssetChecker(World& world, const AssetCheckOptions& options) : world_(world), hold_(world), options_(options) {}
  ~AssetChecker();

  void BuildScene(const fs::path& file);
  void BindScenes();
  void CheckTemplate(const fs::path& file);
  // Every problem, file by file in the order checked.
  std::vector<DataError> TakeErrors();

 private:
  // The builder keeps a reference to the plan, so the plan is held here beside it. Both live on
  // the heap, so moving a CheckedFile into the vector leaves that reference valid. The scene
  // belongs to the world.
  struct CheckedFile {
    std::shared_ptr<ScenePlan> plan;
    std::unique_ptr<Builder> builder;
    Scene* scene = nullptr;
  };

  CheckedFile Build(const fs::path& file, PlanKind kind);
  void Collect(CheckedFile& checked);
  void RunChecks(const std::vector<TemplateCheck>& checks, const CheckedFile& checked);
  GameObject* FindInCheckedScenes(std::string_view path) const;

  World& world_;
  // Held as a member, so it is released only after the destructor body has unloaded the scenes:
  // what the checker builds is never awake, even while it is being destroyed.
  World::LifecycleHold hold_;
  // Only a reference, so the caller's options must outlive the checker.
  const AssetCheckOptions& options_;
  std::vector<CheckedFile> scenes_;
  std::vector<DataError> errors_;
};

AssetChecker::~AssetChecker() {
  for (auto& checked : scenes_) world_.UnloadScene(checked.scene);
}

// Parses one file and builds it into a scene of its own, without binding. Problems stay in the
// plan and the builder until Collect copies them.
AssetChecker::CheckedFile AssetChecker::Build(const fs::path& file, PlanKind kind) {
  CheckedFile checked;
  checked.plan = ParsePlanFile(file, kind, file.stem().string());
  checked.scene = &world_.CreateScene("check:" + checked.plan->file);
  // "scene:" paths are looked up among the checked scenes only, so an object of a scene the
  // running game has loaded cannot satisfy one. The lambda keeps `this`, so the checker must stay
  // in place while its builders live.
  checked.builder = std::make_unique<Builder>(
      world_, *checked.plan, [this](std::string_view path) { return FindInCheckedScenes(path); });
  checked.builder->BuildRoots(checked.scene);
  return checked;
}

void AssetChecker::BuildScene(const fs::path& file) { scenes_.push_back(Build(file, PlanKind::Scene)); }

void AssetChecker::BindScenes() {
  for (auto& checked : scenes_) {
    checked.builder->BindReferences();
    Collect(checked);
  }
  for (auto& checked : scenes_) RunChecks(options_.sceneChecks, checked);
}

void AssetChecker::RunChecks(const std::vector<TemplateCheck>& checks, const CheckedFile& checked) {
  std::vector<std::string> problems;
  for (const TemplateCheck& check : checks)
    for (const auto& root : checked.scene->roots()) check(*root, problems);
  for (std::string& problem : problems) errors_.push_back({checked.plan->file, "", std::move(problem)});
}

void AssetChecker::CheckTemplate(const fs::path& file) {
  CheckedFile checked = Build(file, PlanKind::Template);
  for (const std::string& type : options_.sceneOnlyTypes)
    if (PlanHolds(*checked.plan, type))
      errors_.push_back({checked.plan->file, "", "a template may not carry a " + type + "; it belongs in a scene"});
  checked.builder->BindReferences();
  Collect(checked);
  RunChecks(options_.templateChecks, checked);
  world_.UnloadScene(checked.scene);
}

void AssetChecker::Collect(CheckedFile& checked) {
  errors_.insert(errors_.end(), checked.plan->errors.begin(), checked.plan->errors.end());
  errors_.insert(errors_.end(), checked.builder->errors().begin(), checked.builder->errors().end());
}

// A member is not moved implicitly on return, hence the explicit move; the errors can be taken
// once.
std::vector<DataError> AssetChecker::TakeErrors() { return std::move(errors_); }

GameObject* AssetChecker::FindInCheckedScenes(std::string_view path) const {
  for (auto& checked : scenes_)
    if (GameObject* found = checked.scene->Find(path)) return found;
  return nullptr;
}

}  // namespace

std::vector<DataError> CheckAssets(const AssetCheckOptions& options) {
  fs::path root = Assets::Root();
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return {{root.string(), "", "the assets folder does not exist"}};
  const auto scenes = SortedEntries(root / "scenes", false);
  if (scenes.empty()) return {{root.string(), "", "the assets folder holds no scenes (scenes/*.json)"}};
  // Declared before the checker and so destroyed after it, because the checker's destructor still
  // unloads scenes from this world.
  std::optional<World> ownWorld;
  if (!World::Exists()) ownWorld.emplace();
  AssetChecker checker(World::Current(), options);
  for (const auto& file : scenes) checker.BuildScene(file);
  checker.BindScenes();
  for (const auto& folder : SortedEntries(root, true)) {
    std::string name = folder.filename().string();
    const auto& others = options.otherDataFolders;
    // Scenes were handled above; the folders named in the options hold other kinds of data and
    // would be reported as broken templates.
    if (name == "scenes" || std::count(others.begin(), others.end(), name)) continue;
    for (const auto& file : SortedEntries(folder, false)) checker.CheckTemplate(file);
  }
  return checker.TakeErrors();
}

}  // namespace eng::data

// The scene manager's source of scene files.
#include "engine/data/DataSceneSource.h"

#include "engine/core/SceneManager.h"
#include "engine/data/Assets.h"
#include "engine/data/Builder.h"
#include "engine/data/Parser.h"

namespace eng::data {

// Turns scene names into plans and plans into live objects; both steps report failure through
// error, and BuildScene expects a plan that ParseScene has returned.
std::shared_ptr<const ScenePlan> DataSceneSource::ParseScene(const std::string& name,
                                                             std::string& error) const {
  auto path = Assets::ScenePath(name);
  if (path.empty()) {
    error = "'" + name + "' is not a scene name";
    return nullptr;
  }
  auto plan = ParsePlanFile(path, PlanKind::Scene, name);
  if (plan->ok()) return plan;
  error = JoinErrors(plan->errors);
  return nullptr;
}

bool DataSceneSource::BuildScene(const ScenePlan& plan, Scene& scene, std::string& error) {
  Builder builder(world_, plan, [this](std::string_view path) { return FindInLoadedScenes(world_, path); });
  builder.BuildRoots(&scene);
  // Runs after all roots exist, so a reference may name an object that comes later in the same
  // plan.
  builder.BindReferences();
  if (builder.ok()) return true;
  error = JoinErrors(builder.errors());
  // Takes back what was built, so a failed scene leaves no half-made objects.
  builder.DestroyBuilt();
  return false;
}

void InstallSceneSource(World& world) { world.scenes().SetSource(std::make_shared<DataSceneSource>(world)); }

}  // namespace eng::data

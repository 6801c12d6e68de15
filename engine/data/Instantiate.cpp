// Instantiating templates: build and bind under the lifecycle hold, then wake the instance.
#include "engine/core/Log.h"
#include "engine/data/Builder.h"
#include "engine/data/Resources.h"

namespace eng::data {

namespace {

// Makes a live copy of a template in two stages: Build creates the objects and binds their
// references while lifecycle calls are held, and Instantiate then wakes the root. A failed build
// is logged, undone and returned as null.
GameObject* Build(World& world, const ScenePlan& plan, GameObject* parent, bool worldPositionStays) {
  World::LifecycleHold hold(world);
  Builder builder(world, plan, [&world](std::string_view path) { return FindInLoadedScenes(world, path); });
  builder.BuildRoots(parent ? parent->scene() : world.activeScene());
  builder.BindReferences();
  if (!builder.ok() || builder.roots().empty()) {
    Log::Error("Template '" + plan.name + "' could not be instantiated: " + JoinErrors(builder.errors()));
    builder.DestroyBuilt();
    return nullptr;
  }
  // ParseTemplate makes exactly one root, so the front one is the whole instance.
  GameObject* root = builder.roots().front();
  if (parent) root->SetParent(parent, worldPositionStays);
  return root;
}

}  // namespace

GameObject* Instantiate(const Template& original, GameObject* parent, bool worldPositionStays) {
  if (!original) {
    Log::Error("Instantiate: the template is empty");
    return nullptr;
  }
  World& world = parent ? parent->world() : World::Current();
  GameObject* root = Build(world, *original.plan(), parent, worldPositionStays);
  // Must follow Build: its hold has ended by then, and the root already sits under its parent.
  if (root) world.Awaken(root);
  return root;
}

GameObject* Instantiate(const Template& original) { return Instantiate(original, nullptr, false); }

}  // namespace eng::data

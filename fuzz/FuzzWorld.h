// The world the scene and template targets build in: kept for the whole run, with the engine's
// component types registered (the game's fields go through the same field readers).
#pragma once

#include <cstddef>

#include "app/Registration.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Builder.h"
#include "engine/data/Registry.h"

namespace fuzz {

inline eng::World& BuildWorld() {
  static const bool registered = (app::RegisterEngineTypes(eng::data::ComponentRegistry::Global()), true);
  (void)registered;
  static eng::World world;
  return world;
}

inline size_t CountObjects(const eng::GameObject& object) {
  size_t count = 1;
  for (const auto& child : object.children()) count += CountObjects(*child);
  return count;
}

// Builds what parsed (field values read, references bound) and destroys it again; nothing wakes
// up. Returns the number of objects made.
inline size_t BuildAndDestroy(const eng::ScenePlan& plan) {
  eng::World& world = BuildWorld();
  eng::World::LifecycleHold hold(world);
  eng::Scene& scene = world.CreateScene("fuzz");
  eng::data::Builder builder(world, plan, nullptr);
  builder.BuildRoots(&scene);
  builder.BindReferences();
  size_t built = 0;
  for (const auto& made : scene.roots()) built += CountObjects(*made);
  world.UnloadScene(&scene);
  return built;
}

}  // namespace fuzz

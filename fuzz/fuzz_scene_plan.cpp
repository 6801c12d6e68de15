// Scene and template files: each input is parsed as a scene and as a template, and what parsed
// is built (field values read, references bound) in a world kept for the whole run, then
// destroyed again. Nothing wakes up. The engine's component types are registered; the game's
// fields go through the same field readers.
#include "FuzzFile.h"
#include "app/Registration.h"
#include "engine/core/World.h"
#include "engine/data/Builder.h"
#include "engine/data/Parser.h"
#include "engine/data/Registry.h"

namespace {

void BuildAndDestroy(eng::World& world, const eng::ScenePlan& plan) {
  eng::World::LifecycleHold hold(world);
  eng::Scene& scene = world.CreateScene("fuzz");
  eng::data::Builder builder(world, plan, nullptr);
  builder.BuildRoots(&scene);
  builder.BindReferences();
  world.UnloadScene(&scene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static const bool registered = (app::RegisterEngineTypes(eng::data::ComponentRegistry::Global()), true);
  (void)registered;
  static eng::World world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto kind : {eng::data::PlanKind::Scene, eng::data::PlanKind::Template}) {
    auto plan = eng::data::ParsePlan(text, kind, "Fuzz", "Fuzz.json");
    BuildAndDestroy(world, *plan);
  }
  return 0;
}

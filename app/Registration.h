// Registers every scene-settable component type of the engine and the game, once per process.
#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace app {

void RegisterAllTypes();
// The engine's own types only (what tools that load data without the game need).
void RegisterEngineTypes(eng::data::ComponentRegistry& registry);

}  // namespace app

// Registers every scene-settable component type of the engine and the game, once per process.
#pragma once

namespace app {

void RegisterAllTypes();

}  // namespace app

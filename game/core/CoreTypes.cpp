// Registers the game core's scene-settable components.
#include "game/core/CoreTypes.h"

#include "engine/data/Registry.h"
#include "game/core/LevelManager.h"

namespace game {

void RegisterCoreTypes(eng::data::ComponentRegistry& registry) {
  registry.Register<LevelManager>("LevelManager");
}

}  // namespace game

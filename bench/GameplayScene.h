// Loads the real gameplay scene into a world as the program does: every component type
// registered, the layer names of the game configuration, scene loads finished at once.
#pragma once

#include "app/GameConfig.h"
#include "app/Registration.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DataSceneSource.h"

namespace bench {

inline bool LoadGameplayScene(eng::World& world) {
  app::RegisterAllTypes();
  eng::data::Assets::SetRoot(SM_ASSETS_DIR);
  app::GameConfig config;  // names the physics layers the scene uses
  app::LoadGameConfig(eng::data::Assets::Root() / "config" / "game.json", config);
  world.scenes().SetDeterministic(true);
  eng::data::InstallSceneSource(world);
  return world.scenes().LoadSceneNow("2-MainGamePlay");
}

}  // namespace bench

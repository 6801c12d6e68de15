// Level 10, the open level: no objectives. Its script only waits for the opening; the player
// walks the store freely until leaving the gameplay scene. It pays nothing and never opens the
// level-complete popup. It lies outside the loop of story levels and plays only by name
// (`--level Level_09_Level10`); its template hands the view to the player's avatar.
#pragma once

#include "engine/core/Routine.h"
#include "game/core/Level.h"

namespace game {

class Level10 : public Level {
 protected:
  void OnAwake() override {}
  void OnEnabl() override {}
  void OnStart() override {}
  eng::Routine StartLevel() override;
};

}  // namespace game

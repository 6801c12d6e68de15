// The gameplay scene's level manager. So far it carries the saved index of the level to play
// next; indices 0 to 8 play in a loop.
#pragma once

#include "game/core/Singleton.h"

namespace game {

class LevelManager : public Singleton<LevelManager> {
 public:
  static constexpr int kLevelCount = 9;

  // The stored index under "CurrentLevel" (default 0).
  static int CurrentLevel();
  // Stores `level`, or 0 when it is kLevelCount or more.
  static void SetCurrentLevel(int level);
};

}  // namespace game

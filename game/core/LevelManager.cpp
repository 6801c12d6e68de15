// The saved level index.
#include "game/core/LevelManager.h"

#include "engine/core/Prefs.h"
#include "game/core/SharedPref.h"

namespace game {

int LevelManager::CurrentLevel() { return eng::Prefs::GetInt(SharedPref::CurrentLevel, 0); }

void LevelManager::SetCurrentLevel(int level) {
  eng::Prefs::SetInt(SharedPref::CurrentLevel, level < kLevelCount ? level : 0);
}

}  // namespace game

// The game's start-up configuration, read from assets/config/game.json: the first scene, the
// gameplay scene and the names of the physics layers that scene files may use.
#pragma once

#include <filesystem>
#include <string>

namespace app {

struct GameConfig {
  std::string startScene;
  std::string gameplayScene = "2-MainGamePlay";  // where --level starts
};

// Loads the file and applies its layer names; false (with the error logged) when it is damaged.
bool LoadGameConfig(const std::filesystem::path& file, GameConfig& out);

}  // namespace app

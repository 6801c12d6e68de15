// The game core's scene-settable components, for the scene and template files.
#pragma once

#include <string>
#include <vector>

namespace eng::data {
class ComponentRegistry;
}

namespace game {

void RegisterCoreTypes(eng::data::ComponentRegistry& registry);

// The scene's own managers, registered under these names. A template never carries one: a level
// holding a LevelManager would instantiate itself without end.
inline const std::vector<std::string> kSceneManagerTypes{"GameManager", "LevelManager"};

}  // namespace game

// The characters subsystem's scene-settable components, for the scene and template files.
#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace game {

void RegisterCharactersTypes(eng::data::ComponentRegistry& registry);

}  // namespace game

// The presentation subsystem's scene-settable components, for the scene and template files.
#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace game {

void RegisterPresentationTypes(eng::data::ComponentRegistry& registry);

}  // namespace game

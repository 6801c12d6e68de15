// The game services' scene-settable components, for the scene and template files.
#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace game {

void RegisterServicesTypes(eng::data::ComponentRegistry& registry);

}  // namespace game

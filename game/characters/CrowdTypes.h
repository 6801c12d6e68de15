// The crowd's and the traffic's scene-settable components, for the scene files.
#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace game {

void RegisterCrowdTypes(eng::data::ComponentRegistry& registry);

}  // namespace game

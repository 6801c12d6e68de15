// The checkout's scene-settable components and records, for the scene and template files.
#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace game {

void RegisterCheckoutTypes(eng::data::ComponentRegistry& registry);

}  // namespace game

// The menus', popups' and audio's scene-settable components, for the scene and template files.
#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace game {

void RegisterUiTypes(eng::data::ComponentRegistry& registry);

}  // namespace game

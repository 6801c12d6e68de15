// The ad layer's scene-settable components (ads manager, consent component, connectivity
// checker, advertisement button), with their enumerations and records, for the scene files.
#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace game {

void RegisterAdsTypes(eng::data::ComponentRegistry& registry);

}  // namespace game

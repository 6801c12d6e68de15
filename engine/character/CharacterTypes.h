// Registers the player's third-person components (controller, input, camera rig) with the data
// registry. The animator registers on its own (AnimatorTypes.h).
#pragma once

#include "engine/data/Registry.h"

namespace eng {
void RegisterCharacterTypes(data::ComponentRegistry& registry);
}  // namespace eng

// Registers the scene-settable physics components with the data registry.
#pragma once

#include "engine/data/Registry.h"

namespace eng {
void RegisterPhysicsTypes(data::ComponentRegistry& registry);
}  // namespace eng

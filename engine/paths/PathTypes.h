// Registers the scene-settable waypoint path components with the data registry.
#pragma once

#include "engine/data/Registry.h"

namespace eng {
void RegisterPathTypes(data::ComponentRegistry& registry);
}  // namespace eng

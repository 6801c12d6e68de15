// Registers the scene-settable navigation components with the data registry.
#pragma once

#include "engine/data/Registry.h"

namespace eng {
void RegisterNavTypes(data::ComponentRegistry& registry);
}  // namespace eng

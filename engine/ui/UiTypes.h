// Registers the scene-settable UI components with the data registry.
#pragma once

#include "engine/data/Registry.h"

namespace eng {
void RegisterUiTypes(data::ComponentRegistry& registry);
}  // namespace eng

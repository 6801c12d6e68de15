// Registers the scene-settable camera components with the data registry.
#pragma once

#include "engine/data/Registry.h"

namespace eng {
void RegisterCameraTypes(data::ComponentRegistry& registry);
}  // namespace eng

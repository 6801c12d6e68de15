// Registers the scene-settable render components (shapes, lights, character figures).
#pragma once

#include "engine/data/Registry.h"

namespace eng {
void RegisterRenderTypes(data::ComponentRegistry& registry);
}  // namespace eng

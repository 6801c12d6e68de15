// Registers the animator and its controller record with the data registry.
#pragma once

#include "engine/data/Registry.h"

namespace eng {
void RegisterAnimatorTypes(data::ComponentRegistry& registry);
}  // namespace eng

// Registers the story level scripts for scene data; after the core types, whose level base they
// extend.
#pragma once

#include "engine/data/Registry.h"

namespace game {

void RegisterLevelsTypes(eng::data::ComponentRegistry& registry);

}  // namespace game

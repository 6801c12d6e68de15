// Reusing pooled scene objects: a pooled object is free while it is not active in the hierarchy.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The first free object of `pool`, put back at its parent's origin; null when every one is out
// (or gone).
eng::GameObject* TakeFree(const std::vector<eng::Ref<eng::GameObject>>& pool);

}  // namespace game

// Registers the tween library's scene-settable types: the TweenAnimation component, the easing
// names, loop and animation kinds, and keyframed curves (for any component's curve fields).
#pragma once

#include "engine/data/Registry.h"

namespace eng {

void RegisterTweenTypes(data::ComponentRegistry& registry);

}  // namespace eng

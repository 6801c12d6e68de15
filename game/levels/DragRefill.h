// The drag-and-drop refill of the restocking levels: with the level's shelf callback on the
// item-drop event and targeting on, the level waits until `drops` products have been dropped on
// a shelf, then lets go of the event and switches targeting off again.
#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace game {

class Level;

eng::Routine RefillByDragging(Level& level, std::function<void()> onDrop, int drops);

}  // namespace game

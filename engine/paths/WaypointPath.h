// A waypoint path: the children of the object carrying it are its waypoints, in sibling order.
// Waypoints are read where they stand at the moment, so moving one changes the path.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace eng {

class WaypointPath : public Component {
 public:
  int waypointCount() const;
  // The waypoint's world position; `index` must be below waypointCount().
  Vec3 WaypointPosition(int index) const;
};

}  // namespace eng

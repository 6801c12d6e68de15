/*
 * Reads waypoints live from the object's children, so an index holds only until they change.
 */
#include "engine/paths/WaypointPath.h"

#include "engine/core/GameObject.h"

namespace eng {

int WaypointPath::waypointCount() const { return gameObject()->childCount(); }

Vec3 WaypointPath::WaypointPosition(int index) const {
  return gameObject()->GetChild(index)->transform().position();
}

}  // namespace eng

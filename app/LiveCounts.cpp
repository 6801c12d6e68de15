#include "app/LiveCounts.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace app {

namespace {

// The second field of /proc/self/statm, in pages; 0 where there is no /proc.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

LiveCounts LiveCounts::Of(eng::World& world) {
  return {world.CountObjects(), world.Service<eng::tween::TweenManager>().Count(), world.routines().Count(),
          eng::HeldListenerCount(), ResidentKb()};
}

std::string LiveCounts::Describe() const {
  return "objects " + std::to_string(objects) + ", tweens " + std::to_string(tweens) + ", routines " +
         std::to_string(routines) + ", listeners " + std::to_string(listeners) + ", resident " +
         std::to_string(residentKb) + " kB";
}

}  // namespace app

#include "app/LiveCounts.h"

#include "app/window/ProcessMemory.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace app {

LiveCounts LiveCounts::Of(eng::World& world) {
  return {world.CountObjects(), world.Service<eng::tween::TweenManager>().Count(), world.routines().Count(),
          eng::HeldListenerCount(), static_cast<long>(ReadProcessMemory().residentBytes / 1024)};
}

std::string LiveCounts::Describe() const {
  return "objects " + std::to_string(objects) + ", tweens " + std::to_string(tweens) + ", routines " +
         std::to_string(routines) + ", listeners " + std::to_string(listeners) + ", resident " +
         std::to_string(residentKb) + " kB";
}

}  // namespace app

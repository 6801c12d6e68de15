#include "engine/paths/PathTypes.h"

#include "engine/nav/NavMeshBuilder.h"

#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"

namespace eng {

void RegisterPathTypes(data::ComponentRegistry& registry) {
  registry.Enum<PathLoopMode>({{PathLoopMode::None, "none"},
                               {PathLoopMode::Loop, "loop"},
                               {PathLoopMode::PingPong, "pingPong"},
                               {PathLoopMode::Random, "random"}});
  registry.Register<WaypointPath>("WaypointPath");
  registry.Register<PathFollower>("PathFollower")
      .Field("path", &PathFollower::path)
      .Field("startOnActivation", &PathFollower::startOnActivation)
      .Field("moveToPathFirst", &PathFollower::moveToPathFirst)
      .Field("loopMode", &PathFollower::loopMode)
      .Field("speed", &PathFollower::speed, {0, NavLimits::kMaxAgentSpeed})
      .Field("arrivalDistance", &PathFollower::arrivalDistance)
      .Field("onMovementStart", &PathFollower::onMovementStart)
      .Field("onMovementEnd", &PathFollower::onMovementEnd)
      .Method("StartMove", &PathFollower::StartMove)
      .Method("Stop", &PathFollower::Stop)
      .Method("Resume", &PathFollower::Resume);
}

}  // namespace eng

#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace eng {

void RegisterNavTypes(data::ComponentRegistry& registry) {
  using L = NavLimits;
  const data::FieldLimits extent{-L::kMaxExtent, L::kMaxExtent};
  const data::FieldLimits size{0, 2 * L::kMaxExtent};
  const data::FieldLimits cell{L::kMinCell, L::kMaxCell};
  registry.Register<NavMeshSurface>("NavMeshSurface")
      .Field("center", &NavMeshSurface::center, extent)
      .Field("size", &NavMeshSurface::size, size)
      .Field("agentRadius", &NavMeshSurface::agentRadius, {0, L::kMaxAgentRadius})
      .Field("agentHeight", &NavMeshSurface::agentHeight, {L::kMinCell, L::kMaxAgentSize})
      .Field("agentClimb", &NavMeshSurface::agentClimb, {0, L::kMaxAgentSize})
      .Field("cellSize", &NavMeshSurface::cellSize, cell)
      .Field("cellHeight", &NavMeshSurface::cellHeight, cell);
  registry.Register<NavMeshObstacle>("NavMeshObstacle")
      .Field("center", &NavMeshObstacle::center, extent)
      .Field("size", &NavMeshObstacle::size, size);
  registry.Register<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed, {0, L::kMaxAgentSpeed})
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration, {0, L::kMaxAgentAcceleration})
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, {0, L::kMaxStoppingDistance})
      .Field("radius", &NavMeshAgent::radius, {L::kMinAgentSize, L::kMaxCrowdAgentRadius})
      .Field("height", &NavMeshAgent::height, {L::kMinAgentSize, L::kMaxAgentSize})
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace eng

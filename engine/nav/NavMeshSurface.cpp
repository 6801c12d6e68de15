/*
 * Ties a floor box to the world's shared mesh service: the first build waits for Start, and later
 * enables rebuild.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"

namespace eng {

NavMeshBuildSettings NavMeshSurface::settings() const {
  return {agentRadius, agentHeight, agentClimb, cellSize, cellHeight};
}

NavBox NavMeshSurface::WorldBox() const { return WorldBoxOf(transform(), center, size); }

void NavMeshSurface::OnEnable() {
  // False on the first enable, while nav_ is still null; Start sets both.
  if (started_) nav_->BuildFromScene();
}

void NavMeshSurface::Start() {
  started_ = true;
  nav_ = &world().Service<NavMesh>();
  nav_->BuildFromScene();
}

void NavMeshSurface::OnDisable() {
  if (nav_) nav_->SurfaceDisabled(this);
}

}  // namespace eng

// The navigation mesh of a game world (world.Service<NavMesh>()): built once a scene is loaded
// (NavMeshSurface asks for it on its first frame), queried for points and paths, and the frame
// system that moves every NavMeshAgent after Update. Without a mesh, queries answer "nothing
// found" and agents wait; rebuilding puts every agent back on the new mesh and plans again
// the paths of those that had a destination.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavPath.h"

namespace eng {

class NavCrowd;
class NavMeshAgent;
class NavMeshSurface;
class NavQuery;
class World;

class NavMesh : public FrameSystem {
 public:
  explicit NavMesh(World& world);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // The navigation mesh of World::Current().
  static NavMesh& Current();

  // Replaces the mesh with one built from these floors and obstacles; on failure logs why and
  // keeps the mesh it had.
  bool Build(const NavMeshBuildSettings& settings, std::span<const NavBox> floors,
             std::span<const NavBox> obstacles);
  // Builds from every enabled NavMeshSurface (the first one's settings) and NavMeshObstacle on
  // active objects of the loaded scenes.
  bool BuildFromScene();
  void Clear();

  bool isBuilt() const { return mesh_ != nullptr; }
  // The enabled agents, in the order they were enabled.
  const std::vector<NavMeshAgent*>& agents() const { return agents_; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  int polygonCount() const;

  // The mesh point nearest `source` within `maxDistance`.
  bool SamplePosition(Vec3 source, float maxDistance, NavMeshHit& hit) const;
  // The path an agent standing at `source` would walk to `target`; false when there is none
  // (no mesh, or `source` off it). Off-mesh or unreachable targets give partial paths.
  bool CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path) const;

  void OnAfterUpdate() override;

 private:
  friend class NavMeshAgent;
  friend class NavMeshSurface;

  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  void Halt(NavMeshAgent& agent);
  bool Place(NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent) const;
  // A surface the mesh was built from stops: the mesh goes with it.
  void SurfaceDisabled(const NavMeshSurface* surface);

  World& world_;
  NavMeshBuildSettings settings_;
  NavMeshPtr mesh_;
  std::unique_ptr<NavQuery> query_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<Ref<NavMeshSurface>> sources_;
};

}  // namespace eng

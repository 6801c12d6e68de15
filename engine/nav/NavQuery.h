// Queries over a built navigation mesh, shared by the world service and the agents: the nearest
// point on the mesh, where an agent stands, where a path to a point ends, polygon paths and the
// corner lists and lengths of those paths.
//
// A target counts as on the mesh when the mesh passes within `agentRadius` plus two cells of
// it (the band kept clear around obstacles); a target farther off, or on a part of the mesh
// that cannot be reached, ends its path at the nearest reachable point with a partial status.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavPath.h"

namespace eng {

struct NavPoint {
  dtPolyRef ref = 0;
  Vec3 position;
  explicit operator bool() const { return ref != 0; }
};

// A polygon path and the point it ends at.
struct NavPlan {
  static constexpr int kMaxPolys = 256;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  Vec3 end;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

class NavQuery {
 public:
  NavQuery(const dtNavMesh& mesh, const NavMeshBuildSettings& settings);
  ~NavQuery();
  NavQuery(const NavQuery&) = delete;
  NavQuery& operator=(const NavQuery&) = delete;

  bool ready() const { return query_ != nullptr; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  const dtQueryFilter& filter() const { return filter_; }

  // The nearest mesh point inside the box of `halfExtents` around `p`.
  NavPoint Nearest(Vec3 p, Vec3 halfExtents) const;
  // Where an agent whose object stands at `p` is put: the nearest point within a couple of
  // metres across and an agent's height up or down.
  NavPoint Place(Vec3 p) const;
  // The mesh point a path to `target` aims for, and whether the target counts as on the mesh.
  NavPoint Target(Vec3 target, bool& onMesh) const;
  // The polygons from `from` toward `target`; the plan ends on the nearest reachable point.
  void Plan(const NavPoint& from, Vec3 target, NavPlan& plan) const;
  // The point nearest `target` on the part of the mesh that `from` connects to.
  NavPoint NearestReachable(const NavPoint& from, Vec3 target) const;
  // The corners of the straightened path from `from` to `to` along `polys`, ends included.
  void Corners(Vec3 from, Vec3 to, const dtPolyRef* polys, int count, std::vector<Vec3>& out) const;
  // The length of that straightened path.
  float Length(Vec3 from, Vec3 to, const dtPolyRef* polys, int count) const;

 private:
  int StraightPath(Vec3 from, Vec3 to, const dtPolyRef* polys, int count, float* corners,
                   int maxCorners) const;
  bool FindPath(const NavPoint& from, const NavPoint& to, NavPlan& plan) const;

  NavMeshBuildSettings settings_;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  mutable std::vector<dtPolyRef> reachable_;  // scratch for NearestReachable
};

}  // namespace eng

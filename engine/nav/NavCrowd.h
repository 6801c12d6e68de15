// The agents on one built mesh, moved together by Detour's crowd (path corridors, steering,
// avoidance of each other, staying on the mesh). Paths are planned here, in full, in the
// update after SetDestination, and handed to the crowd's corridors, so an agent's path is
// never more than one update behind its destination. Near the end of a path the agent brakes
// with its own acceleration and stops on the point (or at its stopping distance).
#pragma once

#include <DetourCrowd.h>

#include <span>

#include "engine/nav/NavQuery.h"

namespace eng {

class NavMeshAgent;

class NavCrowd {
 public:
  // Each slot holds an agent and its 256-polygon corridor, 1.7 KB, from the start; the busiest
  // scenes walk 13 (a level) to 40 (ten people with their helpers) agents at once.
  static constexpr int kMaxAgents = 128;

  NavCrowd(dtNavMesh& mesh, const NavQuery& query);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  bool ready() const { return crowd_ != nullptr; }

  // Puts the agent, standing, on the mesh point nearest its object; false when none is near.
  bool Place(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  // Ends the agent's walk where it stands.
  void Halt(NavMeshAgent& agent);
  // Plans pending paths, steers and moves every agent by `dt` seconds, writes their objects.
  void Tick(std::span<NavMeshAgent* const> agents, float dt);
  float RemainingDistance(const NavMeshAgent& agent) const;

 private:
  void Prepare(NavMeshAgent& agent, float dt);
  bool KeepPlaced(NavMeshAgent& agent);
  void ReportOffMesh(NavMeshAgent& agent);
  void PlanPath(NavMeshAgent& agent);
  void SteerBraking(NavMeshAgent& agent, float dt);
  void Finish(NavMeshAgent& agent, float dt);
  void Arrive(NavMeshAgent& agent, float distance);
  void StandAt(NavMeshAgent& agent, Vec3 point, dtPolyRef ref);
  void SyncParams(NavMeshAgent& agent);

  dtCrowd* crowd_ = nullptr;
  const NavQuery& query_;
  NavPlan plan_;  // scratch for PlanPath
  bool fullReported_ = false;
};

}  // namespace eng

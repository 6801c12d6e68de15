// A character that walks the navigation mesh. SetDestination asks for a path; the world's
// navigation service computes it in its next update (after Update, before LateUpdate), then
// steers the agent along it every frame, keeping it on the mesh and clear of other agents, and
// moves and turns the object. The agent stops when it is `stoppingDistance` from the end of its
// path (exactly on the end when that is 0).
//
// While an agent walks, it owns its object's position: moving the object from outside puts the
// agent there and plans its path again. A standing agent follows its object instead, so tweens
// and scripts may place a standing character freely.
//
// Reading the state: `pathPending` from SetDestination until the path exists; meanwhile
// `remainingDistance` is infinite. `pathStatus` tells whether the path reaches the destination
// (a destination off the mesh, or in a part of it that cannot be reached, gives a partial path
// to the nearest reachable point). An agent that is disabled, or has no mesh under it, does not
// move; SetDestination on a disabled agent is refused.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/nav/NavPath.h"

namespace eng {

class NavMesh;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // metres per second
  float angularSpeed = 120.0f;  // degrees per second while turning toward its movement
  float acceleration = 8.0f;   // metres per second squared, speeding up and braking
  float stoppingDistance = 0.0f;
  float radius = 0.5f;  // how much room the agent keeps from other agents
  float height = 2.0f;
  bool isStopped = false;  // keeps the path but brakes to a stand

  // Asks for a path to `target`; false when the agent is not enabled on an active object.
  bool SetDestination(Vec3 target);
  // Forgets the path and stands still.
  void ResetPath();
  // Puts the agent (and its object) on the mesh point nearest `position`, standing; false when
  // there is no mesh near it.
  bool Warp(Vec3 position);

  Vec3 destination() const { return destination_; }
  // Walking a planned path (not yet at its end).
  bool hasPath() const { return motion_ != Motion::Standing; }
  bool pathPending() const { return pending_; }
  NavMeshPathStatus pathStatus() const { return status_; }
  // Along the path to its end; 0 without a destination, infinite while pending or invalid.
  float remainingDistance() const;
  Vec3 velocity() const { return velocity_; }
  bool isOnNavMesh() const { return slot_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavCrowd;
  friend class NavMesh;

  enum class Motion { Standing, Following, Braking };

  NavMesh* nav_ = nullptr;  // set while enabled
  int slot_ = -1;           // the crowd's agent index while on the mesh
  Motion motion_ = Motion::Standing;
  bool hasDestination_ = false;
  bool pending_ = false;
  bool offMeshReported_ = false;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
  Vec3 destination_;
  Vec3 pathEnd_;
  Vec3 velocity_;
  float stoppedAt_ = 0;  // the remaining distance at which it last stopped
  Vec3 written_;         // the object position the agent last wrote while walking
  Vec3 placedFrom_;      // the object position the standing agent was placed from
  Vec3 placedAt_;        // the mesh point it stands on
  std::uint64_t placedRef_ = 0;  // and the mesh polygon of that point
};

}  // namespace eng

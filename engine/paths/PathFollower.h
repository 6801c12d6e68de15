// Walks its object along a waypoint path. With `startOnActivation` it starts on the first frame
// after its object becomes active; setting a path while active starts that path at once.
// Starting either walks to the first waypoint (`moveToPathFirst`) or puts the object on it,
// then visits the waypoints in the order the loop mode says:
//   None      first to last, then stops and raises onMovementEnd
//   Loop      first to last, then the first again, forever
//   PingPong  first to last and back, forever
//   Random    any other waypoint each time, forever
// onMovementStart is raised once per start. An object with an enabled NavMeshAgent on the mesh
// walks through it (one destination per waypoint, at the follower's speed, so it stays on the
// mesh and keeps clear of others); otherwise it moves straight from point to point.
// Intermediate waypoints count as passed within `arrivalDistance`; the last one of a None walk
// only when the object stands on it (or as near as the mesh lets it come).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/paths/WaypointPath.h"

namespace eng {

class NavMeshAgent;

enum class PathLoopMode { None, Loop, PingPong, Random };

class PathFollower : public Component {
 public:
  Ref<WaypointPath> path;
  bool startOnActivation = false;
  bool moveToPathFirst = false;
  PathLoopMode loopMode = PathLoopMode::None;
  float speed = 2.0f;            // metres per second
  float arrivalDistance = 0.5f;  // metres
  Event<> onMovementStart;
  Event<> onMovementEnd;

  // Follows `newPath` from its start when active (a listener of onMovementEnd may call this:
  // the new walk starts once every listener has run); an empty path stops the walk.
  void SetPath(WaypointPath* newPath);
  // Starts the path from its beginning (on activation when inactive).
  void StartMove();
  // Halts where it is, keeping its place on the path; Resume goes on from there.
  void Stop();
  void Resume();

  bool isMoving() const { return moving_ && !stopped_; }
  // The index of the waypoint it is walking to.
  int currentWaypoint() const { return target_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  NavMeshAgent* UsableAgent() const;
  void PlaceOnFirstWaypoint(Vec3 first);
  void HeadForTarget();
  bool AgentReached(const NavMeshAgent& agent) const;
  bool StepToward(Vec3 goal, float dt);
  bool OnLastWaypoint() const;
  int NextWaypoint();
  void Advance();
  void Finish();
  void Halt();

  bool active_ = false;  // between OnEnable and OnDisable
  bool moving_ = false;
  bool stopped_ = false;
  bool startPending_ = false;
  bool agentDriven_ = false;  // the agent walks to the current target
  bool raisingEnd_ = false;
  bool restartAfterEnd_ = false;
  int target_ = -1;
  int direction_ = 1;  // ping-pong's way along the path
};

}  // namespace eng

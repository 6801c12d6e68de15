/*
 * Walks an object along its waypoints as a small state machine driven by Update. StartMove picks
 * the first target, each Update either watches the NavMeshAgent or steps the transform, and
 * Advance picks the next target or finishes. A paused walk keeps moving_ and target_ and only sets
 * stopped_, so Resume can carry on. agentDriven_ tells whether the agent has been sent to the
 * current target; while it is false, Update sends any usable agent there.
 */
#include "engine/paths/PathFollower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"

namespace eng {

void PathFollower::SetPath(WaypointPath* newPath) {
  path = newPath;
  if (!active_) return;
  if (newPath) StartMove();
  else Halt();
}

void PathFollower::StartMove() {
  // Called from an onMovementEnd listener, so the start is only noted; Finish carries it out after
  // the remaining listeners have run.
  if (raisingEnd_) {
    restartAfterEnd_ = true;
    return;
  }
  startPending_ = !active_;  // an inactive follower starts once it is active
  if (startPending_) return;
  WaypointPath* p = path.get();
  if (!p || p->waypointCount() == 0) {
    Log::Error("PathFollower on '" + gameObject()->name() + "' has " +
               (p ? "no waypoints on its path '" + p->gameObject()->name() + "'"
                  : std::string("no path to follow")));
    Halt();
    return;
  }
  moving_ = true;
  stopped_ = false;
  direction_ = 1;
  target_ = 0;
  if (!moveToPathFirst) {
    PlaceOnFirstWaypoint(p->WaypointPosition(0));
    // A None path with one waypoint has no next one, so target_ stays 0.
    if (!OnLastWaypoint()) target_ = NextWaypoint();
  }
  HeadForTarget();
  // Raised last, so a listener sees the new target and can already stop the walk.
  onMovementStart.Invoke();
}

void PathFollower::Stop() {
  if (!moving_ || stopped_) return;
  stopped_ = true;
  // The agent's path is cleared only while this follower is driving it.
  if (NavMeshAgent* agent = UsableAgent(); agent && agentDriven_) agent->ResetPath();
  agentDriven_ = false;
}

void PathFollower::Resume() {
  if (!moving_ || !stopped_) return;
  stopped_ = false;
  HeadForTarget();
}

void PathFollower::OnEnable() {
  active_ = true;
  // The walk itself begins in Update. A start asked for while inactive is kept even without
  // startOnActivation.
  startPending_ = startPending_ || (startOnActivation && path);
}

void PathFollower::OnDisable() {
  active_ = false;
  startPending_ = false;
  // Disabling from an onMovementEnd listener thus cancels a restart requested earlier in the same
  // event.
  restartAfterEnd_ = false;
  Halt();
}

void PathFollower::Halt() {
  if (NavMeshAgent* agent = UsableAgent(); agent && agentDriven_) agent->ResetPath();
  moving_ = false;
  stopped_ = false;
  agentDriven_ = false;
}

void PathFollower::Update() {
  if (startPending_) StartMove();
  if (!moving_ || stopped_) return;
  WaypointPath* p = path.get();
  if (!p || target_ >= p->waypointCount()) {  // the path went away or lost waypoints
    Halt();
    return;
  }
  NavMeshAgent* agent = UsableAgent();
  // Clearing the flag makes an agent that becomes usable again get its destination anew.
  if (!agent) agentDriven_ = false;
  else if (!agentDriven_) HeadForTarget();
  bool reached =
      agent ? AgentReached(*agent) : StepToward(p->WaypointPosition(target_), world().time().deltaTime());
  if (reached) Advance();
}

NavMeshAgent* PathFollower::UsableAgent() const {
  NavMeshAgent* agent = GetComponent<NavMeshAgent>();
  return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh() ? agent : nullptr;
}

void PathFollower::PlaceOnFirstWaypoint(Vec3 first) {
  NavMeshAgent* agent = GetComponent<NavMeshAgent>();
  // The agent need not be on the mesh yet, so UsableAgent's stricter test is not used.
  if (agent && agent->isActiveAndEnabled()) agent->Warp(first);
  else transform().SetPosition(first);
}

void PathFollower::HeadForTarget() {
  NavMeshAgent* agent = UsableAgent();
  agentDriven_ = agent != nullptr;
  if (!agent) return;
  // Copied once per destination, so a speed changed midway reaches the agent with the next target,
  // whereas StepToward reads it every frame.
  agent->speed = speed;
  agent->SetDestination(path->WaypointPosition(target_));
}

// Passed once it stands (at the end of its path, or as near as it gets), or, short of the
// last waypoint, once it is within the arrival distance along its path.
bool PathFollower::AgentReached(const NavMeshAgent& agent) const {
  // Checked before hasPath, so that a path still being worked out is not taken for a finished one.
  if (agent.pathPending()) return false;
  if (!agent.hasPath()) return true;
  if (OnLastWaypoint()) return false;
  // An agent with a stoppingDistance of 1 may never come within an arrivalDistance of 0.5, so the
  // larger counts. The distance along the path is tested too, because a waypoint behind a wall can
  // be close yet a long walk away.
  float reach = std::max(arrivalDistance, agent.stoppingDistance);
  Vec3 to = path->WaypointPosition(target_) - agent.transform().position();
  return std::hypot(to.x, to.z) <= reach && agent.remainingDistance() <= reach;
}

bool PathFollower::StepToward(Vec3 goal, float dt) {
  Transform& t = transform();
  Vec3 to = goal - t.position();
  float distance = to.Length();
  float step = std::max(0.0f, speed) * dt;
  if (std::hypot(to.x, to.z) > 1e-4f) t.SetRotation(Quat::LookRotation({to.x, 0, to.z}));
  // Lands exactly on the goal instead of overshooting, and keeps a zero distance out of the
  // division below. At speed 2 and dt 0.02 the step is 0.04.
  if (distance <= step) {
    t.SetPosition(goal);
    return true;
  }
  if (!OnLastWaypoint() && distance <= arrivalDistance) return true;
  t.SetPosition(t.position() + to * (step / distance));
  return false;
}

bool PathFollower::OnLastWaypoint() const {
  return loopMode == PathLoopMode::None && target_ + 1 >= path->waypointCount();
}

// The waypoint after the current one; ping-pong turns round at either end.
int PathFollower::NextWaypoint() {
  int count = path->waypointCount();
  if (count == 1) return 0;
  switch (loopMode) {
    case PathLoopMode::None:
    case PathLoopMode::Loop:
      return (target_ + 1) % count;
    case PathLoopMode::PingPong:
      // With three waypoints, at target_ 2 going forward, 3 is out of range, so the direction
      // flips and 1 comes next.
      if (target_ + direction_ < 0 || target_ + direction_ >= count) direction_ = -direction_;
      return target_ + direction_;
    case PathLoopMode::Random: {
      int pick = world().random().Range(0, count - 1);
      // Skips the current waypoint: with target_ 1, picks of 0, 1 and 2 become 0, 2 and 3.
      return pick >= target_ ? pick + 1 : pick;
    }
  }
  return 0;
}

void PathFollower::Advance() {
  if (OnLastWaypoint()) {
    Finish();
    return;
  }
  target_ = NextWaypoint();
  HeadForTarget();
}

void PathFollower::Finish() {
  // Cleared before the event, so listeners find isMoving() false.
  moving_ = false;
  agentDriven_ = false;
  raisingEnd_ = true;
  onMovementEnd.Invoke();
  raisingEnd_ = false;
  if (!restartAfterEnd_) return;
  restartAfterEnd_ = false;
  if (active_) StartMove();
}

}  // namespace eng

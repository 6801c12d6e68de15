#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"

namespace eng {

namespace {

constexpr float kArriveSlack = 0.02f;  // metres: closer than this to the stop counts as there
constexpr float kMoveEpsilon = 1e-3f;  // an object moved by less than this has not moved
constexpr float kTurnSpeedFloor = 0.05f;  // slower than this an agent keeps its heading
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

bool Moved(Vec3 a, Vec3 b) { return (a - b).SqrLength() > kMoveEpsilon * kMoveEpsilon; }

float Horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  using L = NavLimits;
  p.radius = std::clamp(a.radius, L::kMinAgentSize, L::kMaxCrowdAgentRadius);
  p.height = std::clamp(a.height, L::kMinAgentSize, L::kMaxAgentSize);
  p.maxAcceleration = std::clamp(a.acceleration, 0.0f, L::kMaxAgentAcceleration);
  p.maxSpeed = a.isStopped ? 0.0f : std::clamp(a.speed, 0.0f, L::kMaxAgentSpeed);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  // Avoidance steers round other agents; a separation force would also keep pushing a
  // braking agent away from anyone standing near its stop.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// How far from its stop an agent starts braking: where its acceleration brings it from full
// speed to a stand, and never later than the crowd itself starts slowing down.
float BrakingReach(const NavMeshAgent& a) {
  // Stopping from speed v takes v * v / (2 * a): 4 m/s at 4 m/s2 needs 16 / 8 = 2 m, which beats
  // the 1 m lower bound of a 0.5 m radius.
  float reach = a.acceleration > 0 ? a.speed * a.speed / (2 * a.acceleration) : 0;
  return std::max(2 * a.radius, reach);
}

// The length of the straightened path still ahead when its end is among the agent's corners.
float CornerDistance(const dtCrowdAgent& ag) {
  if (ag.ncorners == 0) return dtVdist(ag.npos, ag.targetPos);
  // The crowd keeps just the next few corners. Without the end among them the length is unknown,
  // and infinity keeps Finish from braking or arriving.
  if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return kInfinity;
  float sum = dtVdist(ag.npos, &ag.cornerVerts[0]);
  for (int i = 1; i < ag.ncorners; ++i) sum += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
  return sum;
}

void FaceMovement(NavMeshAgent& a, Vec3 velocity, float dt) {
  if (std::hypot(velocity.x, velocity.z) < kTurnSpeedFloor) return;
  Transform& t = a.transform();
  Vec3 f = t.forward();
  float yaw = std::atan2(f.x, f.z) * kRad2Deg;
  float wanted = std::atan2(velocity.x, velocity.z) * kRad2Deg;
  // Picks the short way round: from 170 to -170 degrees, delta is 20, not -340.
  float delta = std::remainder(wanted - yaw, 360.0f);
  float step = std::max(0.0f, a.angularSpeed) * dt;
  yaw += std::clamp(delta, -step, step);
  // The rotation is rebuilt from yaw alone, so any pitch or roll is dropped.
  t.SetRotation(Quat::AngleAxis(yaw, Vec3::Up()));
}

// Clears the actual, desired and avoidance-adjusted velocities together, so no old speed carries
// into the next update.
void ZeroVelocity(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
}

}  // namespace

NavCrowd::NavCrowd(dtNavMesh& mesh, const NavQuery& query) : query_(query) {
  crowd_ = dtAllocCrowd();
  if (crowd_ && !crowd_->init(kMaxAgents, NavLimits::kMaxCrowdAgentRadius, &mesh)) {
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
  }
  if (!crowd_) return;
  // Few velocity samples: enough for shoppers passing in an aisle, cheap for a hundred of them.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

// --- membership ------------------------------------------------------------------------------

bool NavCrowd::Place(NavMeshAgent& a) {
  // Gives up any slot already held, so an agent never occupies two.
  Remove(a);
  a.motion_ = NavMeshAgent::Motion::Standing;
  a.velocity_ = {};
  // Recorded before the search, so after a failure KeepPlaced tries again only once the object
  // moves or a destination is pending.
  a.placedFrom_ = a.written_ = a.transform().position();
  NavPoint p = query_.Place(a.placedFrom_);
  if (!p) return false;
  dtCrowdAgentParams params = ParamsOf(a);
  int slot = crowd_->addAgent(&p.position.x, &params);
  if (slot < 0) {
    if (!fullReported_)
      Log::Error("Navigation: more than " + std::to_string(kMaxAgents) + " agents; '" +
                 a.gameObject()->name() + "' stands still");
    fullReported_ = true;
    return false;
  }
  a.slot_ = slot;
  a.placedAt_ = p.position;
  a.placedRef_ = p.ref;
  a.offMeshReported_ = false;
  return true;
}

void NavCrowd::Remove(NavMeshAgent& a) {
  if (a.slot_ >= 0) crowd_->removeAgent(a.slot_);
  a.slot_ = -1;
}

void NavCrowd::Halt(NavMeshAgent& a) {
  a.motion_ = NavMeshAgent::Motion::Standing;
  a.velocity_ = {};
  if (a.slot_ < 0) return;
  // The slot is kept, so the agent remains in the crowd as an obstacle for others.
  crowd_->resetMoveTarget(a.slot_);
  dtCrowdAgent& ag = *crowd_->getEditableAgent(a.slot_);
  ZeroVelocity(ag);
  StandAt(a, V(ag.npos), ag.corridor.getFirstPoly());
}

// Position, corridor and recorded placement change together, and ref must be the polygon under
// point. The object is not moved here; a caller that moves it must do so first.
void NavCrowd::StandAt(NavMeshAgent& a, Vec3 point, dtPolyRef ref) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(a.slot_);
  dtVcopy(ag.npos, &point.x);
  ag.corridor.reset(ref, &point.x);
  a.placedAt_ = point;
  a.placedRef_ = ref;
  a.placedFrom_ = a.written_ = a.transform().position();
}

// --- the frame -------------------------------------------------------------------------------

void NavCrowd::Tick(std::span<NavMeshAgent* const> agents, float dt) {
  for (NavMeshAgent* a : agents) Prepare(*a, dt);
  // With no time to simulate, paths have still been planned but nobody moves.
  if (dt <= 0) return;
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents)
    if (a->slot_ >= 0) Finish(*a, dt);
}

void NavCrowd::Prepare(NavMeshAgent& a, float dt) {
  if (!KeepPlaced(a)) {
    if (a.pending_) ReportOffMesh(a);
    return;
  }
  SyncParams(a);
  if (a.pending_) PlanPath(a);
  if (a.motion_ == NavMeshAgent::Motion::Braking) SteerBraking(a, dt);
}

// A standing agent goes where its object was put; a walking one whose object was moved from
// outside starts from there and plans again.
bool NavCrowd::KeepPlaced(NavMeshAgent& a) {
  Vec3 at = a.transform().position();
  // Read before Place, which resets motion_ to Standing.
  bool standing = a.motion_ == NavMeshAgent::Motion::Standing;
  if (a.slot_ < 0) {
    if (Moved(at, a.placedFrom_) || a.pending_) Place(a);
  } else if (standing ? Moved(at, a.placedFrom_) : Moved(at, a.written_)) {
    Place(a);
    if (!standing && a.hasDestination_) a.pending_ = true;
  }
  return a.slot_ >= 0;
}

void NavCrowd::ReportOffMesh(NavMeshAgent& a) {
  // Cleared so the mesh is not searched again every frame for the same destination.
  a.pending_ = false;
  a.status_ = NavMeshPathStatus::PathInvalid;
  if (a.offMeshReported_) return;
  a.offMeshReported_ = true;
  Log::Error("NavMeshAgent on '" + a.gameObject()->name() +
             "' is not on the navigation mesh; it cannot walk to its destination");
}

void NavCrowd::PlanPath(NavMeshAgent& a) {
  a.pending_ = false;
  dtCrowdAgent& ag = *crowd_->getEditableAgent(a.slot_);
  query_.Plan({ag.corridor.getFirstPoly(), V(ag.npos)}, a.destination_, plan_);
  a.status_ = plan_.status;
  if (plan_.status == NavMeshPathStatus::PathInvalid) {
    Halt(a);
    return;
  }
  // The path goes straight into the corridor, which needs at least one polygon. The target fields
  // below are set as if the crowd had found the path itself, so it follows at once without queuing
  // a search.
  ag.corridor.setCorridor(&plan_.end.x, plan_.polys, plan_.count);
  // Drops the cached nearby walls, which belong to the old corridor.
  ag.boundary.reset();
  ag.partial = plan_.status == NavMeshPathStatus::PathPartial;
  ag.targetRef = plan_.polys[plan_.count - 1];
  dtVcopy(ag.targetPos, &plan_.end.x);
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = false;
  ag.targetReplanTime = 0;
  ag.targetState = DT_CROWDAGENT_TARGET_VALID;
  a.pathEnd_ = plan_.end;
  a.motion_ = NavMeshAgent::Motion::Following;
}

// On the last straight stretch the agent steers itself: toward the end at the speed from which
// its acceleration still stops it there.
void NavCrowd::SteerBraking(NavMeshAgent& a, float dt) {
  const dtCrowdAgent& ag = *crowd_->getAgent(a.slot_);
  Vec3 to = a.pathEnd_ - V(ag.npos);
  to.y = 0;
  float d = to.Length();
  // Braking begins within one BrakingReach of the stop, so being beyond two means the agent was
  // displaced.
  if (d > 2 * BrakingReach(a) + a.stoppingDistance) {  // pushed off its line by others
    a.pending_ = true;
    PlanPath(a);
    return;
  }
  float left = std::max(0.0f, d - a.stoppingDistance);
  float top = a.isStopped ? 0.0f : std::max(0.0f, a.speed);
  float stoppable = a.acceleration > 0 ? std::sqrt(2 * a.acceleration * left) : top;
  // The lowest limit wins. With acceleration 8 and 0.25 m left, stoppable is sqrt(4) = 2 m/s; if
  // dt is 0.25 s, left / dt = 1 m/s wins and the step ends on the stop instead of past it.
  float v = std::min({top, stoppable, dt > 0 ? left / dt : 0.0f});
  Vec3 velocity = d > 1e-5f ? to * (v / d) : Vec3{};
  crowd_->requestMoveVelocity(a.slot_, &velocity.x);
}

void NavCrowd::Finish(NavMeshAgent& a, float dt) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(a.slot_);
  if (a.motion_ == NavMeshAgent::Motion::Standing) {  // others' pushes do not move it
    ZeroVelocity(ag);
    StandAt(a, a.placedAt_, static_cast<dtPolyRef>(a.placedRef_));
    return;
  }
  Vec3 pos = V(ag.npos);
  a.velocity_ = V(ag.vel);
  a.transform().SetPosition(pos);
  // Read back from the transform, so KeepPlaced later compares with what the object itself
  // reports.
  a.written_ = a.transform().position();
  FaceMovement(a, a.velocity_, dt);
  bool braking = a.motion_ == NavMeshAgent::Motion::Braking;
  float d = braking ? Horizontal(pos, a.pathEnd_) : CornerDistance(ag);
  // With a stopping distance of 1, d = 1.015 leaves 0.015, within the slack, and counts as
  // arrived.
  if (d - a.stoppingDistance <= kArriveSlack) Arrive(a, d);
  else if (!braking && ag.ncorners <= 1 && d - a.stoppingDistance <= BrakingReach(a))
    a.motion_ = NavMeshAgent::Motion::Braking;
}

void NavCrowd::Arrive(NavMeshAgent& a, float distance) {
  crowd_->resetMoveTarget(a.slot_);
  dtCrowdAgent& ag = *crowd_->getEditableAgent(a.slot_);
  ZeroVelocity(ag);
  Vec3 at = V(ag.npos);
  dtPolyRef ref = ag.corridor.getFirstPoly();
  if (a.stoppingDistance <= kArriveSlack) {
    // The tight box finds the polygon belonging to the exact end point. If none is found, the
    // agent stays at its current position and polygon.
    NavPoint end = query_.Nearest(a.pathEnd_, {kArriveSlack, a.height, kArriveSlack});
    if (end) {
      at = a.pathEnd_;
      ref = end.ref;
    }
    distance = 0;
  }
  // Must precede StandAt, which records the object's position; otherwise the next KeepPlaced could
  // take this move for an outside one.
  a.transform().SetPosition(at);
  StandAt(a, at, ref);
  a.motion_ = NavMeshAgent::Motion::Standing;
  a.velocity_ = {};
  // Trims the slack: stopping distance 2 reached at 2.015 is stored as 2.
  a.stoppedAt_ = std::clamp(distance, 0.0f, std::max(0.0f, a.stoppingDistance));
}

void NavCrowd::SyncParams(NavMeshAgent& a) {
  const dtCrowdAgentParams& now = crowd_->getAgent(a.slot_)->params;
  dtCrowdAgentParams want = ParamsOf(a);
  // The other parameters are constant or derived from the radius, so these four reveal any change,
  // including isStopped through maxSpeed.
  if (now.radius != want.radius || now.height != want.height || now.maxSpeed != want.maxSpeed ||
      now.maxAcceleration != want.maxAcceleration)
    crowd_->updateAgentParameters(a.slot_, &want);
}

float NavCrowd::RemainingDistance(const NavMeshAgent& a) const {
  if (a.slot_ < 0) return kInfinity;
  const dtCrowdAgent& ag = *crowd_->getAgent(a.slot_);
  if (a.motion_ == NavMeshAgent::Motion::Braking) return Horizontal(V(ag.npos), a.pathEnd_);
  // With no corners CornerDistance would return the straight line to the target, so infinity is
  // used to reach the corridor measurement below.
  float d = ag.ncorners > 0 ? CornerDistance(ag) : kInfinity;  // no corners yet right after planning
  if (d < kInfinity) return d;
  const dtPathCorridor& c = ag.corridor;
  return query_.Length(V(ag.npos), V(c.getTarget()), c.getPath(), c.getPathCount());
}

}  // namespace eng

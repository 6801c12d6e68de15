/*
 * Answers nearest-point and path questions over one Detour mesh through a single query object.
 * Plan leads: Target picks the mesh point to aim for, FindPath collects polygons toward it, and
 * when those stop short NearestReachable supplies another end. StraightPath later turns such
 * polygons into corner points, which Corners copies out and Length adds up. Const calls still
 * share the query's search state and the reachable_ scratch list, so two threads must not use one
 * NavQuery at once.
 */
#include "engine/nav/NavQuery.h"

#include <cmath>

namespace eng {

namespace {

constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxCorners = 64;
constexpr float kPlaceReach = 2.0f;   // metres across within which an agent finds the mesh
constexpr float kFarSearch = 200.0f;  // the farthest an off-mesh target looks for the mesh
constexpr size_t kMaxReachable = 4096;  // polygons searched for the nearest reachable point

float HorizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// Detour keeps a pointer to the mesh, so the mesh must outlive this object. A failed allocation or
// init leaves query_ null, which ready() reports.
NavQuery::NavQuery(const dtNavMesh& mesh, const NavMeshBuildSettings& settings)
    : settings_(settings), reachable_(kMaxReachable) {
  query_ = dtAllocNavMeshQuery();
  if (query_ && dtStatusFailed(query_->init(&mesh, kMaxSearchNodes))) {
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
  }
}

NavQuery::~NavQuery() { dtFreeNavMeshQuery(query_); }

NavPoint NavQuery::Nearest(Vec3 p, Vec3 halfExtents) const {
  NavPoint out;
  if (!query_) return out;
  // Finding no polygon in the box counts as success in Detour and gives a ref of 0, so callers
  // test the NavPoint itself.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &out.ref, &out.position.x)))
    out.ref = 0;
  return out;
}

NavPoint NavQuery::Place(Vec3 p) const {
  float up = settings_.agentHeight + settings_.agentClimb;
  return Nearest(p, {kPlaceReach, up, kPlaceReach});
}

NavPoint NavQuery::Target(Vec3 target, bool& onMesh) const {
  float reach = settings_.agentRadius + 2 * settings_.cellSize;
  NavPoint near = Nearest(target, {reach, settings_.agentHeight, reach});
  // Detour matches polygons whose bounds overlap the box, so the point found can lie beyond reach;
  // the distance across settles it. A radius of 0.35 and cells of 0.2 give a reach of 0.75.
  onMesh = near && HorizontalDistance(near.position, target) <= reach;
  if (onMesh) return near;
  return Nearest(target, {kFarSearch, kFarSearch, kFarSearch});
}

// True means there is some path, not that it arrives: Detour also succeeds with a partial path, so
// callers compare the last polygon with to.ref. Needs a live query_, which a non-zero NavPoint
// from Nearest implies.
bool NavQuery::FindPath(const NavPoint& from, const NavPoint& to, NavPlan& plan) const {
  dtStatus status = query_->findPath(from.ref, to.ref, &from.position.x, &to.position.x, &filter_, plan.polys,
                                     &plan.count, NavPlan::kMaxPolys);
  if (dtStatusFailed(status)) plan.count = 0;
  return plan.count > 0;
}

// A search that cannot reach its target stops on the polygon whose entry point was nearest,
// which need not hold the nearest point; the nearest reachable point is looked up instead.
void NavQuery::Plan(const NavPoint& from, Vec3 target, NavPlan& plan) const {
  plan.count = 0;
  plan.status = NavMeshPathStatus::PathInvalid;
  bool onMesh = false;
  NavPoint to = from ? Target(target, onMesh) : NavPoint{};
  if (!to || !FindPath(from, to, plan)) return;
  bool reached = plan.polys[plan.count - 1] == to.ref;
  if (!reached) {
    NavPoint nearest = NearestReachable(from, target);
    // The second path must end on the very polygon that was found, or plan.end would lie outside
    // the polygons listed; otherwise the plan stays invalid.
    if (!nearest || !FindPath(from, nearest, plan) || plan.polys[plan.count - 1] != nearest.ref) {
      plan.count = 0;
      return;
    }
    to = nearest;
  }
  plan.end = to.position;
  // Both conditions count: a target well off the mesh edge can have its nearest mesh point reached
  // and is still only partial.
  plan.status = reached && onMesh ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
}

NavPoint NavQuery::NearestReachable(const NavPoint& from, Vec3 target) const {
  int found = 0;
  // The search spreads from polygon to linked polygon, so everything it returns connects to
  // `from`. The circle is centred on the start, not on the target.
  if (dtStatusFailed(query_->findPolysAroundCircle(from.ref, &from.position.x, kFarSearch, &filter_,
                                                   reachable_.data(), nullptr, nullptr, &found,
                                                   static_cast<int>(reachable_.size()))))
    return {};
  NavPoint best;
  float bestDistance = INFINITY;
  for (int i = 0; i < found; ++i) {
    Vec3 p;
    query_->closestPointOnPoly(reachable_[static_cast<size_t>(i)], &target.x, &p.x, nullptr);
    float d = (p - target).SqrLength();
    if (d < bestDistance) {
      bestDistance = d;
      best = {reachable_[static_cast<size_t>(i)], p};
    }
  }
  return best;
}

int NavQuery::StraightPath(Vec3 from, Vec3 to, const dtPolyRef* polys, int count, float* corners,
                           int maxCorners) const {
  int found = 0;
  if (!query_ || count == 0) return 0;
  if (dtStatusFailed(query_->findStraightPath(&from.x, &to.x, polys, count, corners, nullptr, nullptr, &found,
                                              maxCorners)))
    return 0;
  return found;
}

void NavQuery::Corners(Vec3 from, Vec3 to, const dtPolyRef* polys, int count, std::vector<Vec3>& out) const {
  float corners[kMaxCorners * 3];
  int found = StraightPath(from, to, polys, count, corners, kMaxCorners);
  out.clear();
  for (int i = 0; i < found; ++i) out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  // A full buffer may have cut the path short, so the end is added to make the list still finish
  // there.
  if (found == kMaxCorners) out.push_back(to);
}

float NavQuery::Length(Vec3 from, Vec3 to, const dtPolyRef* polys, int count) const {
  float corners[kMaxCorners * 3];
  int found = StraightPath(from, to, polys, count, corners, kMaxCorners);
  if (found == 0) return Vec3::Distance(from, to);
  float sum = 0;
  Vec3 prev = from;
  for (int i = 0; i < found; ++i) {
    Vec3 c{corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
    sum += Vec3::Distance(prev, c);
    prev = c;
  }
  // Adds nothing when the last corner is already `to`; after a cut at 64 corners it covers the
  // rest in a straight line.
  return sum + Vec3::Distance(prev, to);
}

}  // namespace eng

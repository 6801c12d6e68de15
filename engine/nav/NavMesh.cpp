/*
 * Owns the built mesh with the query object and the crowd made from it, and keeps the list of
 * registered agents, which outlives any one mesh. Build completes all three in locals before it
 * swaps them in, while Clear drops them and detaches the agents. Agents add and remove themselves
 * through Register and Unregister, and OnAfterUpdate hands the whole list to the crowd. With no
 * mesh, the queries and agent calls do nothing or answer with a failure value.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavQuery.h"

namespace eng {

NavMesh::NavMesh(World& world) : world_(world) { world_.AddSystem(this); }

NavMesh::~NavMesh() {
  // An agent may outlive the service: with nav_ null its OnDisable skips Unregister, and slot_ -1
  // makes isOnNavMesh false.
  for (NavMeshAgent* a : agents_) {
    a->nav_ = nullptr;
    a->slot_ = -1;
  }
  world_.RemoveSystem(this);
}

NavMesh& NavMesh::Current() { return World::Current().Service<NavMesh>(); }

// --- building --------------------------------------------------------------------------------

bool NavMesh::Build(const NavMeshBuildSettings& settings, std::span<const NavBox> floors,
                    std::span<const NavBox> obstacles) {
  std::string error;
  NavMeshPtr mesh = BuildNavMesh(settings, floors, obstacles, error);
  if (!mesh) {
    Log::Error("Navigation mesh not built: " + error);
    return false;
  }
  auto query = std::make_unique<NavQuery>(*mesh, settings);
  auto crowd = query->ready() ? std::make_unique<NavCrowd>(*mesh, *query) : nullptr;
  if (!crowd || !crowd->ready()) {
    Log::Error("Navigation mesh not built: out of memory for its queries");
    return false;
  }
  // Must come before the new crowd is moved in, because the agents' slots still index the old one.
  // It also empties sources_, so a direct Build leaves the mesh tied to no surface.
  Clear();
  settings_ = settings;
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  crowd_ = std::move(crowd);
  // Wider than the rule in Clear: an agent standing with its destination still set plans again
  // too, provided it can be placed.
  for (NavMeshAgent* a : agents_)
    if (crowd_->Place(*a) && a->hasDestination_) a->pending_ = true;
  return true;
}

bool NavMesh::BuildFromScene() {
  std::vector<NavBox> floors, obstacles;
  std::vector<Ref<NavMeshSurface>> sources;
  for (NavMeshSurface* s : world_.FindObjectsOfType<NavMeshSurface>()) {
    if (!s->isActiveAndEnabled()) continue;
    floors.push_back(s->WorldBox());
    sources.emplace_back(s);
  }
  if (sources.empty()) {
    Log::Error("Navigation mesh not built: no enabled NavMeshSurface in the loaded scenes");
    return false;
  }
  for (NavMeshObstacle* o : world_.FindObjectsOfType<NavMeshObstacle>())
    if (o->isActiveAndEnabled()) obstacles.push_back(o->WorldBox());
  if (!Build(sources.front()->settings(), floors, obstacles)) return false;
  // Stored only now because Build has just cleared sources_; a failed build returns earlier and
  // leaves the old mesh with its old sources.
  sources_ = std::move(sources);
  return true;
}

void NavMesh::Clear() {
  for (NavMeshAgent* a : agents_) {
    // hasPath() reads motion_, so this test has to precede the reset to Standing below.
    if (a->hasDestination_ && (a->pending_ || a->hasPath())) a->pending_ = true;
    a->slot_ = -1;
    a->motion_ = NavMeshAgent::Motion::Standing;
    a->velocity_ = {};
  }
  // Released in reverse order of construction: the crowd was built on the query and the mesh, the
  // query on the mesh.
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  sources_.clear();
}

void NavMesh::SurfaceDisabled(const NavMeshSurface* surface) {
  auto it = std::find_if(sources_.begin(), sources_.end(),
                         [&](const Ref<NavMeshSurface>& s) { return s == surface; });
  // A surface that was not enabled at build time is not in the list, and its stopping leaves the
  // mesh alone.
  if (it != sources_.end()) Clear();
}

int NavMesh::polygonCount() const {
  if (!mesh_) return 0;
  int count = 0;
  // The const reference selects Detour's public getTile; the non-const overload is private.
  const dtNavMesh& mesh = *mesh_;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

// --- queries ---------------------------------------------------------------------------------

bool NavMesh::SamplePosition(Vec3 source, float maxDistance, NavMeshHit& hit) const {
  hit = {};
  // Written as a negated comparison so that NaN is refused along with zero and negative distances.
  if (!query_ || !(maxDistance > 0)) return false;
  NavPoint p = query_->Nearest(source, {maxDistance, maxDistance, maxDistance});
  if (!p) return false;
  float distance = Vec3::Distance(source, p.position);
  // The extents passed above are per axis, so a point 2 m away on both x and z can fit a
  // maxDistance of 2 there, yet it is 2.83 m away.
  if (distance > maxDistance) return false;
  hit = {true, p.position, distance};
  return true;
}

bool NavMesh::CalculatePath(Vec3 source, Vec3 target, NavMeshPath& path) const {
  path.status = NavMeshPathStatus::PathInvalid;
  path.corners.clear();
  if (!query_) return false;
  NavPoint from = query_->Place(source);
  NavPlan plan;
  query_->Plan(from, target, plan);
  path.status = plan.status;
  if (plan.status == NavMeshPathStatus::PathInvalid) return false;
  // The corners run from the placed start to the plan's own end, which for a partial path is not
  // `target`.
  query_->Corners(from.position, plan.end, plan.polys, plan.count, path.corners);
  return true;
}

// --- agents ----------------------------------------------------------------------------------

void NavMesh::Register(NavMeshAgent* agent) {
  agents_.push_back(agent);
  // Without a mesh the agent only joins the list; Build places it later.
  if (crowd_) crowd_->Place(*agent);
}

void NavMesh::Unregister(NavMeshAgent* agent) {
  if (crowd_) crowd_->Remove(*agent);
  std::erase(agents_, agent);
}

void NavMesh::Halt(NavMeshAgent& agent) {
  if (crowd_) crowd_->Halt(agent);
}

bool NavMesh::Place(NavMeshAgent& agent) { return crowd_ && crowd_->Place(agent); }

float NavMesh::RemainingDistance(const NavMeshAgent& agent) const {
  return crowd_ ? crowd_->RemainingDistance(agent) : std::numeric_limits<float>::infinity();
}

void NavMesh::OnAfterUpdate() {
  if (crowd_) crowd_->Tick(agents_, world_.time().deltaTime());
}

}  // namespace eng

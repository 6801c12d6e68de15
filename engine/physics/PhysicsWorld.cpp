#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

// Broad-phase boxes are a little larger than their shapes, so rays that graze a face in
// floating point still reach the exact test.
constexpr float kBroadPhaseMargin = 1e-3f;

// A moved shape keeps its broad-phase box while it stays inside it, so the tree is built again
// only when something has moved this far, not every frame something walks.
constexpr float kMoveSlack = 0.5f;

Aabb Grown(const Aabb& box, float by) {
  const Vec3 margin{by, by, by};
  return {box.min - margin, box.max + margin};
}

// Bit for bit, so that a shape is reused only where making it again would give the same bits.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool Holds(const Aabb& outer, const Aabb& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
         outer.max.x >= inner.max.x && outer.max.y >= inner.max.y && outer.max.z >= inner.max.z;
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

PhysicsWorld::PhysicsWorld(World& world) : world_(world) { world_.AddSystem(this); }

PhysicsWorld::~PhysicsWorld() {
  // Components may still be alive here. Clearing their pointers lets a later Rigidbody::OnDisable
  // skip a world that no longer exists.
  for (Entry& e : colliders_) e.collider->physics_ = nullptr;
  for (Rigidbody* b : bodies_) b->physics_ = nullptr;
  world_.RemoveSystem(this);
}

PhysicsWorld& PhysicsWorld::Current() { return World::Current().Service<PhysicsWorld>(); }

// --- membership ----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* collider) {
  if (collider->slot_ >= 0) return;
  collider->slot_ = static_cast<int>(colliders_.size());
  collider->enableOrder_ = nextEnableOrder_++;
  colliders_.push_back({collider, {}, {}, {}});
  bounds_.push_back({});
  membershipChanged_ = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
  int slot = collider->slot_;
  if (slot < 0) return;
  auto at = static_cast<size_t>(slot);
  if (at + 1 != colliders_.size()) colliders_[at] = std::move(colliders_.back());
  bounds_[at] = bounds_.back();
  colliders_[at].collider->slot_ = slot;
  colliders_.pop_back();
  bounds_.pop_back();
  collider->slot_ = -1;
  membershipChanged_ = true;
}

void PhysicsWorld::Register(Rigidbody* body) {
  if (body->slot_ >= 0) return;
  body->slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(body);
}

void PhysicsWorld::Unregister(Rigidbody* body) {
  int slot = body->slot_;
  if (slot < 0) return;
  // The same fill-from-the-end removal; bodies are not in the tree, so nothing is flagged.
  bodies_[static_cast<size_t>(slot)] = bodies_.back();
  bodies_[static_cast<size_t>(slot)]->slot_ = slot;
  bodies_.pop_back();
  body->slot_ = -1;
}

// --- world poses ---------------------------------------------------------------------------

bool PhysicsWorld::Entry::Unchanged() {
  static_assert(sizeof(LocalPose) == sizeof(Transform*) + 10 * sizeof(float), "no padding to compare");
  const Collider::ShapeParameters now = collider->shapeParameters();
  bool same = SameBits(parameters, now);
  parameters = now;
  size_t depth = 0;
  for (const Transform* t = &collider->transform(); t; t = t->parent(), ++depth) {
    const LocalPose pose{t, t->localPosition, t->localRotation, t->localScale};
    if (depth == chain.size()) {
      chain.push_back(pose);
      same = false;
    } else if (!SameBits(chain[depth], pose)) {
      chain[depth] = pose;
      same = false;
    }
  }
  if (depth != chain.size()) {
    chain.resize(depth);
    same = false;
  }
  return same;
}

// Most colliders stand still: a shape whose inputs are unchanged keeps the shape and box it has.
void PhysicsWorld::SyncTransforms() {
  bool rebuild = membershipChanged_;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    const bool unchanged = colliders_[i].Unchanged();
    if (unchanged && !rebuild) continue;
    if (!unchanged) colliders_[i].shape = colliders_[i].collider->ComputeWorldShape();
    const Aabb box = Grown(colliders_[i].shape.Bounds(), kBroadPhaseMargin);
    if (rebuild || !Holds(bounds_[i], box)) {
      bounds_[i] = Grown(box, kMoveSlack);
      rebuild = true;
    }
  }
  if (rebuild) tree_.Build(bounds_);
  if (membershipChanged_) found_.reserve(colliders_.size());
  syncedFrame_ = world_.time().frameCount();
  membershipChanged_ = false;
}

void PhysicsWorld::EnsureSynced() {
  if (membershipChanged_ || syncedFrame_ != world_.time().frameCount()) SyncTransforms();
}

// --- queries -------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Collider& collider, LayerMask mask, TriggerHits triggers) const {
  return mask.Contains(collider.layer()) && (triggers == TriggerHits::Include || !collider.isTrigger);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& out,
                           TriggerHits triggers) {
  out = {};
  float length = ray.direction.Length();
  // The negated comparison also turns away a NaN distance, and the length test prevents a division
  // by zero below.
  if (!(maxDistance > 0) || length < 1e-8f) return false;
  EnsureSynced();
  // With a unit direction the ray parameter is a distance in world units: for direction (0, 0, 5),
  // a face 3 units away is hit at 3, not at 0.6.
  Ray unit{ray.origin, ray.direction / length};
  RaycastHit best;
  // The callback returns the limit for the rest of the search. A hit lowers it to its own
  // distance, so a later candidate must be at least as near to replace `best`; a rejected one
  // leaves it unchanged.
  tree_.Raycast(unit.origin, InverseDirection(unit.direction), maxDistance, [&](int item, float limit) {
    const Entry& e = colliders_[static_cast<size_t>(item)];
    ShapeHit hit;
    if (!Accepts(*e.collider, mask, triggers) || !IntersectRay(unit, limit, e.shape, hit)) return limit;
    best = {e.collider, unit.GetPoint(hit.distance), hit.normal, hit.distance};
    return hit.distance;
  });
  out = best;
  return best.collider != nullptr;
}

void PhysicsWorld::CollectOverlaps(Vec3 center, float radius, LayerMask mask, TriggerHits triggers) {
  // Cleared before the radius check, so a negative or NaN radius gives an empty result instead of
  // the previous one.
  found_.clear();
  if (!(radius >= 0)) return;
  EnsureSynced();
  tree_.Overlap(center, radius, [&](int item) {
    const Entry& e = colliders_[static_cast<size_t>(item)];
    if (Accepts(*e.collider, mask, triggers) && OverlapsSphere(center, radius, e.shape))
      found_.push_back(e.collider);
  });
  // Neither tree order nor slot order is stable across removals, so the enable counter decides.
  std::sort(found_.begin(), found_.end(),
            [](const Collider* a, const Collider* b) { return a->enableOrder_ < b->enableOrder_; });
}

// Marches the sphere along the ray in quarter-radius steps, then halves the last step, testing
// only the colliders the whole sweep can touch (one tree query instead of one per step).
bool PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask, RaycastHit& out,
                              TriggerHits triggers) {
  out = {};
  const float length = ray.direction.Length();
  if (!(radius > 0) || !(maxDistance >= 0) || length < 1e-8f) return false;
  const Vec3 direction = ray.direction / length;
  CollectOverlaps(ray.origin + direction * (0.5f * maxDistance), 0.5f * maxDistance + radius, mask, triggers);
  candidates_.swap(found_);
  const float step = 0.25f * radius;
  auto touches = [&](float at) {
    const Vec3 center = ray.origin + direction * at;
    found_.clear();
    for (Collider* c : candidates_)
      if (OverlapsSphere(center, radius, colliders_[static_cast<size_t>(c->slot_)].shape)) found_.push_back(c);
    return !found_.empty();
  };
  float clear = 0, touched = 0;
  if (!touches(0)) {
    for (touched = std::min(step, maxDistance);; touched = std::min(touched + step, maxDistance)) {
      if (touches(touched)) break;
      clear = touched;
      if (touched >= maxDistance) return false;
    }
    while (touched - clear > 0.01f * radius) {
      const float middle = 0.5f * (clear + touched);
      (touches(middle) ? touched : clear) = middle;
    }
    touches(touched);
  }
  out = {found_.front(), ray.origin + direction * touched, -direction, touched};
  return true;
}

int PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask, std::span<Collider*> buffer,
                                TriggerHits triggers) {
  CollectOverlaps(center, radius, mask, triggers);
  // The cut happens after sorting: with three matches and room for two, the two enabled earliest
  // are kept.
  size_t count = std::min(found_.size(), buffer.size());
  std::copy_n(found_.begin(), count, buffer.begin());
  return static_cast<int>(count);
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out,
                                 TriggerHits triggers) {
  CollectOverlaps(center, radius, mask, triggers);
  out.assign(found_.begin(), found_.end());
}

// --- rigid bodies --------------------------------------------------------------------------

void PhysicsWorld::OnAfterUpdate() {
  float dt = world_.time().deltaTime();
  if (dt <= 0) return;
  for (Rigidbody* body : bodies_) {
    if (body->isKinematic) continue;
    Transform& t = body->transform();
    if (!(body->velocity == Vec3::Zero())) t.SetPosition(t.position() + body->velocity * dt);
    float spin = body->angularVelocity.Length();
    // A near-zero spin has no usable axis. Otherwise radians become degrees, so pi radians per
    // second over 0.02 s turns 3.6 degrees. The step multiplies from the left because the axis is
    // a world axis, and normalizing keeps rounding errors from building up.
    if (spin > 1e-9f)
      t.SetRotation(
          (Quat::AngleAxis(spin * dt * kRad2Deg, body->angularVelocity) * t.rotation()).Normalized());
  }
}

}  // namespace eng

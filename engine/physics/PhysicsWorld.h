// The physics world of a game world (world.Service<PhysicsWorld>()): the enabled colliders on
// active objects, the queries over them (nearest ray hit, sphere overlap) and the rigid bodies
// it moves once per frame.
//
// Queries see the colliders' world poses as of the first query of the frame: the world shapes
// and the broad-phase tree are refreshed then, after a collider is enabled or disabled, and on
// SyncTransforms(). Code that moves an object and queries it again in the same frame calls
// SyncTransforms() in between. A collider that is disabled, or whose object is inactive, is
// never found. Queries allocate nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Color.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class GameObject;
class Rigidbody;
class Transform;
class World;

enum class TriggerHits { Include, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;  // unit length, pointing out of the collider
  float distance = 0;

  GameObject* gameObject() const;
  Transform* transform() const;
};

class PhysicsWorld : public FrameSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics world of World::Current().
  static PhysicsWorld& Current();

  // The nearest collider on `mask` that the ray enters within `maxDistance`. The direction need
  // not be unit length. Colliders the ray starts inside are not hit.
  bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& out,
               TriggerHits triggers = TriggerHits::Include);

  // The first collider on `mask` that a sphere of `radius` touches as it moves along the ray
  // within `maxDistance` (the first enabled of those touched first); `out.distance` is how far
  // the centre has moved then and `out.point` where the centre is. A sphere that touches a
  // collider where it starts hits it at distance 0. The sweep steps a quarter of the radius and
  // halves in on the first touch, so the distance is within a hundredth of the radius.
  bool SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask mask, RaycastHit& out,
                  TriggerHits triggers = TriggerHits::Include);

  // Every collider on `mask` that touches the sphere, in the order they were enabled. Fills
  // `buffer` up to its size and returns how many it stored.
  int OverlapSphere(Vec3 center, float radius, LayerMask mask, std::span<Collider*> buffer,
                    TriggerHits triggers = TriggerHits::Include);
  // The same into `out`, which is cleared first; it allocates only while `out` grows.
  void OverlapSphere(Vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out,
                     TriggerHits triggers = TriggerHits::Include);

  // Takes every collider's current world pose now.
  void SyncTransforms();

  int colliderCount() const { return static_cast<int>(colliders_.size()); }

  // Moves the non-kinematic rigid bodies by their velocities.
  void OnAfterUpdate() override;

 private:
  friend class Collider;
  friend class Rigidbody;

  // A transform's local pose as a shape was last made from it.
  struct LocalPose {
    const Transform* transform;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  struct Entry {
    Collider* collider;
    WorldShape shape;
    Collider::ShapeParameters parameters{};
    std::vector<LocalPose> chain;  // the collider's transform first, then its parents'

    // Whether the parameters and every transform up the chain are bit for bit as when the shape
    // was last made; records them as they are now.
    bool Unchanged();
  };

  void Register(Collider* collider);
  void Unregister(Collider* collider);
  void Register(Rigidbody* body);
  void Unregister(Rigidbody* body);

  void EnsureSynced();
  bool Accepts(const Collider& collider, LayerMask mask, TriggerHits triggers) const;
  // The matching colliders in `found_`, sorted by enable order.
  void CollectOverlaps(Vec3 center, float radius, LayerMask mask, TriggerHits triggers);

  World& world_;
  std::vector<Entry> colliders_;
  std::vector<Aabb> bounds_;  // broad-phase boxes, parallel to colliders_
  AabbTree tree_;
  std::vector<Collider*> found_;
  std::vector<Collider*> candidates_;  // what a sphere cast's sweep can touch
  std::vector<Rigidbody*> bodies_;
  uint64_t nextEnableOrder_ = 1;
  int64_t syncedFrame_ = -1;
  bool membershipChanged_ = true;
};

}  // namespace eng

/*
 * Narrows a sphere query to the colliders a capsule really overlaps, reusing the caller's buffer.
 */
#include "engine/physics/CapsuleOverlap.h"

#include "engine/physics/Penetration.h"

namespace eng {

int OverlapCapsule(PhysicsWorld& physics, const WorldShape& round, LayerMask mask,
                   std::span<Collider*> buffer, TriggerHits triggers) {
  // Encloses the whole capsule: a half segment of 0.5 and radius 0.5 reach 1.
  float reach = round.halfSegment.Length() + round.radius;
  int candidates = physics.OverlapSphere(round.center, reach, mask, buffer, triggers);
  int kept = 0;
  for (int i = 0; i < candidates; ++i) {
    Collider* c = buffer[static_cast<size_t>(i)];
    Penetration unused;
    // kept never passes i, so no untested candidate is overwritten.
    if (ComputePenetration(round, c->ComputeWorldShape(), unused)) buffer[static_cast<size_t>(kept++)] = c;
  }
  return kept;
}

}  // namespace eng

// Which colliders a capsule (or sphere) overlaps: the query a character mover runs to find what
// it must push itself out of. The broad phase is the physics world's sphere overlap around the
// capsule; each candidate is then tested exactly (Penetration.h) against its current pose.
#pragma once

#include <span>

#include "engine/physics/PhysicsWorld.h"

namespace eng {

// Fills `buffer` with the colliders on `mask` that `round` overlaps (touching is not
// overlapping), in the order they were enabled, and returns how many. The buffer also holds the
// broad phase's candidates, so candidates beyond its size are never tested: give it room for
// everything near the capsule. Allocates nothing.
int OverlapCapsule(PhysicsWorld& physics, const WorldShape& round, LayerMask mask,
                   std::span<Collider*> buffer, TriggerHits triggers = TriggerHits::Include);

}  // namespace eng

// Penetration of a round shape (a capsule, or a sphere as a capsule without length) into any
// collision shape: the shortest move of the round shape that separates the two. Character
// movers push themselves out of the world with it, one contact at a time.
//
// Shallow contacts are exact (closest points of the capsule's inner segment and the shape).
// When the inner segment itself reaches into the other shape, a box is left along the axis that
// needs the least travel, and a round shape along any direction across the capsule's axis.
#pragma once

#include "engine/physics/Shapes.h"

namespace eng {

struct Penetration {
  Vec3 direction;   // unit length, out of the other shape towards the round one
  float depth = 0;  // how far the round shape must move along `direction` to just touch
};

// Whether the capsule or sphere `round` overlaps `other` by more than `tolerance`; fills `out`
// when it does. Shapes that only touch do not overlap.
bool ComputePenetration(const WorldShape& round, const WorldShape& other, Penetration& out,
                        float tolerance = 1e-5f);

}  // namespace eng

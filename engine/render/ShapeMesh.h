// The unit meshes scenery is built from. Each fits the box from -0.5 to 0.5 on every axis:
//   Box       the whole box
//   Cylinder  along Y, diameter 1, height 1
//   Capsule   along Y; every vertex belongs to its top or bottom half (`cap` +1 or -1) so the
//             renderer can keep the round ends round whatever the capsule's length: a capsule of
//             size (w, h, d) has ends of radius min(w, d) / 2 and a straight part between them.
//             The mesh itself is the sphere of diameter 1 split at the equator; at size (1, 2, 1)
//             a vertex lies at position + (0, cap / 2, 0)
//   Sphere    diameter 1
//   Plane     the XZ square at y = 0, facing +Y (seen from above only)
// Triangles wind so that (b - a) x (c - a) points out of the shape (for the capsule, as placed at
// size (1, 2, 1)).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {

enum class ShapeKind { Box, Cylinder, Capsule, Sphere, Plane };
inline constexpr int kShapeKindCount = 5;

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  float cap = 0;  // capsules only: +1 top half, -1 bottom half
};

struct ShapeMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

// Round shapes (cylinder, capsule, sphere) come in three levels of detail: the fine mesh for shapes
// that cover many pixels, the medium one for those a few dozen to a hundred or so pixels across
// (most people in a shot), the coarse one for the many that are small on screen (software
// renderers pay for every triangle). Boxes and planes have one mesh, the fine one.
enum class MeshDetail { Fine, Medium, Coarse };
inline constexpr int kMeshDetailCount = 3;
inline constexpr int kMeshCount = kShapeKindCount * kMeshDetailCount;

constexpr int MeshIndex(ShapeKind kind, MeshDetail detail) {
  bool round = kind == ShapeKind::Cylinder || kind == ShapeKind::Capsule || kind == ShapeKind::Sphere;
  return static_cast<int>(kind) * kMeshDetailCount + (round ? static_cast<int>(detail) : 0);
}

// Built on first use and kept.
const ShapeMesh& MeshOf(ShapeKind kind, MeshDetail detail = MeshDetail::Fine);

}  // namespace eng

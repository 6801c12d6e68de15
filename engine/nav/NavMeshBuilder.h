// Builds a Detour navigation mesh with Recast from boxes: the top faces of floor boxes are the
// walkable ground, obstacle boxes are solid columns that nothing walks through or under (unless
// they hang higher than an agent is tall). The ground is kept `agentRadius` clear of every
// obstacle and of the floor's edges. The mesh is built in square tiles; flat floors need no
// height detail, so none is built.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

class dtNavMesh;

namespace eng {

struct NavMeshBuildSettings {
  float agentRadius = 0.35f;  // clearance kept around obstacles, metres
  float agentHeight = 1.8f;   // hanging obstacles lower than this block the ground under them
  float agentClimb = 0.4f;    // the largest step between floors an agent takes
  float cellSize = 0.2f;      // horizontal voxel size; 0.2 keeps 1.5 m gaps open for 0.35 m agents
  float cellHeight = 0.1f;    // vertical voxel size
};

// What the builder and the crowd accept, so every size they turn into a count of cells or a
// query range stays small; scene files are checked against the same limits when they are read,
// and the crowd holds values set from code to them.
struct NavLimits {
  static constexpr float kMaxAgentRadius = 5;   // metres
  static constexpr float kMaxAgentSize = 10;    // height and climb, metres
  static constexpr float kMinCell = 0.01f;      // cell size and height, metres
  static constexpr float kMaxCell = 5;
  static constexpr float kMaxExtent = 100000;   // the farthest a box may lie from the origin, metres
  // A walking agent: the crowd looks for neighbours within 12 radii, in a grid sized for this.
  static constexpr float kMinAgentSize = 0.01f;       // radius and height, metres
  static constexpr float kMaxCrowdAgentRadius = 1;    // metres
  static constexpr float kMaxAgentSpeed = 20;         // metres per second
  static constexpr float kMaxAgentAcceleration = 100; // metres per second squared
  static constexpr float kMaxStoppingDistance = 100;  // metres
};

// A box in world space: its centre, half its size along its own axes, and its rotation.
struct NavBox {
  Vec3 center;
  Vec3 halfSize;
  Quat rotation;

  // The eight corners in world space.
  void Corners(Vec3 out[8]) const;
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// The mesh, or null with `error` saying why (no floor, bad settings, nothing walkable).
NavMeshPtr BuildNavMesh(const NavMeshBuildSettings& settings, std::span<const NavBox> floors,
                        std::span<const NavBox> obstacles, std::string& error);

}  // namespace eng

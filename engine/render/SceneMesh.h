// A gathered frame's shapes as one mesh in world space, drawn in one call: every instance's unit
// mesh placed, sized (capsules keep round ends: radius half their thinner width, the rest of their
// length straight) and coloured as the frame's lights light it (ambient, the sun, the point
// lights, per vertex), the opaque shapes first in their order, then the see-through ones. Only the
// triangles that face the camera, cover a pixel centre of the view and are not hidden behind the
// frame's big shapes (its occlusion picture) are kept. Software renderers pay for every draw call, every
// triangle set up and every vertex shaded; one mesh, trimmed and lit on the CPU (a fraction of a
// millisecond for a store full of shapes), keeps all three low.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct SceneFrame;

struct SceneVertex {
  float position[3];
  uint8_t color[4];  // lit
};

struct SceneMesh {
  std::vector<SceneVertex> vertices;
  std::vector<uint32_t> indices;  // triangles; the opaque ones are the first `opaqueIndices`
  size_t opaqueIndices = 0;
};

// Refills `out`, keeping its buffers.
void BuildSceneMesh(const SceneFrame& frame, SceneMesh& out);

}  // namespace eng

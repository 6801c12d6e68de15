// A shape drawn at its object: one of the unit shapes (see ShapeMesh.h) scaled to `size`, moved
// by `offset` (both in the object's local units, so the object's Transform scales them too), in a
// flat colour lit by the scene's lights. A colour with alpha below 1 is see-through. A detail (a
// label band, a cap) can leave the picture once it spans fewer than `minPixels` on screen, so
// far-off goods cost their bodies only. A distance range from the camera to the shape's middle
// swaps near detail for a cheap far stand-in: the detail with `maxDistance`, the stand-in with
// `minDistance` (0: no limit). A big flat shape lit by lamps (a floor) is drawn as `tiles` cells
// along its local X and Z: the lights are worked out at the corners of each cell, so light pools
// show where the lamps are, and cells out of view cost nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/ShapeMesh.h"

namespace eng {

class RenderScene;

class ShapeRenderer : public Component {
 public:
  static constexpr int kMaxTiles = 64;

  ShapeKind shape = ShapeKind::Box;
  Color color{0.8f, 0.8f, 0.8f, 1};
  Vec3 size = Vec3::One();
  Vec3 offset;
  float minPixels = 0;
  float minDistance = 0;
  float maxDistance = 0;
  int tilesX = 1;
  int tilesZ = 1;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderScene* scene_ = nullptr;
};

}  // namespace eng

// Everything one frame draws, gathered from the world on the main thread: the 3D scene (camera,
// sky, lights, its shapes placed as one mesh) and the UI's quads, screen-space and in the world.
// A plain snapshot, so the window's drawing thread can draw it while the world goes on.
//
//   FrameGatherer gatherer(atlas);
//   gatherer.Gather(world, width, height, frame);   // main thread
//   renderer.Draw(frame);                           // drawing thread, OpenGL
#pragma once

#include "engine/render/SceneFrame.h"
#include "engine/render/SceneMesh.h"
#include "engine/render/UiDrawList.h"

namespace eng {

class UiAtlas;
class World;

struct RenderFrame {
  int width = 0, height = 0;  // pixels
  SceneFrame scene;
  SceneMesh mesh;
  UiDrawList screenUi, worldUi;
};

class FrameGatherer {
 public:
  explicit FrameGatherer(const UiAtlas& atlas) : batcher_(atlas) {}

  // Refills `out`, keeping its buffers.
  void Gather(World& world, int width, int height, RenderFrame& out);

 private:
  UiBatcher batcher_;
};

}  // namespace eng

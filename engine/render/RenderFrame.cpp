// Gathering a frame for drawing.
#include "engine/render/RenderFrame.h"

namespace eng {

void FrameGatherer::Gather(World& world, int width, int height, RenderFrame& out) {
  out.width = width;
  out.height = height;
  // The scene comes first: the mesh is built from it, and its hasCamera decides below whether
  // world UI is gathered or last frame's cleared.
  GatherScene(world, out.scene);
  BuildSceneMesh(out.scene, out.mesh);
  batcher_.GatherScreen(world, out.screenUi);
  if (out.scene.hasCamera)
    batcher_.GatherWorld(world, out.scene.cameraPosition, out.worldUi);
  else
    out.worldUi.Clear();
}

}  // namespace eng

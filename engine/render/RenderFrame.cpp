// Gathering a frame for drawing.
#include "engine/render/RenderFrame.h"

namespace eng {

void FrameGatherer::Gather(World& world, int width, int height, RenderFrame& out) {
  out.width = width;
  out.height = height;
  batcher_.GatherScreen(world, out.screenUi);
  // Under a screen-filling opaque panel (a fade at black, a menu's backdrop) nothing of the world
  // shows, so it is not gathered: a camera cut hidden by the fade costs no frame of its own.
  const Rect screen{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
  if (BackdropColor(out.screenUi, screen)) {
    out.scene.hasCamera = false;
    out.scene.opaque.clear();
    out.scene.seeThrough.clear();
    out.scene.dimmer.reset();
  } else {
    out.scene.screenCovers = out.screenUi.opaqueCovers;
    out.scene.dimmer = TakeScreenDimmer(out.screenUi, screen);
    GatherScene(world, out.scene);
  }
  BuildSceneMesh(out.scene, out.mesh);
  if (out.scene.hasCamera) {
    batcher_.GatherWorld(world, out.scene.cameraPosition, out.worldUi);
    if (out.scene.dimmer) DimAll(out.worldUi, *out.scene.dimmer);
  } else {
    out.worldUi.Clear();
  }
}

}  // namespace eng

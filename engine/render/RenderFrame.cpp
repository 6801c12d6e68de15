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
    if (out.scene.dimmer) {
      DimAll(out.worldUi, *out.scene.dimmer);
      // The sky's colours serve only its drawing (and the clear); the sun's glow in it is faded
      // where it is drawn, as the sun's colour also lights the scene.
      for (Color* c : {&out.scene.sky.zenith, &out.scene.sky.horizon, &out.scene.sky.ground})
        *c = out.scene.dimmer->Over(*c);
    }
  } else {
    out.worldUi.Clear();
  }
}

}  // namespace eng

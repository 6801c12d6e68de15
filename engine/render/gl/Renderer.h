// Draws gathered frames (RenderFrame) with OpenGL: the 3D scene through the camera that renders,
// the world-space canvases in it, then the screen-space canvases on top. Needs a current OpenGL
// 3.3 core (or ES 3.0) context on the calling thread for its whole life.
//
//   gl::Renderer renderer;
//   if (!renderer.Init(atlas, error)) ...;   // uploads the UI atlas
//   renderer.Draw(frame);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiRenderer.h"

namespace eng {
class UiAtlas;
}

namespace eng::gl {

class Renderer {
 public:
  // Builds the shaders and uploads the atlas; false with `error`.
  bool Init(const UiAtlas& atlas, std::string& error);

  // Into the default framebuffer of the frame's size.
  void Draw(const RenderFrame& frame);
  // Only clears it, as an empty scene would.
  static void Clear(int width, int height, Color color = Color::Black());
  // The pixels of the frame drawn last (before it is shown), RGBA, top row first.
  static std::vector<uint8_t> ReadPixels(int width, int height);

 private:
  SceneRenderer sceneRenderer_;
  UiRenderer uiRenderer_;
};

}  // namespace eng::gl

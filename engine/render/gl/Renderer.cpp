// A frame: the scene, the world-space UI, the screen-space UI.
#include "engine/render/gl/Renderer.h"

#include <algorithm>

namespace eng::gl {

bool Renderer::Init(const UiAtlas& atlas, std::string& error) {
  if (!sceneRenderer_.Init(error) || !uiRenderer_.Init(atlas, error)) return false;
  // Every program is built: the compiler's tables (6 MB on a software renderer) can go.
  glReleaseShaderCompiler();
  return true;
}

void Renderer::Clear(int width, int height, Color color) {
  glViewport(0, 0, width, height);
  glClearColor(color.r, color.g, color.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Draw(const RenderFrame& frame) {
  size_t firstUiQuad = 0;
  if (frame.scene.hasCamera) {
    // The sky is drawn only where the occlusion picture finds it may show; a crack it misses
    // shows the sky's horizon.
    Clear(frame.width, frame.height, frame.scene.sky.horizon);
  } else {
    // Without a scene, a screen-filling backdrop (a menu's background) is the clear colour.
    const Rect screen{{0, 0}, {static_cast<float>(frame.width), static_cast<float>(frame.height)}};
    const std::optional<Color> backdrop = BackdropColor(frame.screenUi, screen);
    Clear(frame.width, frame.height, backdrop.value_or(Color::Black()));
    firstUiQuad = backdrop ? 1 : 0;
  }
  sceneRenderer_.Draw(frame.scene, frame.mesh);
  if (frame.scene.hasCamera) uiRenderer_.Draw(frame.worldUi, frame.scene.projection * frame.scene.view, true);
  const Mat4 pixels =
      Mat4::Ortho(0, static_cast<float>(frame.width), 0, static_cast<float>(frame.height), -1, 1);
  uiRenderer_.Draw(frame.screenUi, pixels, false, firstUiQuad);
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row,
                &topDown[static_cast<size_t>(y) * row]);
  for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;  // the window is opaque
  return topDown;
}

}  // namespace eng::gl

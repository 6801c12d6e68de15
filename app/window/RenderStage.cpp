#include "app/window/RenderStage.h"

#include <string>

#include "app/window/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Png.h"
#include "engine/render/gl/Renderer.h"

namespace app {

RenderStage::RenderStage(eng::World& world) : world_(world) { world_.AddSystem(this); }

RenderStage::~RenderStage() { world_.RemoveSystem(this); }

void RenderStage::Use(eng::gl::Renderer& renderer, SdlWindow& window) {
  renderer_ = &renderer;
  window_ = &window;
}

void RenderStage::TakeScreenshot(std::filesystem::path file, double gameSeconds) {
  screenshot_ = std::move(file);
  screenshotAt_ = gameSeconds;
}

void RenderStage::OnRender() {
  if (!renderer_) return;
  eng::Vec2 size = window_->drawableSize();
  const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
  renderer_->Draw(world_, width, height);
  if (screenshot_ && world_.time().time() + 1e-9 >= screenshotAt_) WriteScreenshot(width, height);
}

void RenderStage::WriteScreenshot(int width, int height) {
  std::string error;
  if (eng::WritePng(*screenshot_, width, height, eng::gl::Renderer::ReadPixels(width, height), error)) {
    eng::Log::Info("Screenshot of " + std::to_string(width) + " x " + std::to_string(height) + " at " +
                   std::to_string(world_.time().time()) + " s written to " + screenshot_->string());
  } else {
    eng::Log::Error(error);
    failed_ = true;
  }
  screenshot_.reset();
}

}  // namespace app

// The render phase of the window build's frame, a world service: draws the frame into the
// window with the renderer, and writes the screenshot asked for on the command line in the first
// frame whose game time has reached its moment.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/FrameSystem.h"

namespace eng {
class World;
namespace gl {
class Renderer;
}
}  // namespace eng

namespace app {

class SdlWindow;

class RenderStage : public eng::FrameSystem {
 public:
  explicit RenderStage(eng::World& world);
  ~RenderStage() override;
  RenderStage(const RenderStage&) = delete;
  RenderStage& operator=(const RenderStage&) = delete;

  void Use(eng::gl::Renderer& renderer, SdlWindow& window);
  void TakeScreenshot(std::filesystem::path file, double gameSeconds);
  // The screenshot could not be written (the error is logged).
  bool failed() const { return failed_; }

  void OnRender() override;

 private:
  void WriteScreenshot(int width, int height);

  eng::World& world_;
  eng::gl::Renderer* renderer_ = nullptr;
  SdlWindow* window_ = nullptr;
  std::optional<std::filesystem::path> screenshot_;
  double screenshotAt_ = 0;
  bool failed_ = false;
};

}  // namespace app

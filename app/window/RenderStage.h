// The render phase of the window build's frame, a world service: gathers the frame and hands it
// to the drawing thread, asking for the screenshot of the command line with the first frame whose
// game time has reached its moment.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/FrameSystem.h"

namespace eng {
class FrameGatherer;
class World;
}  // namespace eng

namespace app {

class RenderThread;
class SdlWindow;

class RenderStage : public eng::FrameSystem {
 public:
  explicit RenderStage(eng::World& world);
  ~RenderStage() override;
  RenderStage(const RenderStage&) = delete;
  RenderStage& operator=(const RenderStage&) = delete;

  void Use(eng::FrameGatherer& gatherer, RenderThread& thread, SdlWindow& window);
  void TakeScreenshot(std::filesystem::path file, double gameSeconds);

  void OnRender() override;

 private:
  eng::World& world_;
  eng::FrameGatherer* gatherer_ = nullptr;
  RenderThread* thread_ = nullptr;
  SdlWindow* window_ = nullptr;
  std::optional<std::filesystem::path> screenshot_;
  double screenshotAt_ = 0;
};

}  // namespace app

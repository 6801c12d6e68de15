// The render phase of the window build's frame, a world service: gathers the frame and hands it
// to the drawing thread, asking for each screenshot asked for (the command line's, the bot's
// moments) with the first frame whose game time has reached its moment, one a frame.
#pragma once

#include <deque>
#include <filesystem>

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
  struct Pending {
    std::filesystem::path file;
    double at;
  };
  std::deque<Pending> screenshots_;  // in the order asked for
};

}  // namespace app

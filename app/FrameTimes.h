// How long the game's logic takes per frame in a headless run, from the first input pass to the
// end of the frame: the slowest frame, the 99th percentile and the median, logged when the run
// ends. Scene loads (at the end of a frame, and the new scene's first frame) are left out.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"

namespace eng {
class Scene;
class World;
}  // namespace eng

namespace app {

class FrameTimes : public eng::FrameSystem {
 public:
  explicit FrameTimes(eng::World& world);
  void OnInput() override;
  void OnFrameEnd() override;

  // "slowest 0.41 ms, 99th percentile 0.20 ms, median 0.09 ms over 12132 frames"
  std::string Describe() const;

 private:
  eng::World& world_;
  const eng::Scene* lastScene_ = nullptr;
  std::chrono::steady_clock::time_point frameStart_;
  bool inFrame_ = false;
  std::vector<float> microseconds_;
};

}  // namespace app

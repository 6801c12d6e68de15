// Frame times for the window build: the real time between frames, clamped so that a stall
// (a dragged window, a debugger, a slow disk) moves the game on by at most `maxStep`, never
// backwards; or a fixed step, which makes a run reproducible (screenshots, measurements).
#pragma once

#include <optional>

namespace app {

class FrameClock {
 public:
  static constexpr float kNominalStep = 1.0f / 60.0f;
  static constexpr float kMaxStep = 0.1f;

  // With `fixedStep` every frame lasts that long, whatever the clock says.
  explicit FrameClock(std::optional<float> fixedStep = std::nullopt) : fixedStep_(fixedStep) {}

  // The step of the frame that starts at `nowSeconds`; the first frame takes the nominal step.
  float Tick(double nowSeconds);

 private:
  std::optional<float> fixedStep_;
  std::optional<double> last_;
};

}  // namespace app

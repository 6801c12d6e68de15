// Runs the world without a window or audio device: fixed 1/60 s steps, as fast as the machine
// allows, until the game time given by --exit-after has passed, the game asks the run to end, or
// the process is asked to stop (StopSignal).
#pragma once

#include <functional>
#include <optional>

namespace eng {
class World;
}

namespace app {

class RunEnd;

// The step of the frame about to run, from the loop's own (a replay gives the recorded ones);
// empty: the loop's own.
using FrameStep = std::function<float(float own)>;

class HeadlessRunner {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  // Returns the number of frames run.
  static long long Run(eng::World& world, std::optional<double> exitAfterGameSeconds, const RunEnd& end,
                       const FrameStep& step = {});
};

}  // namespace app

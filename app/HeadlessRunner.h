// Runs the world without a window or audio device: fixed 1/60 s steps, as fast as the machine
// allows, until the game time given by --exit-after has passed, the game asks the run to end, or
// the process is asked to stop (StopSignal).
#pragma once

#include <optional>

namespace eng {
class World;
}

namespace app {

class RunEnd;

class HeadlessRunner {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  // Returns the number of frames run.
  static long long Run(eng::World& world, std::optional<double> exitAfterGameSeconds, const RunEnd& end);
};

}  // namespace app

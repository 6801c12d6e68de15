#include "app/HeadlessRunner.h"

#include "app/RunEnd.h"
#include "app/StopSignal.h"
#include "engine/core/World.h"

namespace app {

long long HeadlessRunner::Run(eng::World& world, std::optional<double> exitAfterGameSeconds, const RunEnd& end,
                              const FrameStep& step) {
  long long frames = 0;
  while (!StopSignal::Requested() && !end.requested()) {
    if (exitAfterGameSeconds && world.time().time() + 1e-9 >= *exitAfterGameSeconds) break;
    world.Step(step ? step(kStep) : kStep);
    ++frames;
  }
  return frames;
}

}  // namespace app

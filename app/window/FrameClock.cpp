/*
 * Remembers the last time given and returns the clamped difference, so a two-second stall yields a
 * 0.1 s step.
 */
#include "app/window/FrameClock.h"

#include <algorithm>

namespace app {

float FrameClock::Tick(double nowSeconds) {
  std::optional<double> previous = last_;
  last_ = nowSeconds;
  if (fixedStep_) return *fixedStep_;
  if (!previous) return kNominalStep;
  return static_cast<float>(std::clamp(nowSeconds - *previous, 0.0, static_cast<double>(kMaxStep)));
}

}  // namespace app

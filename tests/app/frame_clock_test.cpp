/*
 * Checks the frame step a clock derives from successive times, with its limits and its fixed mode,
 * and the median used on measured values.
 */
#include <gtest/gtest.h>

#include "app/window/FrameClock.h"
#include "app/window/Measurement.h"

namespace {

using app::FrameClock;

TEST(FrameClock, MeasuresFramesAndClampsStallsAndClockJumps) {
  struct Case {
    double now;
    float step;
    const char* what;
  };
  const Case cases[] = {
      {10.0, FrameClock::kNominalStep, "the first frame"},
      {10.02, 0.02f, "an ordinary frame"},
      {12.02, FrameClock::kMaxStep, "a two-second stall"},
      {12.0, 0.0f, "the clock going back"},
      {12.005, 0.005f, "a short frame"},
  };
  // One clock serves all rows, so each step depends on the row above. After going back to 12.0,
  // the time 12.005 gives 0.005: the earlier time has become the new base.
  FrameClock clock;
  for (const Case& c : cases) EXPECT_NEAR(clock.Tick(c.now), c.step, 1e-5f) << c.what;
}

TEST(FrameClock, AFixedStepIgnoresTheClock) {
  FrameClock clock(1.0f / 60.0f);
  for (double now : {0.0, 5.0, 5.001, 100.0}) EXPECT_FLOAT_EQ(clock.Tick(now), 1.0f / 60.0f);
}

TEST(Measurement, TheMedianIsTheMiddleValue) {
  EXPECT_EQ(app::Median({}), 0);
  EXPECT_EQ(app::Median({3, 1, 2}), 2);
  EXPECT_EQ(app::Median({4, 1, 3, 2}), 2.5);
  EXPECT_EQ(app::Median({9, 1, 1, 1, 50}), 1);  // one slow frame does not move it
}

}  // namespace

/*
 * Feeds a watchdog made-up times and a summary string that grows at each listed change, then
 * checks when it fires and how often, without any real waiting.
 */
#include <gtest/gtest.h>

#include "app/bot/Watchdog.h"

namespace {

using app::bot::Watchdog;

// Looks every 0.5 s; the summary of what is seen changes at the listed times.
struct Case {
  const char* name;
  std::vector<double> changesAt;
  double firesAt;  // -1: never within the run
};

TEST(Watchdog, FiresOnceWhenNothingChangesForTheLimit) {
  const Case cases[] = {
      {"nothing ever changes", {}, 10.0},
      {"a late change restarts the count", {4.0}, 14.0},
      {"steady changes keep it quiet", {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}, -1},
      {"changes stop", {2, 4, 6}, 16.0},
  };
  for (const Case& c : cases) {
    Watchdog dog(10);
    double fired = -1;
    int fires = 0;
    std::string summary = "start";
    // Half-second steps are exact in binary, so comparing times with == is reliable. Running to 24
    // passes a second limit for the first case (10, then 20), which shows that it does not fire
    // again.
    for (double t = 0; t <= 24; t += 0.5) {
      for (double change : c.changesAt)
        if (change == t) summary += "+";
      if (dog.Observe(summary, t)) {
        ++fires;
        if (fired < 0) fired = t;
      }
    }
    const double expected = c.firesAt;
    if (expected >= 0) {
      EXPECT_DOUBLE_EQ(fired, expected) << c.name;
      EXPECT_EQ(fires, 1) << c.name;
    } else {
      EXPECT_EQ(fires, 0) << c.name;
    }
  }
}

}  // namespace

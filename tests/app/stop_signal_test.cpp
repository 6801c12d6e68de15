// Ctrl-C and SIGTERM: the first asks the run to stop after its frame, a second ends the process
// at once even while a frame never ends.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "app/StopSignal.h"

namespace {

TEST(StopSignalDeathTest, TheFirstSignalAsksForAStopAndASecondEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          app::StopSignal stop;
          if (app::StopSignal::Requested()) std::_Exit(1);
          std::raise(signal);
          if (!app::StopSignal::Requested()) std::_Exit(2);
          std::raise(signal);  // as from inside a frame that never ends
          std::_Exit(3);
        },
        ::testing::KilledBySignal(signal), "");
  }
}

TEST(StopSignalDeathTest, EachRunStartsWithoutARequestAndGivesTheSignalsBack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        { app::StopSignal first; std::raise(SIGTERM); }
        app::StopSignal second;
        if (app::StopSignal::Requested()) std::_Exit(1);
        std::_Exit(std::signal(SIGTERM, SIG_DFL) == SIG_DFL ? 2 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

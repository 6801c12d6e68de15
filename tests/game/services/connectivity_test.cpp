// The connectivity checker's notice and its real-time check intervals.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "game/services/InternetConnectionChecker.h"
#include "support/WorldFixture.h"

namespace {

using eng::ReachabilityOverride;
using game::InternetConnectionChecker;

// Runs the checker with a forced network state, so the results do not depend on the machine's own
// connection.
class Connectivity : public test::WorldTest {
 protected:
  void SetUp() override {
    // The network is up before the checker exists, so its first check succeeds and the notice
    // starts hidden.
    SetNetwork(true);
    notice_ = eng::GameObject::Create("NoConnection");
    checker_ = eng::GameObject::Create("Checker")->AddComponent<InternetConnectionChecker>();
    checker_->connectionStatusText = notice_;
    world().time().SetTimeScale(0);  // the checks run on real time
    // This frame runs the first check, which is why the tests begin with one "available" line
    // already logged.
    Frames(1);
  }
  void SetNetwork(bool up) {
    world().Service<eng::Reachability>().SetOverride(up ? ReachabilityOverride::ForceOnline
                                                        : ReachabilityOverride::ForceOffline);
  }
  // Frames until the notice shows `shown`, at most `limit` seconds; the seconds taken.
  double SecondsUntilNotice(bool shown, double limit) {
    // Simulated frames last 1/60 s. With a limit of 5 the loop looks at frames 0 to 300, so the
    // latest success is exactly 5.0.
    for (int frame = 0; frame <= limit * 60; ++frame) {
      if (notice_->activeSelf() == shown) return frame / 60.0;
      Frames(1);
    }
    // One more than the limit, so a notice that never changes fails the caller's EXPECT_LE.
    return limit + 1;
  }

  eng::GameObject* notice_ = nullptr;
  InternetConnectionChecker* checker_ = nullptr;
};

TEST_F(Connectivity, ChecksEveryTenSecondsWhileConnected) {
  EXPECT_EQ(log_->Count(eng::LogLevel::Info, "Internet access available."), 1);
  EXPECT_TRUE(checker_->IsInternetAccessible());
  EXPECT_FALSE(notice_->activeSelf());
  Seconds(9.9);
  EXPECT_EQ(log_->Count(eng::LogLevel::Info, "Internet access available."), 1);
  // The total is now 30.1 s: checks at about 0, 10, 20 and 30 s make four lines.
  Seconds(20.2);
  EXPECT_EQ(log_->Count(eng::LogLevel::Info, "Internet access available."), 4);
}

TEST_F(Connectivity, ChecksEveryFiveSecondsWhileNotConnected) {
  SetNetwork(false);
  Seconds(5.05);  // noticed at the peek 5 s into the connected pause
  EXPECT_EQ(log_->Count(eng::LogLevel::Info, "No internet access."), 1);
  EXPECT_EQ(checker_->reachabilityStatus, eng::NetworkReachability::NotReachable);
  // Failed checks fall at about 5, 10 and 15 s, giving three lines by 15.05 s.
  Seconds(10);
  EXPECT_EQ(log_->Count(eng::LogLevel::Info, "No internet access."), 3);
  EXPECT_FALSE(checker_->IsInternetAccessible());
}

// The parameter is how many seconds pass before each network change.
class NoticeTiming : public Connectivity, public ::testing::WithParamInterface<double> {};

TEST_P(NoticeTiming, FollowsALossAndAReturnWithinFiveSeconds) {
  // For example, a loss at 7.5 s misses the peek at 5 s and is seen by the check at 10 s, about
  // 2.5 s later.
  Seconds(GetParam());
  SetNetwork(false);
  EXPECT_LE(SecondsUntilNotice(true, 5), 5.0);
  // The same wait is repeated with the network down, so the return is tested against the shorter
  // five-second cycle.
  Seconds(GetParam());
  SetNetwork(true);
  EXPECT_LE(SecondsUntilNotice(false, 5), 5.0);
}

// Moments of the change within the checks' ten-second cycle.
INSTANTIATE_TEST_SUITE_P(IntoTheCycle, NoticeTiming, ::testing::Values(0.1, 4.9, 5.1, 7.5, 9.9, 13.3));

}  // namespace

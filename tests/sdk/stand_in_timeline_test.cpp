// The stand-ins' timeline: answers run in due order, on the worker thread, when time reaches them.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/StandInTimeline.h"

namespace {

using sdk::StandInTimeline;

TEST(StandInTimeline, RunsEachJobOnceTimeReachesItInDueThenScheduleOrder) {
  StandInTimeline timeline;
  std::vector<std::string> ran;
  timeline.After(1, [&] { ran.push_back("a"); });
  timeline.After(0.5, [&] { ran.push_back("b"); });
  timeline.After(1, [&] { ran.push_back("c"); });
  // Just before the first due time. The advance to 1.0 then runs "b", due at 0.5, and after it "a"
  // and "c", which share a due time and keep their order of scheduling. A job due exactly at the
  // new time runs.
  timeline.AdvanceTo(0.49);
  EXPECT_TRUE(ran.empty());
  timeline.AdvanceTo(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(timeline.pending(), 0);
}

TEST(StandInTimeline, RunsJobsOnItsOwnThreadAndReturnsOnlyWhenTheyHaveRun) {
  StandInTimeline timeline;
  std::thread::id ranOn;
  timeline.After(0, [&] { ranOn = std::this_thread::get_id(); });
  timeline.AdvanceTo(0);
  // A default thread id stands for no thread, so this shows that the job ran; the next check shows
  // that it ran elsewhere.
  EXPECT_NE(ranOn, std::thread::id());
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(StandInTimeline, ChainedDelaysCountFromTheDueTimeAndZeroDelaysRunInTheSameAdvance) {
  StandInTimeline timeline;
  std::vector<double> at;
  timeline.After(0.5, [&] {
    at.push_back(timeline.now());
    // Due at 0.5 + 0.5 = 1.0, not at 0.7 + 0.5 = 1.2, because inside a job now() is the job's due
    // time.
    timeline.After(0.5, [&] { at.push_back(timeline.now()); });
    timeline.After(0, [&] { at.push_back(timeline.now()); });
  });
  timeline.AdvanceTo(0.7);
  EXPECT_EQ(at, (std::vector<double>{0.5, 0.5}));
  timeline.AdvanceTo(0.99);
  EXPECT_EQ(at.size(), 2u);
  timeline.AdvanceTo(1.0);
  EXPECT_EQ(at, (std::vector<double>{0.5, 0.5, 1.0}));
}

TEST(StandInTimeline, DelaysFromOutsideAJobCountFromTheLastAdvance) {
  StandInTimeline timeline;
  timeline.AdvanceTo(2);
  bool ran = false;
  // Due at 2 + 1 = 3.
  timeline.After(1, [&] { ran = true; });
  timeline.AdvanceTo(2.9);
  EXPECT_FALSE(ran);
  timeline.AdvanceTo(3);
  EXPECT_TRUE(ran);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace {

using eng::GameObject;
using eng::Routine;

// A component whose routines note what they reach, with the frame they reached it in.
struct Script : eng::Component {
  std::vector<std::string> notes;
  bool flag = false;

  void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(world().time().frameCount())); }

  Routine Frames() {
    Note("begin");
    co_await eng::NextFrame{};
    Note("next");
    co_await eng::NextFrame{};
    Note("again");
  }
  Routine GameSeconds(float s) {
    co_await eng::WaitForSeconds(s);
    Note("game");
  }
  Routine RealSeconds(float s) {
    co_await eng::WaitForSecondsRealtime(s);
    Note("real");
  }
  Routine Until() {
    co_await eng::WaitUntil([this] { return flag; });
    Note("flag");
  }
  Routine Child() {
    Note("child-begin");
    co_await eng::WaitForSeconds(0.5f);
    Note("child-end");
  }
  Routine Parent() {
    Note("parent-begin");
    co_await Child();
    Note("parent-after-child");
  }
  Routine EndOfFrame() {
    co_await eng::WaitForEndOfFrame{};
    Note("end");
  }
  Routine Forever() {
    for (;;) {
      co_await eng::NextFrame{};
      Note("tick");
    }
  }
  Routine DeactivateSelfThenContinue() {
    co_await eng::NextFrame{};
    gameObject()->SetActive(false);
    Note("after-deactivate");  // still runs: the routine is stopped when it next waits
    co_await eng::NextFrame{};
    Note("never");
  }
};

class Routines : public test::WorldTest {
 protected:
  Script* script = GameObject::Create("s")->AddComponent<Script>();
  using Notes = std::vector<std::string>;
};

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenOncePerFrame) {
  script->StartCoroutine(script->Frames());
  EXPECT_EQ(script->notes, (Notes{"begin@0"}));
  Frames(3);
  EXPECT_EQ(script->notes, (Notes{"begin@0", "next@1", "again@2"}));
  EXPECT_EQ(world().routines().Count(), 0);
}

TEST_F(Routines, GameSecondsStopAtTimeScaleZeroButRealSecondsDoNot) {
  script->StartCoroutine(script->GameSeconds(1.0f));
  script->StartCoroutine(script->RealSeconds(1.0f));
  world().time().SetTimeScale(0);
  Frames(120);
  EXPECT_EQ(script->notes, (Notes{"real@60"}));
  world().time().SetTimeScale(1);
  Frames(60);
  EXPECT_EQ(script->notes, (Notes{"real@60", "game@180"}));
}

TEST_F(Routines, WaitForSecondsResumesOnTheFrameTheTimeIsReached) {
  script->StartCoroutine(script->GameSeconds(0.5f));
  Frames(29);
  EXPECT_TRUE(script->notes.empty());
  Frames(1);
  EXPECT_EQ(script->notes, (Notes{"game@30"}));
}

TEST_F(Routines, ConditionIsTestedOncePerFrameAndPassesAtOnceWhenAlreadyTrue) {
  script->StartCoroutine(script->Until());
  Frames(5);
  EXPECT_TRUE(script->notes.empty());
  script->flag = true;
  Frames(1);
  EXPECT_EQ(script->notes, (Notes{"flag@6"}));
  script->StartCoroutine(script->Until());
  EXPECT_EQ(script->notes.back(), "flag@6");  // no frame spent
}

TEST_F(Routines, NestedRoutineRunsAtOnceAndTheParentGoesOnWhenItEnds) {
  script->StartCoroutine(script->Parent());
  EXPECT_EQ(script->notes, (Notes{"parent-begin@0", "child-begin@0"}));
  Frames(30);
  EXPECT_EQ(script->notes, (Notes{"parent-begin@0", "child-begin@0", "child-end@30", "parent-after-child@30"}));
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrameAfterUpdates) {
  Frames(1);
  script->StartCoroutine(script->EndOfFrame());
  Frames(1);
  EXPECT_EQ(script->notes, (Notes{"end@2"}));
}

TEST_F(Routines, DeactivatingOrDestroyingTheOwnerStopsItsRoutinesWithoutResuming) {
  script->StartCoroutine(script->Forever());
  Frames(2);
  script->gameObject()->SetActive(false);
  Frames(3);
  EXPECT_EQ(script->notes, (Notes{"tick@1", "tick@2"}));
  EXPECT_EQ(world().routines().Count(), 0);
  script->gameObject()->SetActive(true);
  EXPECT_EQ(world().routines().Count(), 0);  // nothing restarts by itself
  script->StartCoroutine(script->Forever());
  world().Destroy(script->gameObject());
  Frames(2);
  EXPECT_EQ(world().routines().Count(), 0);
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  script->StartCoroutine(script->DeactivateSelfThenContinue());
  Frames(3);
  EXPECT_EQ(script->notes, (Notes{"after-deactivate@1"}));
  EXPECT_EQ(world().routines().Count(), 0);
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutines) {
  script->StartCoroutine(script->Forever());
  script->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(script->notes.size(), 2u);
}

TEST_F(Routines, AnInactiveObjectStartsNoRoutine) {
  script->gameObject()->SetActive(false);
  EXPECT_FALSE(script->StartCoroutine(script->Forever()));
  Frames(2);
  EXPECT_TRUE(script->notes.empty());
}

TEST_F(Routines, StopCoroutineEndsOnlyThatRoutine) {
  auto a = script->StartCoroutine(script->Forever());
  script->StartCoroutine(script->GameSeconds(0.1f));
  script->StopCoroutine(a);
  Frames(6);
  EXPECT_EQ(script->notes, (Notes{"game@6"}));
}

}  // namespace

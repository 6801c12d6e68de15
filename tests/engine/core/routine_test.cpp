/*
 * Steps a world frame by frame and checks in which frame coroutines run, wait and end. Components
 * supply routines that append notes such as "next@1", the text and the frame it was reached in,
 * and the tests compare the whole list, so an extra, missing or late resumption shows. The
 * fixture's Frames(n) advances the world; a new world starts at frame 0 and, as the expectations
 * show, sixty frames make one second. The later tests let one component await another's routine,
 * where the lifetime of each routine follows the component it belongs to.
 */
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
  // The condition Until waits for; tests set it between frames.
  bool flag = false;

  void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(world().time().frameCount())); }

  // Not to be confused with the fixture's Frames(n): this one makes a routine, that one steps the
  // world.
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
    // The condition reads a member through this, so it must not be tested once the component is
    // destroyed. The tests that stop an owner rely on this routine for that reason.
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
  // Turns off its own owner while running, so the stop cannot take effect until control returns to
  // the scheduler at the second wait.
  Routine DeactivateSelfThenContinue() {
    co_await eng::NextFrame{};
    gameObject()->SetActive(false);
    Note("after-deactivate");  // still runs: the routine is stopped when it next waits
    co_await eng::NextFrame{};
    Note("never");
  }
};

// Awaits a routine of another component, noting what it reaches.
struct Waiter : eng::Component {
  std::vector<std::string> notes;

  // The awaited routine belongs to the other component, not to this one, so either owner can go
  // away while the other stays.
  Routine AwaitUntilOf(Script* other) {
    notes.push_back("before");
    co_await other->Until();
    notes.push_back("after@" + std::to_string(world().time().frameCount()));
  }
  Routine AwaitParentOf(Script* other) {
    co_await other->Parent();
    notes.push_back("after@" + std::to_string(world().time().frameCount()));
  }
  Routine AwaitSelfDeactivationOf(Script* other) {
    co_await other->DeactivateSelfThenContinue();
    notes.push_back("after@" + std::to_string(world().time().frameCount()));
  }
};

class Routines : public test::WorldTest {
 protected:
  // Initialised after the WorldTest base is constructed, so the world exists by the time the
  // object is created.
  Script* script = GameObject::Create("s")->AddComponent<Script>();
  using Notes = std::vector<std::string>;
};

// StartCoroutine runs the body up to its first wait before returning, hence the note in frame 0.
// The third frame has nothing left to resume, and the finished routine is no longer counted.
TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenOncePerFrame) {
  script->StartCoroutine(script->Frames());
  EXPECT_EQ(script->notes, (Notes{"begin@0"}));
  Frames(3);
  EXPECT_EQ(script->notes, (Notes{"begin@0", "next@1", "again@2"}));
  EXPECT_EQ(world().routines().Count(), 0);
}

// During 120 frames at scale 0 the real-time wait ends at frame 60 while the game-time wait makes
// no progress. It then needs its full 60 frames, which gives 120 + 60 = 180.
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

// Half a second is 30 frames; the two steps pin both sides, not yet at 29 and no later than 30.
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
  // Set between frames 5 and 6, so the test made in frame 6 is the first to see it.
  script->flag = true;
  Frames(1);
  EXPECT_EQ(script->notes, (Notes{"flag@6"}));
  script->StartCoroutine(script->Until());
  EXPECT_EQ(script->notes.back(), "flag@6");  // no frame spent
}

// The child's half second ends in frame 30, and the parent goes on within that same frame instead
// of losing one.
TEST_F(Routines, NestedRoutineRunsAtOnceAndTheParentGoesOnWhenItEnds) {
  script->StartCoroutine(script->Parent());
  EXPECT_EQ(script->notes, (Notes{"parent-begin@0", "child-begin@0"}));
  Frames(30);
  EXPECT_EQ(script->notes, (Notes{"parent-begin@0", "child-begin@0", "child-end@30", "parent-after-child@30"}));
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrameAfterUpdates) {
  // Starting from frame 1, between two steps, the end of frame being waited for is that of the
  // next frame stepped, 2.
  Frames(1);
  script->StartCoroutine(script->EndOfFrame());
  Frames(1);
  EXPECT_EQ(script->notes, (Notes{"end@2"}));
}

// Covers both ways an owner goes away. Reactivating the object does not bring the old routine
// back, so the destruction half has to start a new one.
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

// In frame 1 the routine resumes, deactivates its object, writes its note and reaches the next
// wait, where it ends; the last note is never written.
TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  script->StartCoroutine(script->DeactivateSelfThenContinue());
  Frames(3);
  EXPECT_EQ(script->notes, (Notes{"after-deactivate@1"}));
  EXPECT_EQ(world().routines().Count(), 0);
}

// Routines depend on the object being active, not on the component being enabled: two frames still
// give two ticks.
TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutines) {
  script->StartCoroutine(script->Forever());
  script->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(script->notes.size(), 2u);
}

TEST_F(Routines, AnInactiveObjectStartsNoRoutine) {
  script->gameObject()->SetActive(false);
  // A refused start returns an empty handle, which tests false.
  EXPECT_FALSE(script->StartCoroutine(script->Forever()));
  Frames(2);
  EXPECT_TRUE(script->notes.empty());
}

// The endless routine is stopped before its first tick, while the other, waiting 0.1 seconds or 6
// frames, is untouched.
TEST_F(Routines, StopCoroutineEndsOnlyThatRoutine) {
  auto a = script->StartCoroutine(script->Forever());
  script->StartCoroutine(script->GameSeconds(0.1f));
  script->StopCoroutine(a);
  Frames(6);
  EXPECT_EQ(script->notes, (Notes{"game@6"}));
}

// A routine awaited from another component's routine ends with its own owner; the awaiting one
// goes on in the next frame. Each case stops the owner at frame 2, while the awaited routine
// waits on a condition over its owner (the sanitizer build catches any test of it afterwards).
TEST_F(Routines, AnAwaitedRoutineEndsWithItsOwnerAndTheAwaitingOneGoesOn) {
  enum class Stop { Deactivate, Destroy, DestroyImmediate };
  for (Stop stop : {Stop::Deactivate, Stop::Destroy, Stop::DestroyImmediate}) {
    SCOPED_TRACE(static_cast<int>(stop));
    auto* other = GameObject::Create("other")->AddComponent<Script>();
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->AwaitUntilOf(other));
    Frames(2);
    // The world is shared by the three rounds and its frame count keeps growing, so expected
    // frames are worked out from this one.
    const int64_t stopFrame = world().time().frameCount();
    if (stop == Stop::Deactivate) other->gameObject()->SetActive(false);
    if (stop == Stop::Destroy) world().Destroy(other->gameObject());
    if (stop == Stop::DestroyImmediate) world().DestroyImmediate(other->gameObject());
    // Three frames are enough for the latest case: after a deferred Destroy the waiter goes on two
    // frames later, otherwise one.
    Frames(3);
    // A deferred destruction happens at the end of the next frame stepped.
    const int64_t resumeFrame = stopFrame + (stop == Stop::Destroy ? 2 : 1);
    EXPECT_EQ(waiter->notes, (Notes{"before", "after@" + std::to_string(resumeFrame)}));
    EXPECT_EQ(world().routines().Count(), 0);
    // Only in this case does the component still exist; in the other two the pointer is dangling
    // by now.
    if (stop == Stop::Deactivate) {
      other->flag = true;  // too late: the routine has ended
      other->gameObject()->SetActive(true);
      Frames(2);
      EXPECT_TRUE(other->notes.empty());
    }
    // Clears the waiter so that the next round starts with fresh objects.
    world().DestroyImmediate(waiter->gameObject());
  }
}

// Both Parent and the Child it awaits belong to the stopped component, so the whole chain ends at
// frame 10 and the waiter goes on in 11. Thirty more frames pass the child's due time, frame 30,
// to show that it never wakes.
TEST_F(Routines, StoppingAnAwaitedRoutinesOwnerEndsWhatItAwaitsToo) {
  auto* other = GameObject::Create("other")->AddComponent<Script>();
  auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->AwaitParentOf(other));
  Frames(10);
  other->gameObject()->SetActive(false);
  Frames(30);
  EXPECT_EQ(other->notes, (Notes{"parent-begin@0", "child-begin@0"}));
  EXPECT_EQ(waiter->notes, (Notes{"after@11"}));
}

// The awaited routine ends itself in frame 1 at its second wait, and the waiter follows in the
// next frame.
TEST_F(Routines, AnAwaitedRoutineThatDeactivatesItsOwnerEndsAtItsNextWait) {
  auto* other = GameObject::Create("other")->AddComponent<Script>();
  auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->AwaitSelfDeactivationOf(other));
  Frames(4);
  EXPECT_EQ(other->notes, (Notes{"after-deactivate@1"}));
  EXPECT_EQ(waiter->notes, (Notes{"after@2"}));
}

// Not even the first note of the awaited routine appears: calling it runs nothing, and awaiting it
// with an inactive owner finishes at once, in frame 0.
TEST_F(Routines, AwaitingARoutineOfAnInactiveComponentGoesOnAtOnce) {
  auto* other = GameObject::Create("other")->AddComponent<Script>();
  auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
  other->gameObject()->SetActive(false);
  waiter->StartCoroutine(waiter->AwaitParentOf(other));
  EXPECT_EQ(waiter->notes, (Notes{"after@0"}));
  EXPECT_TRUE(other->notes.empty());
}

}  // namespace

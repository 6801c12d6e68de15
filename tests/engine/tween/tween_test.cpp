/*
 * Checks single tweens: their end values and timing, easing, loops, delays, callbacks and handles.
 * A factory call makes a running tween, chained setters adjust it before its first frame, and
 * Frames advances it at 60 frames to the second. Halfway checks allow a small tolerance while end
 * values are mostly compared exactly, because a finished tween must land on its target. Unless
 * told otherwise a tween removes itself on completion, after which its handle is inert.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"

namespace {

using eng::Ease;
using eng::NearlyEqual;
using eng::Quat;
using eng::Vec3;
using eng::tween::LoopType;
namespace tween = eng::tween;

class Tween : public test::TweenTest {};

TEST_F(Tween, MoveEndsExactlyOnTimeWithTheDefaultOutQuad) {
  eng::Transform& t = Transform();
  t.localPosition = {1, 2, 3};
  auto move = tween::Move(t, {11, 2, -7}, 1.0f);
  // Out quad gives 1 - (1 - 0.5)² = 0.75 at half time, so x is 1 + 0.75 * 10 = 8.5 and z is 3 -
  // 0.75 * 10 = -4.5.
  Frames(30);
  // Half the time: out quad has covered three quarters of the way.
  EXPECT_TRUE(NearlyEqual(t.position(), {8.5f, 2, -4.5f})) << t.position().x;
  Frames(29);
  EXPECT_TRUE(move.IsActive());
  EXPECT_FALSE(t.position() == Vec3(11, 2, -7));
  Frames(1);
  EXPECT_EQ(t.position(), Vec3(11, 2, -7));
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(Running(), 0);
}

TEST_F(Tween, SetEaseChangesTheCurve) {
  eng::Transform& t = Transform();
  tween::MoveX(t, 10, 1.0f).SetEase(Ease::Linear);
  eng::Transform& u = Transform("in-quad");
  tween::MoveX(u, 10, 1.0f).SetEase(Ease::InQuad);
  Frames(30);
  EXPECT_NEAR(t.position().x, 5.0f, 1e-3f);
  // In quad gives 0.5² = 0.25 at half time, a quarter of the 10 units, where linear gives half.
  EXPECT_NEAR(u.position().x, 2.5f, 1e-3f);
}

TEST_F(Tween, LocalAndSingleAxisMovesLeaveTheRestAlone) {
  eng::GameObject* parent = Object("parent");
  parent->transform().localPosition = {100, 0, 0};
  eng::GameObject* child = eng::GameObject::Create("child", parent);
  child->transform().localPosition = {1, 2, 3};
  tween::LocalMoveY(child->transform(), 4.9f, 1.0f);
  tween::MoveZ(parent->transform(), -5, 1.0f);
  Frames(60);
  EXPECT_EQ(child->transform().localPosition, Vec3(1, 4.9f, 3));
  EXPECT_EQ(parent->transform().localPosition, Vec3(100, 0, -5));

  // A world move of a child ends at the world point.
  tween::Move(child->transform(), {0, 0, 0}, 0.5f);
  Frames(30);
  EXPECT_TRUE(NearlyEqual(child->transform().position(), {0, 0, 0}));
}

TEST_F(Tween, SingleAxisMoveFollowsACustomCurve) {
  eng::Transform& t = Transform();
  t.localPosition = {3, 0, 7};
  eng::Curve hump{{{0, 0}, {0.5f, 2}, {1, 1}}, eng::CurveInterpolation::Linear};
  tween::MoveY(t, 1, 1.0f).SetEase(hump);
  // A quarter of the time lies halfway up to the peak, giving a factor of 1, and half the time
  // gives 2. The move thus overshoots its end value and comes back to it, since the curve ends at
  // 1.
  Frames(15);
  EXPECT_NEAR(t.position().y, 1.0f, 1e-3f);
  Frames(15);
  EXPECT_NEAR(t.position().y, 2.0f, 1e-3f);
  Frames(30);
  EXPECT_EQ(t.position(), Vec3(3, 1, 7));
}

TEST_F(Tween, FromTweensApplyTheStartValueAtOnce) {
  eng::Transform& t = Transform();
  t.localScale = {1, 1, 1};
  // From without a value swaps the roles: the given zero becomes the start and the current scale
  // of 1 becomes the end. From with a value, used further down, sets the start and keeps the given
  // end.
  tween::Scale(t, Vec3::Zero(), 0.5f).From();
  EXPECT_EQ(t.localScale, Vec3::Zero());  // before any frame
  Frames(30);
  EXPECT_EQ(t.localScale, Vec3::One());

  eng::Transform& u = Transform("body");
  tween::LocalMove(u, {0, 0, 0}, 0.5f).From({0, -240, 0});
  EXPECT_EQ(u.localPosition, Vec3(0, -240, 0));
  Frames(15);
  EXPECT_GT(u.localPosition.y, -240.0f);
  EXPECT_LT(u.localPosition.y, 0.0f);
  Frames(15);
  EXPECT_EQ(u.localPosition, Vec3::Zero());
}

// The delay takes 30 frames and the start is read as it ends, so the 4 written after frame 29
// counts. Half of the second later x is 4 + 0.5 * 6 = 7; a start read at creation would have given
// 5.
TEST_F(Tween, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  eng::Transform& t = Transform();
  int starts = 0;
  tween::MoveX(t, 10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
  Frames(29);
  EXPECT_EQ(starts, 0);
  t.localPosition.x = 4;  // moved by someone else while the tween waits
  Frames(1);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(t.localPosition.x, 4.0f, 1e-4f);
  Frames(30);
  EXPECT_NEAR(t.localPosition.x, 7.0f, 1e-3f);
  Frames(30);
  EXPECT_EQ(t.localPosition.x, 10.0f);
  EXPECT_EQ(starts, 1);
}

// Records the x coordinate after every frame and counts the turns.
struct Track {
  std::vector<float> xs;
  int Turns() const {
    int turns = 0;
    // A turn needs three samples, so fewer give zero. Two successive steps of opposite sign have a
    // negative product; a standstill gives zero and is not counted.
    for (size_t i = 2; i < xs.size(); ++i)
      if ((xs[i] - xs[i - 1]) * (xs[i - 1] - xs[i - 2]) < 0) ++turns;
    return turns;
  }
};

TEST_F(Tween, YoyoGoesThereAndBackTheRightNumberOfTimes) {
  struct Case {
    int loops;
    int turns;
    float endX;
  };
  // There is one turn fewer than there are passes. An even number of passes ends back at 0, an odd
  // one at 1.
  for (const Case& c : {Case{4, 3, 0.0f}, Case{3, 2, 1.0f}, Case{2, 1, 0.0f}, Case{1, 0, 1.0f}}) {
    eng::Transform& t = Transform();
    Track track;
    bool completed = false;
    // The callbacks refer to locals of this loop body, so the tween has to finish before the
    // iteration ends. The 30 * loops frames below see to that.
    tween::MoveX(t, 1, 0.5f)
        .SetLoops(c.loops, LoopType::Yoyo)
        .OnUpdate([&] { track.xs.push_back(t.localPosition.x); })
        .OnComplete([&] { completed = true; });
    Frames(30 * c.loops - 1);
    EXPECT_FALSE(completed) << c.loops;
    Frames(1);
    EXPECT_TRUE(completed) << c.loops;
    EXPECT_EQ(track.Turns(), c.turns) << c.loops;
    EXPECT_EQ(t.localPosition.x, c.endX) << c.loops;
    Frames(60);  // nothing moves any more
    EXPECT_EQ(t.localPosition.x, c.endX) << c.loops;
  }
}

TEST_F(Tween, EndlessYoyoNeverCompletes) {
  eng::Transform& t = Transform();
  t.localScale = Vec3::One();
  bool completed = false;
  auto pulse = tween::Scale(t, {1.25f, 1.25f, 1.25f}, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    completed = true;
  });
  Frames(30);
  EXPECT_TRUE(NearlyEqual(t.localScale, {1.25f, 1.25f, 1.25f}, 1e-3f));
  Frames(30);
  EXPECT_TRUE(NearlyEqual(t.localScale, Vec3::One(), 1e-3f));
  // Twenty more passes, so a loop count of -1 must not be treated as a number that runs out.
  Frames(600);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(pulse.IsPlaying());
}

TEST_F(Tween, RestartAndIncrementalLoops) {
  eng::Transform& restart = Transform("restart");
  eng::Transform& incremental = Transform("incremental");
  tween::MoveX(restart, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  tween::MoveX(incremental, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  // 45 frames are one and a half passes. Restart jumps back to 0 and stands at 0.5, while
  // incremental continues from the end of the pass before, at 1 + 0.5.
  Frames(45);  // the middle of the second pass
  EXPECT_NEAR(restart.localPosition.x, 0.5f, 1e-3f);
  EXPECT_NEAR(incremental.localPosition.x, 1.5f, 1e-3f);
  Frames(45);
  EXPECT_EQ(restart.localPosition.x, 1.0f);
  EXPECT_NEAR(incremental.localPosition.x, 3.0f, 1e-5f);
}

// The end is the start plus the given value: y goes from 1 to 1 + 2 = 3, and the yaw from 90 to 90
// + 45 = 135 degrees.
TEST_F(Tween, RelativeEndValueIsAnOffset) {
  eng::Transform& t = Transform();
  t.localPosition = {1, 1, 1};
  t.localRotation = Quat::Euler(0, 90, 0);
  tween::LocalMove(t, {0, 2, 0}, 0.5f).SetRelative();
  tween::LocalRotate(t, Quat::Euler(0, 45, 0), 0.5f).SetRelative();
  Frames(30);
  EXPECT_EQ(t.localPosition, Vec3(1, 3, 1));
  EXPECT_TRUE(eng::SameRotation(t.localRotation, Quat::Euler(0, 135, 0)));
}

TEST_F(Tween, RotationTakesTheShortestWay) {
  eng::Transform& t = Transform();
  t.SetLocalEulerAngles({0, 350, 0});
  tween::LocalRotate(t, Quat::Euler(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  // The short way from 350 to 10 is 20 degrees through 0. Looking at each frame catches a turn the
  // long way round, which would end at the same rotation. Halfway the yaw is 0, which may read as
  // just below 360.
  for (int frame = 1; frame <= 60; ++frame) {
    Frames(1);
    float yaw = t.localEulerAngles().y;
    EXPECT_TRUE(yaw >= 349.99f || yaw <= 10.01f) << "frame " << frame << " yaw " << yaw;
    if (frame == 30) {
      EXPECT_TRUE(yaw < 0.01f || yaw > 359.99f) << yaw;
    }
  }
  EXPECT_TRUE(eng::SameRotation(t.localRotation, Quat::Euler(0, 10, 0)));

  // World rotation under a turned parent.
  eng::GameObject* parent = Object("parent");
  parent->transform().localRotation = Quat::Euler(0, 90, 0);
  eng::GameObject* child = eng::GameObject::Create("child", parent);
  tween::Rotate(child->transform(), Quat::Euler(0, 180, 0), 0.5f);
  Frames(30);
  EXPECT_TRUE(eng::SameRotation(child->transform().rotation(), Quat::Euler(0, 180, 0)));
  // The world yaw of 180 under a parent turned by 90 leaves a local yaw of 90.
  EXPECT_TRUE(eng::SameRotation(child->transform().localRotation, Quat::Euler(0, 90, 0)));
}

TEST_F(Tween, PunchReturnsExactlyToRest) {
  struct Case {
    Vec3 rest;
    float elasticity;
  };
  // Elasticity 1 swings below the rest value as well as above it, and 0 stays on the side of the
  // push. Rest values such as 0.7 have no exact float form, so a rest rebuilt by arithmetic could
  // miss the exact comparison at the end.
  for (const Case& c : {Case{{1, 1, 1}, 1.0f}, Case{{0.7f, 1.3f, 2.1f}, 1.0f}, Case{{1, 1, 1}, 0.0f}}) {
    eng::Transform& t = Transform();
    t.localScale = c.rest;
    // Both limits start far outside the possible offsets, so the first update replaces them.
    float lowest = 10, highest = -10;
    tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f, 10, c.elasticity).OnUpdate([&] {
      lowest = std::min(lowest, t.localScale.x - c.rest.x);
      highest = std::max(highest, t.localScale.x - c.rest.x);
    });
    Frames(1);
    EXPECT_GT(t.localScale.x, c.rest.x);  // pushed out first
    Frames(28);
    EXPECT_TRUE(tween::Manager().Count() > 0);
    Frames(1);
    EXPECT_EQ(t.localScale, c.rest);  // exactly, not nearly
    EXPECT_GT(highest, 0.1f);
    if (c.elasticity > 0) {
      EXPECT_LT(lowest, -0.05f);
    } else {
      EXPECT_GE(lowest, 0.0f);
    }
  }
}

TEST_F(Tween, GetterAndSetterTweens) {
  struct Fill {
    float amount = 0;
    eng::Color color;
  };
  static Fill fill;  // outlives the world, so no owner
  // The static outlives a single run of the test, so it is reset before the getters read their
  // start values.
  fill = {};
  tween::To(nullptr, [] { return fill.amount; }, [](float v) { fill.amount = v; }, 1.0f, 0.5f);
  tween::To(
      nullptr, [] { return fill.color; }, [](eng::Color c) { fill.color = c; }, eng::Color(1, 0, 0, 0), 0.5f)
      .SetEase(Ease::Linear);
  Frames(15);
  // The amount uses the default out quad, 0.75 at half time. The colour is linear, and its green
  // and alpha are halfway from 1 to 0.
  EXPECT_NEAR(fill.amount, 0.75f, 1e-3f);
  EXPECT_NEAR(fill.color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(fill.color.g, 0.5f, 1e-3f);
  Frames(15);
  EXPECT_EQ(fill.amount, 1.0f);
  EXPECT_EQ(fill.color, eng::Color(1, 0, 0, 0));

  // A missing setter is refused.
  auto none = tween::To(nullptr, [] { return 0.0f; }, nullptr, 1.0f, 1.0f);
  EXPECT_FALSE(none.IsActive());
  EXPECT_TRUE(log_->Contains("getter and a setter"));
}

TEST_F(Tween, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  eng::Transform& game = Transform("game");
  eng::Transform& real = Transform("real");
  tween::MoveX(game, 1, 0.5f);
  // SetUpdate(true) puts this tween on real time. It gets its 30 frames as 10 + 20 across the
  // freeze, while the game-time tween needs the last 20 after the scale is back at 1.
  auto realTween = tween::MoveX(real, 1, 0.5f).SetUpdate(true);
  Frames(10);
  float frozenAt = game.localPosition.x;
  world().time().SetTimeScale(0);
  Frames(20);
  EXPECT_EQ(game.localPosition.x, frozenAt);
  EXPECT_EQ(real.localPosition.x, 1.0f);
  EXPECT_FALSE(realTween.IsActive());
  world().time().SetTimeScale(1);
  Frames(20);
  EXPECT_EQ(game.localPosition.x, 1.0f);
}

TEST_F(Tween, PausePlayRewindRestartComplete) {
  eng::Transform& t = Transform();
  // Auto-kill is off so that the handle survives Complete and can be restarted. Linear easing over
  // 60 frames makes x a sixth of the frames played: 30 give 5, 45 give 7.5, and 6 after the
  // restart give 1.
  auto move = tween::MoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
  Frames(30);
  move.Pause();
  Frames(30);
  EXPECT_NEAR(t.localPosition.x, 5.0f, 1e-3f);
  EXPECT_FALSE(move.IsPlaying());
  move.Play();
  Frames(15);
  EXPECT_NEAR(t.localPosition.x, 7.5f, 1e-3f);
  move.Rewind();
  EXPECT_EQ(t.localPosition.x, 0.0f);
  Frames(10);
  EXPECT_EQ(t.localPosition.x, 0.0f);  // rewinding pauses
  move.Restart();
  Frames(6);
  EXPECT_NEAR(t.localPosition.x, 1.0f, 1e-3f);
  move.Complete();
  EXPECT_EQ(t.localPosition.x, 10.0f);
  EXPECT_TRUE(move.IsComplete());
  EXPECT_TRUE(move.IsActive());  // kept: auto-kill is off
  move.Restart();
  Frames(60);
  EXPECT_EQ(t.localPosition.x, 10.0f);
  move.Kill();
  EXPECT_FALSE(move.IsActive());
}

TEST_F(Tween, CompleteAndKillCallbacksFireOnce) {
  eng::Transform& t = Transform();
  std::vector<std::string> calls;
  auto move = tween::MoveX(t, 1, 0.5f)
                  .OnStart([&] { calls.push_back("start"); })
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
  Frames(60);
  // The tween completed and was removed at frame 30, so these late calls must add nothing to the
  // list.
  move.Kill();
  move.Complete();
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete", "kill"}));

  calls.clear();
  auto killed = tween::MoveX(t, 0, 0.5f)
                    .OnComplete([&] { calls.push_back("complete"); })
                    .OnKill([&] { calls.push_back("kill"); });
  Frames(5);
  killed.Kill();
  killed.Kill();
  Frames(60);
  EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));

  calls.clear();
  auto completed = tween::MoveX(t, 3, 0.5f)
                       .OnComplete([&] { calls.push_back("complete"); })
                       .OnKill([&] { calls.push_back("kill"); });
  Frames(5);
  // Kill with true finishes first: the end value is written and the completion callback runs
  // before the kill callback. The plain Kill above skips both.
  completed.Kill(true);
  EXPECT_EQ(t.localPosition.x, 3.0f);
  Frames(60);
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(Tween, HandleOfAnEndedTweenIsInertEvenWhenItsSlotIsReused) {
  eng::Transform& t = Transform();
  auto first = tween::MoveX(t, 1, 0.1f);
  Frames(10);
  EXPECT_FALSE(first.IsActive());
  auto second = tween::MoveX(t, 5, 1.0f);  // takes the freed slot
  // Equal slots prove the reuse, so the old handle has to be told from the new tween by more than
  // its slot number.
  EXPECT_EQ(first.id().slot, second.id().slot);
  first.Kill();
  first.Complete();
  // Had these reached the second tween, the delay of 10 s would keep it from arriving at 5 within
  // the 60 frames below.
  first.SetDelay(10).SetLoops(5);
  EXPECT_TRUE(second.IsActive());
  Frames(60);
  EXPECT_EQ(t.localPosition.x, 5.0f);
  EXPECT_EQ(first.Duration(), 0.0f);
  EXPECT_FALSE(tween::Tween().IsActive());
}

TEST_F(Tween, MadeDuringAFrameFirstAdvancesInTheNext) {
  struct Maker : eng::Component {
    eng::Transform* target = nullptr;
    void Update() override {
      // The flag limits this to one tween, made in the middle of the first frame's updates.
      if (!made) tween::MoveX(*target, 1, 1.0f).SetEase(Ease::Linear);
      made = true;
    }
    bool made = false;
  };
  eng::Transform& t = Transform();
  // The target must be set before the first frame, since Update dereferences it.
  Object("maker")->AddComponent<Maker>()->target = &t;
  Frames(1);
  EXPECT_EQ(t.localPosition.x, 0.0f);
  // Complete after exactly one second from the frame it was made in, as a wait would end.
  Frames(59);
  // Frame 1 made the tween without moving it, so after frame 60 it has had 59 steps. Frame 61
  // brings the last one.
  EXPECT_LT(t.localPosition.x, 1.0f);
  Frames(1);
  EXPECT_EQ(t.localPosition.x, 1.0f);
}

}  // namespace

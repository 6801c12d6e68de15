/*
 * Checks how tweens are laid out on a sequence's timeline and driven by it as one unit. A test
 * builds the sequence, then steps the world with Frames, where 60 frames make one second, and
 * compares positions, callback frames and handles with the times worked out from the layout.
 * Adding has to happen before the sequence first advances, and a tween once added is controlled
 * through its sequence. Looping, killing and the loss of a target are therefore checked on the
 * whole sequence and on what it contains.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using eng::Ease;
using eng::Quat;
using eng::Vec3;
using eng::tween::LoopType;
namespace tween = eng::tween;

class Sequence : public test::TweenTest {
 protected:
  int FrameNow() { return static_cast<int>(world().time().frameCount()); }
  // A linear one-axis move that notes the frames it starts and completes in.
  tween::TweenOf<float> Noted(const std::string& name, float seconds) {
    // The callbacks copy the name but reach the maps through this, so they stay valid after this
    // function returns. The frame numbers are those of the world the fixture steps.
    return tween::MoveX(Transform(name), 1, seconds)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { started_[name] = FrameNow(); })
        .OnComplete([this, name] { completed_[name] = FrameNow(); });
  }
  std::map<std::string, int> started_, completed_;
};

// Append places a tween at the current end of the timeline, Join at the start of the one appended
// last, and Insert at a given time. So a runs 0 to 0.5, b 0.5 to 0.75, c 0.5 to 1.0 and d 0.1 to
// 0.3. The interval begins at 1.0, where c ends, not at 0.75 where b does, which makes the length
// 1.3 s.
TEST_F(Sequence, AppendJoinInsertIntervalAndCallbackTiming) {
  int callbackFrame = -1, sequenceDone = -1;
  auto seq = tween::NewSequence()
                 .Append(Noted("a", 0.5f))
                 .Append(Noted("b", 0.25f))
                 .Join(Noted("c", 0.5f))
                 .Insert(0.1f, Noted("d", 0.2f))
                 .AppendInterval(0.3f)
                 .AppendCallback([&] { callbackFrame = FrameNow(); });
  seq.OnComplete([&] { sequenceDone = FrameNow(); });
  EXPECT_NEAR(seq.Duration(), 1.3f, 1e-5f);
  Frames(120);
  struct Expect {
    const char* name;
    int start, end;
  };
  for (const Expect& e : {Expect{"a", 1, 30}, Expect{"b", 30, 45}, Expect{"c", 30, 60}, Expect{"d", 6, 18}}) {
    // Indexing the map yields 0 for a name that was not recorded, and no expected frame is 0, so a
    // callback that did not fire fails here.
    EXPECT_EQ(started_[e.name], e.start) << e.name;
    EXPECT_EQ(completed_[e.name], e.end) << e.name;
  }
  // 1.3 s is 78 frames; a callback at the very end runs in the same frame as the completion.
  EXPECT_EQ(callbackFrame, 78);
  EXPECT_EQ(sequenceDone, 78);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequence, DelayedSequenceStartsItsTweenWhenReached) {
  // The returning move of a scan: its start is the moment the sequence reaches it.
  eng::Transform& scanner = Transform("scanner");
  scanner.localPosition = {0, 1, 0};
  int startFrame = -1;
  tween::NewSequence()
      .Append(tween::Move(scanner, {0, 0, 0}, 0.3f).OnStart([&] { startFrame = FrameNow(); }))
      .SetDelay(1.0f);
  // The delay lasts 60 frames. One frame short of that, the nested tween must have neither started
  // nor touched the scanner.
  Frames(59);
  EXPECT_EQ(startFrame, -1);
  EXPECT_EQ(scanner.localPosition, Vec3(0, 1, 0));
  Frames(1);
  EXPECT_EQ(startFrame, 60);
  Frames(18);
  EXPECT_EQ(scanner.localPosition, Vec3(0, 0, 0));
}

// Both joined tweens write y, and the expected heights show that the curved one added later wins.
// The plain move alone would give 0.35 in the middle of the swing. The curve ends at 1, so both
// agree on 0.5 at the end.
TEST_F(Sequence, NestedTweensStartFromWhereThePreviousOneLeft) {
  // Lift, then swing over while a curved vertical move decides the height on the way.
  eng::Transform& handle = Transform("handle");
  eng::Curve hump{{{0, 0}, {0.5f, 2}, {1, 1}}, eng::CurveInterpolation::Linear};
  tween::NewSequence()
      .Append(tween::Move(handle, {0, 0.2f, 0}, 0.1f))
      .Append(tween::Move(handle, {1, 0.5f, 0}, 0.3f).SetEase(Ease::Linear))
      .Join(tween::MoveY(handle, 0.5f, 0.3f).SetEase(hump));
  Frames(6);
  EXPECT_TRUE(eng::NearlyEqual(handle.localPosition, {0, 0.2f, 0}));
  Frames(9);  // the middle of the swing: y at the hump's peak, 0.2 + 2 * 0.3
  EXPECT_NEAR(handle.localPosition.x, 0.5f, 1e-3f);
  EXPECT_NEAR(handle.localPosition.y, 0.8f, 1e-3f);
  Frames(9);
  EXPECT_TRUE(eng::NearlyEqual(handle.localPosition, {1, 0.5f, 0}));
}

TEST_F(Sequence, FromValuesOfJoinedTweensApplyAtOnce) {
  eng::Transform& body = Transform("body");
  body.localScale = Vec3::One();
  int typedAt = -1;
  tween::NewSequence()
      .Append(tween::LocalMove(body, {0, 0, 0}, 0.5f).From({0, -240, 0}))
      .Join(tween::Scale(body, Vec3::One(), 0.5f).From(Vec3::Zero()))
      .OnComplete([&] { typedAt = FrameNow(); });
  // No frame has run yet: both start values are written while the sequence is being built,
  // including that of the joined tween.
  EXPECT_EQ(body.localScale, Vec3::Zero());
  EXPECT_EQ(body.localPosition, Vec3(0, -240, 0));
  Frames(30);
  EXPECT_EQ(typedAt, 30);
  EXPECT_EQ(body.localScale, Vec3::One());
  EXPECT_EQ(body.localPosition, Vec3::Zero());
}

TEST_F(Sequence, EndlessYoyoSweepAndKillCallback) {
  // The scan ray: sweep ±20 degrees every 0.5 s while its picture fades 0.5 -> 1 in 0.3 s.
  eng::Transform& holder = Transform("holder");
  static float alpha;
  // The variable is static so that the captureless getter and setter can reach it, and it keeps
  // its value between runs, so it is set again here.
  alpha = 1;
  bool soundStopped = false;
  auto ray = tween::NewSequence()
                 .Append(tween::LocalRotate(holder, Quat::Euler(20, 0, 0), 0.5f)
                             .From(Quat::Euler(-20, 0, 0))
                             .SetEase(Ease::Linear))
                 .Join(tween::To(nullptr, [] { return alpha; }, [](float v) { alpha = v; }, 1.0f, 0.3f)
                           .From(0.5f)
                           .SetEase(Ease::Linear))
                 .SetLoops(-1, LoopType::Yoyo)
                 .OnKill([&] { soundStopped = true; });
  EXPECT_TRUE(eng::SameRotation(holder.localRotation, Quat::Euler(-20, 0, 0)));
  EXPECT_EQ(alpha, 0.5f);
  // A sweep takes 30 frames. Odd sweeps end at +20 degrees with the picture at 1, even ones at -20
  // with 0.5. The fade fills just the first 0.3 s of the timeline, so on the way back it holds at
  // 1 until that point is reached.
  for (int sweep = 1; sweep <= 20; ++sweep) {
    Frames(30);
    Quat expected = Quat::Euler(sweep % 2 ? 20.0f : -20.0f, 0, 0);
    EXPECT_TRUE(eng::SameRotation(holder.localRotation, expected, 0.1f)) << sweep;
    EXPECT_NEAR(alpha, sweep % 2 ? 1.0f : 0.5f, 1e-3f) << sweep;
  }
  Frames(9);  // 0.15 s into a forward sweep: half faded in, a third of the way round
  EXPECT_NEAR(alpha, 0.75f, 1e-3f);
  // Sweep 21 runs forward: 0.15 of 0.5 s is 0.3 of 40 degrees, so -20 + 12 = -8. Adding 180 before
  // normalizing and taking it off afterwards turns an angle given as 352 into -8.
  EXPECT_NEAR(eng::NormalizeAngle(holder.localEulerAngles().x + 180) - 180, -8.0f, 0.1f);
  EXPECT_FALSE(soundStopped);
  ray.Kill();
  EXPECT_TRUE(soundStopped);
  Frames(10);
  EXPECT_NEAR(alpha, 0.75f, 1e-3f);
}

// One pass is 30 frames, 15 for each move. After 29 frames b has done 14 of its 15 steps, and
// after 33 a is 3 steps into the second pass while b has been put back to 0. The three passes end
// at frame 90.
TEST_F(Sequence, RestartLoopsSetTheTimelineBackToItsStart) {
  eng::Transform& a = Transform("a");
  eng::Transform& b = Transform("b");
  int calls = 0;
  tween::NewSequence()
      .Append(tween::MoveX(a, 1, 0.25f).SetEase(Ease::Linear))
      .Append(tween::MoveX(b, 1, 0.25f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .SetLoops(3);
  Frames(29);
  EXPECT_EQ(a.localPosition.x, 1.0f);
  EXPECT_NEAR(b.localPosition.x, 14 / 15.0f, 1e-3f);
  EXPECT_EQ(calls, 0);
  Frames(1);  // the first pass is over, the second begins
  EXPECT_EQ(calls, 1);
  Frames(3);  // both back at the start, the first moving again
  EXPECT_NEAR(a.localPosition.x, 3 / 15.0f, 1e-3f);
  EXPECT_EQ(b.localPosition.x, 0.0f);
  Frames(57);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Running(), 0);
}

// The callback at the far end fires once at the turn, not once for each direction. The one at 0
// fires on the first frame and again when the way back arrives there at frame 120.
TEST_F(Sequence, CallbacksAtPositionsAndOnTheWayBack) {
  std::vector<std::string> calls;
  tween::NewSequence()
      .AppendInterval(1.0f)
      .InsertCallback(0, [&] { calls.push_back("start"); })
      .InsertCallback(0.5f, [&] { calls.push_back("middle"); })
      .AppendCallback([&] { calls.push_back("end"); })
      .SetLoops(2, LoopType::Yoyo);
  Frames(29);
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle"}));
  Frames(90);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle", "end", "middle", "start"}));
}

TEST_F(Sequence, KillingTheSequenceEndsItsTweens) {
  eng::Transform& t = Transform();
  int nestedKills = 0;
  auto nested = tween::MoveX(t, 1, 1.0f).OnKill([&] { ++nestedKills; });
  auto seq = tween::NewSequence().Append(nested);
  Frames(10);
  float x = t.localPosition.x;
  // A tween inside a sequence is controlled through the sequence.
  nested.Kill();
  // The direct kill is refused with a logged message, so the nested tween lives on until its
  // sequence is killed, and its own kill callback then runs once.
  EXPECT_TRUE(nested.IsActive());
  EXPECT_TRUE(log_->Contains("control the sequence instead"));
  seq.Kill();
  EXPECT_FALSE(nested.IsActive());
  EXPECT_EQ(nestedKills, 1);
  Frames(10);
  EXPECT_EQ(t.localPosition.x, x);
}

TEST_F(Sequence, DestroyedTargetOfANestedTweenEndsTheSequence) {
  eng::GameObject* box = Object("box");
  bool completed = false;
  auto seq = tween::NewSequence()
                 .Append(tween::MoveX(Transform("other"), 1, 0.5f))
                 .Append(tween::MoveX(box->transform(), 1, 0.5f))
                 .OnComplete([&] { completed = true; });
  Frames(5);
  // The tween on the box would not begin before frame 30, yet losing its target at frame 5 already
  // ends the whole sequence, without a completion.
  world().Destroy(box);
  Frames(2);
  EXPECT_FALSE(seq.IsActive());
  Frames(60);
  EXPECT_FALSE(completed);
}

TEST_F(Sequence, AddingIsRefusedOnceItPlaysOrForTweensThatPlay) {
  eng::Transform& t = Transform();
  auto seq = tween::NewSequence().Append(tween::MoveX(t, 1, 1.0f));
  Frames(1);
  auto late = tween::MoveY(t, 1, 0.5f);
  // One frame has passed, so the sequence is playing and refuses the addition. The late tween
  // keeps its independence and finishes its 0.5 s in the 30 frames below.
  seq.Append(late);
  EXPECT_TRUE(log_->Contains("cannot add to the sequence"));
  Frames(30);
  EXPECT_EQ(t.localPosition.y, 1.0f);  // the refused tween still plays on its own

  log_->Clear();
  auto playing = tween::MoveZ(t, 1, 1.0f);
  Frames(1);
  tween::NewSequence().Append(playing);
  EXPECT_TRUE(log_->Contains("the tween already plays"));

  log_->Clear();
  auto inner = tween::NewSequence();
  auto outer = tween::NewSequence().Append(inner);
  // Accepting this would make the two sequences contain each other.
  inner.Append(outer);
  EXPECT_TRUE(log_->Contains("the sequence is inside that tween"));
}

TEST_F(Sequence, SequencesInsideSequences) {
  eng::Transform& a = Transform("a");
  eng::Transform& b = Transform("b");
  auto inner = tween::NewSequence()
                   .Append(tween::MoveX(a, 1, 0.25f).SetEase(Ease::Linear))
                   .Append(tween::MoveX(b, 1, 0.25f).SetEase(Ease::Linear))
                   .SetLoops(2, LoopType::Yoyo);
  auto outer = tween::NewSequence().AppendInterval(0.5f).Append(inner);
  // The inner sequence counts with its loops: 0.5 s of waiting plus two passes of 0.5 s.
  EXPECT_NEAR(outer.Duration(), 1.5f, 1e-5f);
  Frames(60);  // the inner sequence's first pass
  EXPECT_EQ(a.localPosition.x, 1.0f);
  EXPECT_EQ(b.localPosition.x, 1.0f);
  Frames(15);  // back through b
  EXPECT_EQ(b.localPosition.x, 0.0f);
  EXPECT_EQ(a.localPosition.x, 1.0f);
  Frames(15);
  EXPECT_EQ(a.localPosition.x, 0.0f);
  EXPECT_FALSE(outer.IsActive());
}

}  // namespace

/*
 * Checks the component that builds a tween from its public fields and plays it on its own object
 * or on another target. The fields are set after AddComponent and before the first frame, since
 * the tween is made from them when the component starts. Tests then call its methods or rely on
 * autoPlay, step frames at 60 to the second, and compare the transform and the count of
 * completions.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/TweenAnimation.h"

namespace {

using eng::Ease;
using eng::Quat;
using eng::Vec3;
using eng::tween::TweenAnimation;
using eng::tween::TweenKind;

class TweenAnimationTest : public test::TweenTest {
 protected:
  // A roller shutter that rolls up 3 units over 2 s when asked.
  TweenAnimation* Shutter() {
    // The start height is 1 and the end height 4, both local. Linear easing makes the height at
    // any frame easy to work out: 60 of the 120 frames give 1 + 1.5 = 2.5.
    eng::GameObject* shutter = Object("shutter");
    shutter->transform().localPosition = {0, 1, 5};
    auto* anim = shutter->AddComponent<TweenAnimation>();
    anim->kind = TweenKind::LocalMove;
    anim->endValue = {0, 4, 5};
    anim->duration = 2;
    anim->ease = Ease::Linear;
    anim->onComplete.AddListener([this] { ++completions_; });
    return anim;
  }
  Vec3 At(TweenAnimation* anim) { return anim->transform().localPosition; }
  int completions_ = 0;
};

TEST_F(TweenAnimationTest, WaitsForPlayThenRunsAndReportsCompletion) {
  TweenAnimation* shutter = Shutter();
  Frames(120);
  EXPECT_EQ(At(shutter), Vec3(0, 1, 5));
  // Without Play the tween exists but waits, so two seconds of frames change nothing.
  EXPECT_TRUE(shutter->tween().IsActive());
  shutter->Play();
  Frames(60);
  EXPECT_TRUE(NearlyEqual(At(shutter), {0, 2.5f, 5}, 1e-3f));
  Frames(60);
  EXPECT_EQ(At(shutter), Vec3(0, 4, 5));
  EXPECT_EQ(completions_, 1);
  Frames(60);
  EXPECT_EQ(completions_, 1);
}

TEST_F(TweenAnimationTest, RewindRestartAndPlayAgainAfterKill) {
  TweenAnimation* shutter = Shutter();
  shutter->Play();
  Frames(120);
  // The tween survives its completion, which is what lets Rewind and Restart work here. Rewind
  // leaves it paused at the start.
  shutter->Rewind();
  EXPECT_EQ(At(shutter), Vec3(0, 1, 5));
  Frames(30);
  EXPECT_EQ(At(shutter), Vec3(0, 1, 5));
  shutter->Restart();
  Frames(120);
  EXPECT_EQ(At(shutter), Vec3(0, 4, 5));
  EXPECT_EQ(completions_, 2);

  shutter->Kill();
  EXPECT_FALSE(shutter->tween().IsActive());
  // The new tween takes its start from the current position, so the shutter is put back by hand
  // first.
  shutter->transform().localPosition = {0, 1, 5};
  shutter->Play();  // made again
  Frames(120);
  EXPECT_EQ(At(shutter), Vec3(0, 4, 5));
  EXPECT_EQ(completions_, 3);
}

TEST_F(TweenAnimationTest, PlayBeforeTheFirstFrameIsKept) {
  TweenAnimation* shutter = Shutter();
  shutter->Play();
  // One frame goes to the component's start, and the other 120 are the two seconds of movement.
  Frames(121);
  EXPECT_EQ(At(shutter), Vec3(0, 4, 5));
}

TEST_F(TweenAnimationTest, FromAnimationShowsItsStartOnTheFirstFrame) {
  TweenAnimation* anim = Shutter();
  anim->isFrom = true;
  anim->autoPlay = true;
  EXPECT_EQ(At(anim), Vec3(0, 1, 5));
  Frames(1);  // Start: the end value becomes the start and applies at once
  EXPECT_EQ(At(anim), Vec3(0, 4, 5));
  Frames(120);
  EXPECT_EQ(At(anim), Vec3(0, 1, 5));
}

TEST_F(TweenAnimationTest, KindsRotatePunchAndTarget) {
  eng::GameObject* holder = Object("holder");
  eng::GameObject* door = Object("door");
  door->transform().localScale = {2, 2, 2};
  auto* turn = holder->AddComponent<TweenAnimation>();
  turn->kind = TweenKind::LocalRotate;
  turn->endValue = {0, 350, 0};
  // The component sits on the holder but turns the door, so the holder's rotation must stay
  // untouched to the end.
  turn->target = door;
  turn->duration = 0.5f;
  turn->autoPlay = true;
  auto* punch = holder->AddComponent<TweenAnimation>();
  punch->kind = TweenKind::PunchScale;
  punch->endValue = {0.2f, 0.2f, 0.2f};
  punch->duration = 0.5f;
  punch->target = door;
  punch->autoPlay = true;
  Frames(15);
  // Turned the short way, to -10 degrees.
  float yaw = door->transform().localEulerAngles().y;
  EXPECT_TRUE(yaw > 350.0f) << yaw;
  EXPECT_FALSE(door->transform().localScale == Vec3(2, 2, 2));
  // With the 15 above this makes 31 frames: one to start and 30 for the 0.5 s.
  Frames(16);
  EXPECT_TRUE(eng::SameRotation(door->transform().localRotation, Quat::Euler(0, 350, 0)));
  EXPECT_EQ(door->transform().localScale, Vec3(2, 2, 2));
  EXPECT_EQ(holder->transform().localRotation, Quat::Identity());
}

TEST_F(TweenAnimationTest, DestroyingTheComponentStopsItsTween) {
  TweenAnimation* shutter = Shutter();
  shutter->Play();
  Frames(30);
  // The object is fetched before the component goes, because the component must not be used after
  // its destruction.
  eng::GameObject* object = shutter->gameObject();
  world().Destroy(shutter);
  Frames(2);
  Vec3 stopped = object->transform().localPosition;
  Frames(60);
  EXPECT_EQ(object->transform().localPosition, stopped);
  EXPECT_EQ(completions_, 0);
  EXPECT_EQ(Running(), 0);
}

}  // namespace

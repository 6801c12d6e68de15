// Callbacks that kill and make tweens while the manager advances them.
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"

namespace {

using eng::Ease;
namespace tween = eng::tween;

class TweenCallbacks : public test::TweenTest {
 protected:
  // Five linear moves of one unit per second, one per object, made in this order.
  void MakeFive() {
    for (int i = 0; i < 5; ++i) {
      targets_.push_back(&Transform("t" + std::to_string(i)));
      tweens_.push_back(tween::MoveX(*targets_.back(), 1, 1.0f).SetEase(Ease::Linear).OnKill([this, i] {
        ++kills_[i];
      }));
    }
  }
  float X(int i) const { return targets_[i]->localPosition.x; }

  std::vector<eng::Transform*> targets_;
  std::vector<tween::Tween> tweens_;
  int kills_[8] = {};
};

TEST_F(TweenCallbacks, KillingEarlierLaterAndItselfWhileAdvancing) {
  MakeFive();
  eng::Transform& extra = Transform("extra");
  tween::Tween made;
  int frame = 0;
  tweens_[1].OnUpdate([&] {
    if (++frame != 10) return;
    tweens_[0].Kill();
    tweens_[2].Kill();
    tweens_[1].Kill();
    made = tween::MoveX(extra, 1, 1.0f).SetEase(Ease::Linear);
  });
  Frames(9);
  float t2Before = X(2);
  Frames(1);
  // The tween after the killer did not move in the frame it was killed; the rest did.
  EXPECT_EQ(X(2), t2Before);
  EXPECT_NEAR(X(3), 10 / 60.0f, 1e-5f);
  EXPECT_NEAR(X(4), 10 / 60.0f, 1e-5f);
  EXPECT_EQ(kills_[0], 1);
  EXPECT_EQ(kills_[1], 1);
  EXPECT_EQ(kills_[2], 1);
  EXPECT_EQ(kills_[3], 0);
  // The tween made in the callback waits for the next frame.
  EXPECT_TRUE(made.IsActive());
  EXPECT_EQ(extra.localPosition.x, 0.0f);
  Frames(1);
  EXPECT_NEAR(extra.localPosition.x, 1 / 60.0f, 1e-5f);
  EXPECT_EQ(Running(), 3);
  Frames(120);
  EXPECT_EQ(X(3), 1.0f);
  EXPECT_EQ(extra.localPosition.x, 1.0f);
  EXPECT_EQ(kills_[0] + kills_[1] + kills_[2], 3);
}

TEST_F(TweenCallbacks, CompletionThatKillsEverythingAndMakesManyMore) {
  MakeFive();
  eng::Transform& many = Transform("many");
  int finished = 0;
  eng::Transform& quick = Transform("quick");
  tween::MoveX(quick, 1, 0.25f).OnComplete([&] {
    for (auto& t : tweens_) t.Kill(true);
    // Enough new tweens to make the pool grow while it is being walked.
    for (int i = 0; i < 2000; ++i) tween::MoveY(many, 1, 0.1f).OnComplete([&] { ++finished; });
  });
  Frames(15);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(X(i), 1.0f) << i;  // killed with completion: at the end
    EXPECT_EQ(kills_[i], 1) << i;
  }
  EXPECT_EQ(Running(), 2000);
  Frames(6);
  EXPECT_EQ(finished, 2000);
  EXPECT_EQ(Running(), 0);
}

TEST_F(TweenCallbacks, CallbackReplacingItselfAndKillingItsOwnTween) {
  eng::Transform& t = Transform();
  int first = 0, second = 0;
  tween::Tween self;
  self = tween::MoveX(t, 1, 1.0f).OnUpdate([&] {
    ++first;
    self.OnUpdate([&] {
      ++second;
      if (second == 3) self.Kill();
    });
  });
  Frames(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenCallbacks, KillFromOnKillAndCompleteFromOnUpdate) {
  eng::Transform& a = Transform("a");
  eng::Transform& b = Transform("b");
  int completes = 0, kills = 0;
  tween::Tween second = tween::MoveX(b, 1, 1.0f).OnKill([&] { ++kills; });
  tween::Tween first;
  first = tween::MoveX(a, 1, 1.0f)
              .OnUpdate([&] { first.Complete(); })
              .OnComplete([&] { ++completes; })
              .OnKill([&] {
                ++kills;
                second.Kill();
              });
  Frames(2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(a.localPosition.x, 1.0f);
  EXPECT_EQ(Running(), 0);
}

}  // namespace

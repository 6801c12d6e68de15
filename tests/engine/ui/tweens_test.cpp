#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/math/Easing.h"
#include "engine/ui/UiTweens.h"

namespace {

class UiTweenTest : public test::UiTest {
 protected:
  bool completed_ = false;
};

// The fade cover: blocks from the first frame, fades in over 0.5 s, and passes presses again
// once the fade back has completed.
TEST_F(UiTweenTest, FadeRunsFromItsStartValueAndCompletesOnTime) {
  auto* canvas = MakeCanvas("Fader", 10);
  auto* cover = MakeCover(canvas);
  cover->alpha = 0.3f;
  eng::tween::Fade(*cover, 1.0f, 0.5f).From(0.0f).SetEase(eng::Ease::Linear).OnComplete([this] { completed_ = true; });
  EXPECT_FLOAT_EQ(cover->alpha, 0.0f);  // applied at once
  Frames(15);
  EXPECT_NEAR(cover->alpha, 0.5f, 1e-3f);
  EXPECT_FALSE(completed_);
  Frames(15);
  EXPECT_FLOAT_EQ(cover->alpha, 1.0f);
  EXPECT_TRUE(completed_);
}

TEST_F(UiTweenTest, FillAmountFillsTheBar) {
  auto* canvas = MakeCanvas("Loading");
  auto* bar = MakeImage(canvas, "Filler", {}, {800, 40});
  bar->type = eng::ImageType::Filled;
  eng::tween::FillAmount(*bar, 1.0f, 3.0f).From(0.0f);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
  Seconds(1.5);
  EXPECT_GT(bar->fillAmount, 0.5f);  // the default easing, out quad, runs ahead of linear
  EXPECT_LT(bar->fillAmount, 1.0f);
  Seconds(1.5);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

TEST_F(UiTweenTest, FadeEndsSilentlyWithItsGroup) {
  auto* canvas = MakeCanvas("Panel");
  auto* cover = MakeCover(canvas);
  eng::tween::Fade(*cover, 0.0f, 0.5f).OnComplete([this] { completed_ = true; });
  Frames(5);
  world().Destroy(cover->gameObject());
  Frames(60);
  EXPECT_FALSE(completed_);
}

}  // namespace

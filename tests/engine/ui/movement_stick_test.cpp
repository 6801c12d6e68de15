/*
 * Drives an on-screen stick with scripted touches and checks the value it gives to the input and
 * the position of its knob. The offset of the finger from the centre, divided by the radius,
 * becomes the stick value, and the knob moves by the same offset, limited to the rim.
 */
#include <gtest/gtest.h>

#include "engine/ui/MovementStick.h"
#include "engine/ui/UiFixture.h"

namespace {

using eng::Vec2;

class MovementStickTest : public test::UiTest {
 protected:
  MovementStickTest() {
    auto* canvas = MakeCanvas("Hud");
    // A stick of radius 100 centred at (300, 300) on the 1920 x 1080 screen.
    auto* base = MakeImage(canvas, "Stick", {300 - 960, 300 - 540}, {260, 260});
    knob_ = MakeImage(base->gameObject(), "Knob", {}, {100, 100})
                ->gameObject()
                ->GetComponent<eng::RectTransform>();
    stick_ = base->gameObject()->AddComponent<eng::MovementStick>();
    stick_->knob = knob_;
    stick_->radius = 100;
  }

  eng::MovementStick* stick_;
  eng::RectTransform* knob_;
};

TEST_F(MovementStickTest, PointsTheInputStickAlongTheFingerWithinItsRadius) {
  // The finger ends 50 right of the centre: 50 / 100 = 0.5 on the stick and 50 units on the knob.
  script().Press({300, 300}).MoveTo({350, 300});
  Frames(2);
  EXPECT_TRUE(stick_->held());
  EXPECT_TRUE(eng::NearlyEqual(input().stick().x, 0.5f));
  EXPECT_EQ(knob_->anchoredPosition, (Vec2{50, 0}));
  script().MoveTo({300, 700});  // far beyond the rim: full speed straight ahead
  Frames(1);
  EXPECT_TRUE(eng::NearlyEqual(input().stick().y, 1.0f));
  EXPECT_TRUE(eng::NearlyEqual(knob_->anchoredPosition.y, 100.0f));
  EXPECT_TRUE(eng::NearlyEqual(input().movement().y, 1.0f));
}

TEST_F(MovementStickTest, LettingGoCentresTheKnobAndStops) {
  script().Press({300, 300}).MoveTo({200, 300}).Release();
  // Stops before the queued release, to show that the stick was fully left and the later zero is a
  // real change.
  Frames(2);
  EXPECT_TRUE(eng::NearlyEqual(input().stick().x, -1.0f));
  Frames(2);
  EXPECT_FALSE(stick_->held());
  EXPECT_EQ(input().stick(), (Vec2{}));
  EXPECT_EQ(knob_->anchoredPosition, (Vec2{}));
}

TEST_F(MovementStickTest, NearTheCentreItDoesNotMove) {
  // About 5.8 units off centre, under 6% of the radius: the stick is held but gives no movement.
  script().Press({305, 303});
  Frames(1);
  EXPECT_TRUE(stick_->held());
  EXPECT_EQ(input().stick(), (Vec2{}));
}

TEST_F(MovementStickTest, HidingTheStickWhileHeldStops) {
  script().Press({300, 300}).MoveTo({380, 300});
  Frames(2);
  // No frame follows, so the stick has to let go and clear the input within this call.
  stick_->gameObject()->SetActive(false);
  EXPECT_EQ(input().stick(), (Vec2{}));
  EXPECT_FALSE(stick_->held());
}

// The stick's finger is on UI, so the camera rig leaves it alone; another finger on free screen
// is not.
TEST_F(MovementStickTest, TheStickFingerCountsAsAPressOnUI) {
  script().TouchBegin(0, {300, 300});
  script().SameFrame().TouchBegin(1, {1500, 500});
  Frames(1);
  EXPECT_TRUE(events().IsPressOnUI(0));
  EXPECT_FALSE(events().IsPressOnUI(1));
}

}  // namespace

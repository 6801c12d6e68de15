#include "game/presentation/SeatPose.h"

#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/character/Animator.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using game::SeatPose;

// A seat facing -X with a target for the right hand ahead of it, and a person who walks up and
// sits down.
class SeatPoseTest : public test::PresentationTest {
 protected:
  SeatPoseTest() {
    auto* seat = GameObject::Create("Seat");
    seat->transform().SetPosition({2, 0, 0});
    seat->transform().SetEulerAngles({0, -90, 0});
    seat_ = seat->AddComponent<SeatPose>();
    seat_->pose.lift = -0.1f;
    seat_->pose.forward = 0.3f;
    seat_->pose.lean = 20;
    seat_->pose.leftLeg = seat_->pose.rightLeg = {85, 6, 110};
    target_ = GameObject::Create("Scanner");
    target_->transform().SetPosition({1.15f, 1.15f, 0.25f});
    seat_->rightHandOn = target_;

    person_ = GameObject::Create("Person");
    person_->transform().SetPosition({4, 0, 0});
    person_->transform().SetEulerAngles({0, -90, 0});
    animator_ = person_->AddComponent<eng::Animator>();
    figure_ = person_->AddComponent<eng::CharacterFigure>();
    hand_ = animator_->GetBoneTransform(eng::HumanBone::RightHand);
  }

  void SitDown() {
    person_->transform().SetPosition({2, 0, 0});
    animator_->Play("Siting&Type");
    Frames(2);
  }

  SeatPose* seat_;
  GameObject* target_;
  GameObject* person_;
  eng::Animator* animator_;
  eng::CharacterFigure* figure_;
  eng::Transform* hand_;
};

TEST_F(SeatPoseTest, ASitterHoldsTheTargetWhereverItMovesWithinReach) {
  SitDown();
  ASSERT_EQ(seat_->sitter(), figure_);
  EXPECT_LT(Vec3::Distance(hand_->position(), target_->transform().position()), 1e-3f);
  EXPECT_LT(figure_->transform().TransformPoint(figure_->body().head).x, 2 - 0.3f);  // sat forward, leaning

  target_->transform().SetPosition({1.25f, 1.4f, 0.15f});  // lifted off its rest
  Frames(1);
  EXPECT_LT(Vec3::Distance(hand_->position(), target_->transform().position()), 1e-3f);

  target_->transform().SetPosition({0, 1.2f, 0});  // beyond the arm: the pose's own arm
  Frames(1);
  EXPECT_GT(Vec3::Distance(hand_->position(), target_->transform().position()), 0.5f);
}

TEST_F(SeatPoseTest, OnlyASittingFigureOnTheSeatIsPosed) {
  animator_->Play("Siting&Type");  // sitting, but not on this seat
  Frames(2);
  EXPECT_EQ(seat_->sitter(), nullptr);
  EXPECT_EQ(figure_->poser(), nullptr);

  SitDown();
  EXPECT_EQ(figure_->poser(), seat_);
  animator_->Play("Idle");  // stands up
  Frames(2);
  EXPECT_EQ(seat_->sitter(), nullptr);
  EXPECT_EQ(figure_->poser(), nullptr);
  EXPECT_GT(Vec3::Distance(hand_->position(), target_->transform().position()), 0.3f);

  SitDown();
  seat_->gameObject()->SetActive(false);  // a seat that goes lets its sitter go
  EXPECT_EQ(figure_->poser(), nullptr);
}

}  // namespace

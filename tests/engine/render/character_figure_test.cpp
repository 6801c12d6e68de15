/*
 * Checks how a CharacterFigure follows the Animator and the transform of its object: the played
 * state picks the action, the pose places the hands and parts, and movement by code makes an idle
 * figure walk. The tests change something, run a frame and then read the figure. The gait test at
 * the end builds its own worlds and compares the steps counted at two speeds.
 */
#include <gtest/gtest.h>

#include "engine/character/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/CharacterFigure.h"
#include "engine/render/SceneFrame.h"
#include "support/WorldFixture.h"

namespace {

using eng::FigureAction;
using eng::Vec3;

class CharacterFigureTest : public test::WorldTest {
 protected:
  CharacterFigureTest() {
    person_ = eng::GameObject::Create("Person");
    animator_ = person_->AddComponent<eng::Animator>();
    figure_ = person_->AddComponent<eng::CharacterFigure>();
  }

  eng::GameObject* person_;
  eng::Animator* animator_;
  eng::CharacterFigure* figure_;
};

TEST_F(CharacterFigureTest, ShowsWhatItsAnimatorPlays) {
  Frames(1);
  EXPECT_EQ(figure_->action(), FigureAction::Standing);
  animator_->Play("Siting&Type");
  Frames(1);
  EXPECT_EQ(figure_->action(), FigureAction::SittingTyping);
  animator_->Play("CashGiving");
  Frames(1);
  EXPECT_EQ(figure_->action(), FigureAction::HoldingOutCash);
}

TEST_F(CharacterFigureTest, TheHandBoneFollowsTheHandInTheWorld) {
  person_->transform().localPosition = {5, 0, 2};
  person_->transform().SetLocalEulerAngles({0, 90, 0});  // facing +X
  eng::Transform* hand = animator_->GetBoneTransform(eng::HumanBone::RightHand);
  Frames(1);
  // Copied before the state changes, since the same bone transform is read again below.
  Vec3 resting = hand->position();
  animator_->Play("CashGiving");
  Frames(1);
  Vec3 held = hand->position();
  EXPECT_GT(held.x, resting.x + 0.4f);  // held out ahead, along the figure's facing
  EXPECT_GT(held.y, resting.y + 0.3f);
  // The body's hand is in the figure's own space, so it goes through the person's transform before
  // it can be compared with the bone.
  EXPECT_TRUE(eng::NearlyEqual(held, person_->transform().TransformPoint(figure_->body().rightHand)));
}

TEST_F(CharacterFigureTest, AnIdleFigureMovedByCodeWalksAndStopsWithIt) {
  Frames(1);
  for (int i = 0; i < 10; ++i) {
    person_->transform().localPosition += Vec3{0, 0, 0.05f};  // 3 m/s
    Frames(1);
  }
  EXPECT_EQ(figure_->action(), FigureAction::Walking);
  // A single frame without movement is enough to end the walk.
  Frames(1);
  EXPECT_EQ(figure_->action(), FigureAction::Standing);
}

TEST_F(CharacterFigureTest, IsDrawnAsItsPartsWhileActive) {
  person_->transform().localPosition = {1, 0, 0};
  Frames(1);
  eng::SceneFrame frame;
  eng::GatherScene(world(), frame);
  EXPECT_EQ(frame.shapeCount(), static_cast<size_t>(eng::FigureBody::kPartCount));
  // The tolerance of half a metre leaves room for arms and legs beside the figure's centre at x =
  // 1.
  for (const auto& part : frame.opaque) EXPECT_NEAR(part.Origin().x, 1.0f, 0.5f);
  person_->SetActive(false);
  // The same frame is filled again, so a count of zero also shows that the earlier parts were
  // cleared.
  eng::GatherScene(world(), frame);
  EXPECT_EQ(frame.shapeCount(), 0u);
}

}  // namespace

namespace {

// Times the left leg passes the vertical going forward while the figure is carried along at
// `speed` for two seconds in its walking state.
int StepsAt(float speed) {
  // A fresh world for each speed, so that no stride carries over from the call before.
  eng::World world;
  auto* person = eng::GameObject::Create("Person");
  auto* animator = person->AddComponent<eng::Animator>();
  auto* figure = person->AddComponent<eng::CharacterFigure>();
  world.Run(1, test::kStep);
  animator->Play("Walking_Fast");
  int passes = 0;
  float last = 0;
  for (int frame = 0; frame < 120; ++frame) {
    person->transform().localPosition += Vec3{0, 0, speed * test::kStep};
    world.Run(1, test::kStep);
    // The matrix is local to the figure, so the distance it is carried does not enter; the index
    // relies on the order in which the parts are built.
    float knee = figure->body().parts[7].local.MultiplyPoint3x4({}).z;  // the left thigh's middle
    // Only the crossing from behind to in front counts: -0.02 to 0.03 is a step, 0.03 to -0.02 is
    // not, which gives one step for each full swing.
    if (last <= 0 && knee > 0) ++passes;
    last = knee;
  }
  return passes;
}

TEST(CharacterFigureGait, StepsFasterTheFasterItMoves) {
  int slow = StepsAt(1.5f), fast = StepsAt(3.0f);
  // At least one step is needed, or two motionless figures would pass. Twice the speed should give
  // twice the steps, give or take one cut off by the time limit: 2 slow steps allow 3 to 5 fast
  // ones.
  EXPECT_GE(slow, 1);
  EXPECT_GE(fast, 2 * slow - 1);
  EXPECT_LE(fast, 2 * slow + 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "AvatarFixture.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using eng::OrbitCameraRig;
using eng::ScriptedInput;
using eng::ThirdPersonController;
using eng::Vec2;
using eng::Vec3;
using test::Flat;
using test::Heading;

class CameraRigTest : public test::AvatarTest {
 protected:
  // The avatar and the camera rig that follows it; the avatar's input moves by that camera.
  void SetUpRig(Vec3 feet = {}, float yaw = 0) {
    // The avatar has to come first: ViewFrom hands its camera to the avatar's input, which exists
    // only once Avatar has run.
    avatar_ = Avatar(feet, yaw);
    // An arbitrary starting place; the rig moves the camera from here on its first frame.
    eng::Camera* camera = ViewFrom({0, 5, -10}, 0);
    rig_ = camera->gameObject()->AddComponent<OrbitCameraRig>();
    rig_->target = avatar_->gameObject();
  }

  Vec3 Pivot() const { return avatar_->transform().position() + rig_->targetOffset; }
  Vec3 CameraAt() const { return rig_->transform().position(); }

  // Where the rig puts the camera for a view, with nothing in the way.
  Vec3 Expected(float yaw, float pitch) const {
    // Turns forward by the view's angles and steps back along it from the pivot. A positive pitch
    // looks down, which puts the camera above the pivot.
    return Pivot() - eng::Quat::Euler(pitch, yaw, 0) * Vec3::Forward() * rig_->distance;
  }

  ThirdPersonController* avatar_ = nullptr;
  OrbitCameraRig* rig_ = nullptr;
};

TEST_F(CameraRigTest, StartsBehindTheAvatarLookingAtItsPivot) {
  SetUpRig({2, 0, 3}, 90);
  Frames(1);
  EXPECT_NEAR(rig_->yaw(), 90, 1e-3f);
  EXPECT_TRUE(eng::NearlyEqual(CameraAt(), Expected(90, rig_->pitch), 1e-4f));
  EXPECT_TRUE(eng::NearlyEqual((Pivot() - CameraAt()).Normalized(), rig_->transform().forward(), 1e-4f));
  // Yaw 90 faces +X, so seen from above the camera sits on the -X side of the pivot.
  EXPECT_TRUE(eng::NearlyEqual(Flat(Pivot() - CameraAt()).Normalized(), Heading(90), 1e-4f));
  EXPECT_GT(CameraAt().y, Pivot().y);  // above, looking down
}

// Over the shoulder: the view's centre line runs beside the avatar, not through her, tilted up
// from the orbit by the look raise.
TEST_F(CameraRigTest, OverTheShoulderTheCentreLineMissesTheAvatar) {
  SetUpRig({2, 0, 3}, 90);
  rig_->shoulderOffset = 0.5f;
  rig_->lookRaise = 7;
  Frames(1);
  const Vec3 shoulder = Pivot() + Heading(180) * 0.5f;  // facing +X, her right is -Z
  EXPECT_TRUE(eng::NearlyEqual(CameraAt(), shoulder - eng::Quat::Euler(15, 90, 0) * Vec3::Forward() * rig_->distance,
                               1e-4f));
  EXPECT_TRUE(eng::NearlyEqual(rig_->transform().forward(), eng::Quat::Euler(8, 90, 0) * Vec3::Forward(), 1e-4f));
  // The centre line's nearest approach to her middle (x = 2, z = 3) is the shoulder offset.
  const Vec3 eye = CameraAt();
  const Vec3 flatForward = Flat(rig_->transform().forward()).Normalized();
  const Vec3 toHer = Flat(Pivot() - eye);
  EXPECT_NEAR((toHer - flatForward * Vec3::Dot(toHer, flatForward)).Length(), 0.5f, 1e-3f);
}

TEST_F(CameraRigTest, FollowsBehindAsTheAvatarWalksAwayLaggingALittle) {
  SetUpRig();
  input().SetStick({0, 1});
  Frames(60);
  float lagging = Vec3::Distance(CameraAt(), Pivot());
  // The camera trails a moving avatar, so it is farther away than its set distance, though by less
  // than half a unit. Once the stick is let go the gap has to close completely.
  EXPECT_GT(lagging, rig_->distance + 0.2f);
  EXPECT_LT(lagging, rig_->distance + 0.5f);
  input().SetStick({});
  Frames(60);
  EXPECT_GT(avatar_->transform().position().z, 2.9f);
  EXPECT_NEAR(Vec3::Distance(CameraAt(), Pivot()), rig_->distance, 1e-3f);
  EXPECT_TRUE(eng::NearlyEqual(Flat(Pivot() - CameraAt()).Normalized(), Heading(0), 1e-4f));
}

// --- turning by drag -------------------------------------------------------------------------

struct DragCase {
  const char* name;
  ScriptedInput::Device device;
  Vec2 drag;  // pixels on the 1920 x 1080 screen
  // The expected end yaw, counted from 0 up to 360: a turn of 45 degrees to the left is 315.
  float yaw;
  float pitch;
};

// GoogleTest finds this by its name and signature and uses it to print the case in failure
// messages instead of raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragTurn : public CameraRigTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTurn, TurnsByTheDragWithinThePitchLimits) {
  const DragCase& c = GetParam();
  SetUpRig();
  Frames(1);
  Vec2 from{1200, 500};
  script(c.device).Drag(from, from + c.drag, 10);
  Frames(13);
  EXPECT_NEAR(rig_->yaw(), c.yaw, 1e-2f);
  EXPECT_NEAR(rig_->pitch, c.pitch, 1e-2f);
  EXPECT_TRUE(eng::NearlyEqual(CameraAt(), Expected(c.yaw, c.pitch), 1e-3f));
}

// 540 pixels turn 90 degrees, so one pixel is 1/6 degree, and the pitch starts at 15. Dragging up
// 108 pixels gives 15 - 18 = -3. Up 540 would give -75 and stops at -10; down 540 would give 105
// and stops at 60. The mouse case turns on both axes at once: 90 degrees of yaw and 15 + 9 = 24 of
// pitch.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragTurn,
    ::testing::Values(DragCase{"RightByHalfTheScreenHeight", ScriptedInput::Device::Touch, {540, 0}, 90, 15},
                      DragCase{"Left", ScriptedInput::Device::Touch, {-270, 0}, 315, 15},
                      DragCase{"UpLooksUp", ScriptedInput::Device::Touch, {0, 108}, 0, -3},
                      DragCase{"UpStopsAtTheLowerLimit", ScriptedInput::Device::Touch, {0, 540}, 0, -10},
                      DragCase{"DownStopsAtTheUpperLimit", ScriptedInput::Device::Touch, {0, -540}, 0, 60},
                      DragCase{"WithTheMouse", ScriptedInput::Device::Mouse, {540, -54}, 90, 24}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A look down lasts while the avatar stands; walking, the view eases back to its starting pitch
// once it has not been turned for a while, without a jump.
TEST_F(CameraRigTest, AfterALookDownTheViewLevelsAgainOnlyWhileTheAvatarWalks) {
  struct Case {
    const char* name;
    float recentreTime;
    bool walks;
    bool levels;
  };
  const Case cases[] = {
      {"walking", 0.5f, true, true},
      {"standing", 0.5f, false, false},
      {"walking, recentring off", 0, true, false},
  };
  for (const Case& c : cases) {
    SetUpRig();
    rig_->recentreTime = c.recentreTime;
    Frames(1);
    script().Drag({1200, 500}, {1200, 230}, 10);  // a quarter of the height down: 45 degrees
    Frames(13);
    ASSERT_NEAR(rig_->pitch, 60, 1e-2f) << c.name;
    if (c.walks) input().SetStick({0, 1});
    float last = rig_->pitch, largestStep = 0;
    for (int frame = 0; frame < 180; ++frame) {
      Frames(1);
      largestStep = std::max(largestStep, std::abs(rig_->pitch - last));
      last = rig_->pitch;
    }
    input().SetStick({});
    EXPECT_EQ(std::abs(rig_->pitch - 15) < 1, c.levels) << c.name << ": pitch " << rig_->pitch;
    EXPECT_LT(largestStep, 2) << c.name << ": no jump";
    for (auto* g : {avatar_->gameObject(), rig_->gameObject()}) world().DestroyImmediate(g);
  }
}

TEST_F(CameraRigTest, ADragWhileWalkingHoldsThePitchUntilTheViewRests) {
  SetUpRig();
  rig_->recentreTime = 0.5f;
  Frames(1);
  input().SetStick({0, 1});
  Frames(30);
  script().Drag({1200, 500}, {1200, 230}, 10);
  Frames(11);
  EXPECT_NEAR(rig_->pitch, 60, 1e-2f) << "no levelling while the finger turns it";
  Frames(static_cast<int>(rig_->recentreAfter * 60) - 2);
  EXPECT_NEAR(rig_->pitch, 60, 1e-2f) << "nor right after";
  Seconds(3);
  EXPECT_NEAR(rig_->pitch, 15, 1);
  input().SetStick({});
}

// A game controller whose right stick the test holds in one direction.
class HeldLookStick : public eng::InputSource {
 public:
  explicit HeldLookStick(Vec2 direction) : direction_(direction) {}
  void Poll(std::vector<eng::InputEvent>& events) override {
    // The event is sent once. The stick counts as held there until another event changes it, so
    // the rig has to go on turning in frames without new input.
    if (!sent_) events.push_back(eng::InputEvent::PadLook(direction_));
    sent_ = true;
  }

 private:
  Vec2 direction_;
  bool sent_ = false;
};

TEST_F(CameraRigTest, AControllersRightStickTurnsItAtItsRate) {
  SetUpRig();
  Frames(1);
  world().Service<eng::Input>().AddSource<HeldLookStick>(Vec2{0.5f, 0.1f});
  Seconds(1);  // half way right and a little up, held for a second
  EXPECT_NEAR(rig_->yaw(), 0.5f * rig_->lookDegreesPerSecond, 0.5f);
  // Pushing the stick up lowers the pitch, just as dragging up does.
  EXPECT_NEAR(rig_->pitch, 15 - 0.1f * rig_->lookDegreesPerSecond, 0.5f);
}

TEST_F(CameraRigTest, APressOnTheControlsDoesNotTurnItButASecondFingerDoes) {
  SetUpRig();
  // The on-screen stick: an image in the bottom-left corner.
  auto* canvas = eng::GameObject::Create("Controls");
  canvas->AddComponent<eng::RectTransform>();
  canvas->AddComponent<eng::Canvas>();
  auto* stick = eng::GameObject::Create("Stick", canvas);
  auto* rect = stick->AddComponent<eng::RectTransform>();
  // Measured from the middle of the 1920 x 1080 screen, (960, 540): the centre is at (260, 240)
  // and the image spans 60 to 460 across and 40 to 440 up.
  rect->anchoredPosition = {-700, -300};
  rect->sizeDelta = {400, 400};
  stick->AddComponent<eng::Image>();
  Frames(1);
  script().TouchBegin(0, {260, 240});
  // The finger starts on the image and ends at x = 560, outside it. Where the press began decides,
  // so the camera must stay still even then.
  for (int i = 1; i <= 5; ++i) script().TouchMove(0, {260.0f + 60 * static_cast<float>(i), 240});
  Frames(7);
  EXPECT_NEAR(rig_->yaw(), 0, 1e-3f);
  script().TouchBegin(1, {1400, 600});
  for (int i = 1; i <= 6; ++i) {
    // Six moves of 90 pixels make 540, a turn of 90 degrees.
    script().TouchMove(1, {1400.0f + 90 * static_cast<float>(i), 600});
    // Moves the first finger in the same frame as the second. Its 120 pixels to the left would
    // take 20 degrees off the turn if they were counted.
    script().SameFrame().TouchMove(0, {560.0f - 20 * static_cast<float>(i), 240});
  }
  Frames(8);
  EXPECT_NEAR(rig_->yaw(), 90, 1e-2f);
}

// --- obstacles, outside moves, hand-over ---------------------------------------------------

TEST_F(CameraRigTest, AWallBehindBringsTheCameraInFrontOfIt) {
  SetUpRig();
  Wall({0, 1.5f, -2}, {6, 3, 0.2f});  // its face towards the avatar at z = -1.9
  Frames(1);
  Vec3 back = eng::Quat::Euler(rig_->pitch, 0, 0) * -Vec3::Forward();
  float toWall = (1.9f - rig_->obstacleRadius) / -back.z;  // where the swept sphere touches it
  EXPECT_NEAR(Vec3::Distance(CameraAt(), Pivot()), toWall - rig_->obstacleMargin, 0.01f * rig_->obstacleRadius);
  EXPECT_TRUE(eng::NearlyEqual((CameraAt() - Pivot()).Normalized(), back, 1e-4f));
}

// Walls that a thin ray from the pivot misses but the camera's near plane would cut: beside the
// line back, above it, and a side wall that the shoulder offset would reach into.
TEST_F(CameraRigTest, NoWallComesWithinTheCamerasSphereAndItEasesBackOut) {
  struct Case {
    const char* name;
    Vec3 center, size;
    bool pullsIn;  // else only the shoulder comes in
  };
  // The shoulder is at x = 0.55; the camera 3 m back from it along a 15 degree pitch.
  const Case cases[] = {
      {"behind", {0, 1.5f, -2}, {6, 3, 0.2f}, true},
      {"beside the line back", {0.33f, 1.5f, -2.5f}, {0.2f, 3, 2}, true},
      {"a lintel above it", {0.55f, 2.35f, -2}, {3, 0.3f, 0.3f}, true},
      {"a side wall at the right shoulder", {0.6f, 1.5f, 0}, {0.2f, 3, 8}, false},
  };
  for (const Case& c : cases) {
    SetUpRig();
    rig_->shoulderOffset = 0.55f;
    eng::BoxCollider* wall = Wall(c.center, c.size);
    Frames(2);
    std::vector<eng::Collider*> touching;
    world().Service<eng::PhysicsWorld>().OverlapSphere(CameraAt(), rig_->obstacleRadius, eng::LayerMask::Everything(),
                                                        touching);
    EXPECT_TRUE(touching.empty()) << c.name;
    if (!c.pullsIn) {
      EXPECT_LT(CameraAt().x, 0.5f - rig_->obstacleRadius) << c.name;
      for (auto* g : {avatar_->gameObject(), rig_->gameObject(), wall->gameObject()}) world().DestroyImmediate(g);
      continue;
    }
    const float pulledIn = rig_->currentDistance();
    EXPECT_LT(pulledIn, rig_->distance) << c.name;
    wall->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_GT(rig_->currentDistance(), pulledIn) << c.name;
    EXPECT_LT(rig_->currentDistance(), rig_->distance - 0.05f) << c.name << ": eases, no jump";
    Seconds(2);
    EXPECT_NEAR(rig_->currentDistance(), rig_->distance, 0.01f) << c.name;
    for (auto* g : {avatar_->gameObject(), rig_->gameObject(), wall->gameObject()}) world().DestroyImmediate(g);
  }
}

// A wall just behind (a doorway walked out of): with `minDistance` the orbit swings up and looks
// down from at least that far instead of closing on the head, and swings back once it is clear.
TEST_F(CameraRigTest, AWallCloseBehindSwingsTheOrbitUpInsteadOfOntoTheHead) {
  SetUpRig();
  rig_->minDistance = 1.4f;
  eng::BoxCollider* wall = Wall({0, 3, -0.8f}, {6, 6, 0.2f});  // its face towards the avatar at z = -0.7
  Frames(1);
  EXPECT_GE(Vec3::Distance(CameraAt(), Pivot()), rig_->minDistance);
  EXPECT_GT(CameraAt().y, Pivot().y + 1) << "over the head";
  EXPECT_LT(rig_->transform().forward().y, -0.5f) << "looking down at the avatar";
  std::vector<eng::Collider*> touching;
  world().Service<eng::PhysicsWorld>().OverlapSphere(CameraAt(), rig_->obstacleRadius, eng::LayerMask::Everything(),
                                                      touching);
  EXPECT_TRUE(touching.empty());

  wall->gameObject()->SetActive(false);
  Seconds(2);
  EXPECT_TRUE(eng::NearlyEqual(CameraAt(), Expected(0, rig_->pitch), 0.01f)) << "back down behind";
}

// A doorway just behind under a low roof, so no view over the shoulder is clear far enough: the
// camera looks straight back through it from the pivot instead.
TEST_F(CameraRigTest, ADoorwayCloseBehindIsLookedThroughFromThePivot) {
  SetUpRig();
  rig_->minDistance = 1.4f;
  rig_->shoulderOffset = 0.55f;
  Wall({-3.5f, 4, -0.8f}, {6, 8, 0.2f});  // the opening is 1 m wide round x = 0 and 3 m high
  Wall({3.5f, 4, -0.8f}, {6, 8, 0.2f});
  Wall({0, 5.5f, -0.8f}, {1, 5, 0.2f});
  Wall({0, 2.7f, 0}, {14, 0.2f, 3});  // the roof over her, 2.6 m up
  Frames(1);
  EXPECT_NEAR(CameraAt().x, 0, 0.01f) << "from the pivot, not the shoulder";
  EXPECT_GE(Vec3::Distance(CameraAt(), Pivot()), rig_->minDistance);
  std::vector<eng::Collider*> touching;
  world().Service<eng::PhysicsWorld>().OverlapSphere(CameraAt(), rig_->obstacleRadius, eng::LayerMask::Everything(),
                                                      touching);
  EXPECT_TRUE(touching.empty());
}

TEST_F(CameraRigTest, WritingItsLocalPositionPutsTheViewBehindTheAvatarAgain) {
  SetUpRig({1, 0, 1}, 45);
  Frames(1);
  script().Drag({1000, 500}, {1540, 440}, 10);  // right and a little down
  Frames(13);
  ASSERT_NEAR(rig_->yaw(), 135, 1e-2f);
  ASSERT_NEAR(rig_->pitch, 25, 1e-2f);
  // What the player manager does when the avatar takes over from its scripted twin.
  rig_->transform().localPosition = avatar_->transform().forward() * -1.5f;
  Frames(1);
  EXPECT_NEAR(rig_->yaw(), 45, 1e-3f);
  EXPECT_FLOAT_EQ(rig_->pitch, 15) << "at the starting pitch";
  EXPECT_TRUE(eng::NearlyEqual(CameraAt(), Expected(45, rig_->pitch), 1e-4f));
}

TEST_F(CameraRigTest, SwitchedOffItLeavesTheCameraAloneAndCutsBackWhenOn) {
  SetUpRig();
  Frames(1);
  script().Drag({1000, 500}, {1270, 500}, 10);
  Frames(13);
  // 270 pixels turn the view 45 degrees while the avatar still faces 0, so the two can be told
  // apart at the end.
  ASSERT_NEAR(rig_->yaw(), 45, 1e-2f);
  rig_->gameObject()->SetActive(false);  // the cinematic camera takes over
  eng::Quat held = rig_->transform().rotation();
  Vec3 where = CameraAt();
  // Moves the avatar far off while the rig is switched off, which a rig still following would show
  // at once.
  avatar_->transform().SetPosition({6, 0, 8});
  Frames(10);
  EXPECT_EQ(CameraAt(), where);
  EXPECT_EQ(rig_->transform().rotation(), held);
  rig_->gameObject()->SetActive(true);
  Frames(1);
  // One frame is enough to be exactly in place, with no lag across the gap. The view keeps the
  // player's yaw of 45 instead of going back behind the avatar.
  EXPECT_TRUE(eng::NearlyEqual(CameraAt(), Expected(45, rig_->pitch), 1e-4f));
}

}  // namespace

/*
 * Drives an avatar with a simulated stick or key, advances the world by a number of frames and
 * checks where it ends up, which way it faces, its body's velocity and the animations it played. A
 * test typically places walls, creates the avatar, sets a camera with ViewFrom and a stick value,
 * and then runs frames; the stick keeps its value until it is set again. Yaw 0 is +Z and yaw 90 is
 * +X. The limits follow from a walking speed of 3 m/s, unless a case sets walkSpeed, and a capsule
 * radius of 0.3 m.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "AvatarFixture.h"
#include "engine/character/Animator.h"
#include "engine/physics/CapsuleOverlap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using eng::ThirdPersonController;
using eng::Vec2;
using eng::Vec3;
using test::Heading;
using test::YawOf;

// Gives the shared avatar fixture a suite name of its own and serves as the base of the
// parameterized suites below.
class ControllerTest : public test::AvatarTest {};

// --- camera-relative movement -------------------------------------------------------------------

struct RelativeCase {
  const char* name;
  float cameraYaw;
  Vec2 stick;
  float expectedYaw;  // of the walk, in world degrees
  float expectedSpeed;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the struct's raw bytes.
void PrintTo(const RelativeCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class CameraRelative : public ControllerTest, public ::testing::WithParamInterface<RelativeCase> {};

TEST_P(CameraRelative, WalksTheWayTheStickPointsOnScreen) {
  const RelativeCase& c = GetParam();
  ThirdPersonController* avatar = Avatar();
  ViewFrom({0, 2, -3}, c.cameraYaw);
  input().SetStick(c.stick);
  Frames(30);  // up to speed
  Vec3 before = avatar->transform().position();
  // Sixty frames are one second, so the distance walked in metres can be compared directly with a
  // speed in metres per second.
  Frames(60);
  Vec3 walked = avatar->transform().position() - before;
  EXPECT_TRUE(eng::NearlyEqual(walked.Normalized(), Heading(c.expectedYaw), 1e-3f));
  EXPECT_NEAR(walked.Length(), c.expectedSpeed, 0.01f);
  EXPECT_FLOAT_EQ(avatar->transform().position().y, 0);
  // The velocity stored on the body has to agree with the distance really covered.
  EXPECT_NEAR(avatar->body()->velocity.Length(), c.expectedSpeed, 0.01f);
}

// The expected yaw is the camera's yaw plus the stick's own angle: camera -45 with the stick to
// the right (90) gives 45, and camera 90 with the stick back (180) gives 270, written as -90. The
// stick's length scales the speed, so half of 3 m/s is 1.5.
INSTANTIATE_TEST_SUITE_P(Sticks, CameraRelative,
                         ::testing::Values(RelativeCase{"ForwardWithTheWorld", 0, {0, 1}, 0, 3},
                                           RelativeCase{"ForwardWithACameraTurnedRight", 90, {0, 1}, 90, 3},
                                           RelativeCase{"ForwardWithACameraLookingBack", 180, {0, 1}, 180, 3},
                                           RelativeCase{"RightWithACameraTurnedLeft", -45, {1, 0}, 45, 3},
                                           RelativeCase{"BackWithACameraTurnedRight", 90, {0, -1}, -90, 3},
                                           RelativeCase{"StickHalfWay", 30, {0, 0.5f}, 30, 1.5f}),
                         [](const ::testing::TestParamInfo<RelativeCase>& info) {
                           // Becomes part of the test's name, so the names must be unique and free
                           // of spaces.
                           return std::string(info.param.name);
                         });

TEST_F(ControllerTest, KeysMoveItAndACameraSetLaterTakesOver) {
  ThirdPersonController* avatar = Avatar();
  ViewFrom({0, 2, -3}, 0);
  script().KeyDown(eng::Key::D);
  Frames(30);
  // Half a second at 3 m/s is at most 1.5 m, so a limit of 1 leaves room for speeding up.
  EXPECT_GT(avatar->transform().position().x, 1);
  EXPECT_NEAR(avatar->transform().position().z, 0, 1e-4f);
  // The player manager hands the input another camera at run time.
  playerInput_->mainCamera = ViewFrom({0, 2, 0}, 90);
  // D is still down, so the same key now means another world direction. These frames let the old
  // speed along +X die out before the walk is measured.
  Frames(30);  // turned round
  Vec3 before = avatar->transform().position();
  Frames(30);
  Vec3 walked = avatar->transform().position() - before;
  EXPECT_TRUE(eng::NearlyEqual(walked.Normalized(), Heading(180), 1e-3f));  // right of a camera facing +X
}

// --- turning ---------------------------------------------------------------------------------

TEST_F(ControllerTest, TurnsSmoothlyTheShortWayTowardsTheMove) {
  ThirdPersonController* avatar = Avatar({}, 0);
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({-1, 0});  // to -X: a quarter turn to the left
  Frames(1);
  // turnSpeed is in degrees per second and a frame lasts 1/60 s, so this is the largest turn in
  // one frame. The checks come after 1, 3 and 13 frames: three steps must not pass 90 degrees and
  // thirteen must reach it, which holds for a turnSpeed between about 416 and 1800.
  float step = avatar->turnSpeed / 60;
  EXPECT_NEAR(YawOf(avatar->transform().forward()), -step, 0.01f);
  Frames(2);
  EXPECT_NEAR(YawOf(avatar->transform().forward()), -3 * step, 0.01f);
  Frames(10);
  EXPECT_NEAR(YawOf(avatar->transform().forward()), -90, 0.01f);
  EXPECT_NEAR(avatar->transform().up().y, 1, 1e-5f);  // upright throughout
}

// --- locks -----------------------------------------------------------------------------------

TEST_F(ControllerTest, LockedTheWayThePlayerManagerLocksItStopsOnTheSpot) {
  ThirdPersonController* avatar = Avatar();
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({0, 1});
  Frames(30);
  playerInput_->lockInput = true;
  avatar->lockMovement = true;
  avatar->lockRotation = true;
  avatar->body()->velocity = Vec3::Zero();
  Vec3 where = avatar->transform().position();
  eng::Quat facing = avatar->transform().rotation();
  // The stick changes during the lock, so input that leaked through would show up as a step or a
  // turn.
  input().SetStick({1, 0});
  Frames(60);
  // Compared exactly, with no tolerance: a locked avatar may not drift at all.
  EXPECT_EQ(avatar->transform().position(), where);
  EXPECT_EQ(avatar->transform().rotation(), facing);
  EXPECT_EQ(avatar->body()->velocity, Vec3::Zero());
  // Unlocked, it goes on from there.
  playerInput_->lockInput = avatar->lockMovement = avatar->lockRotation = false;
  // The stick is still held to the right, so half a second is enough for more than 1 m along +X.
  Frames(30);
  EXPECT_GT(avatar->transform().position().x, where.x + 1);
}

// Locks rotation, input and movement one after another while the stick stays held to the right.
// The phases build on each other: the resting place found under the input lock is the one the
// movement lock must keep.
TEST_F(ControllerTest, EachLockStopsOnlyItsOwnPart) {
  ThirdPersonController* avatar = Avatar();
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({1, 0});
  avatar->lockRotation = true;
  Frames(30);
  EXPECT_GT(avatar->transform().position().x, 1);  // walks sideways, still facing +Z
  EXPECT_NEAR(YawOf(avatar->transform().forward()), 0, 1e-3f);
  avatar->lockRotation = false;
  playerInput_->lockInput = true;
  Frames(12);  // no input: it slows to a stop within a fraction of a second
  Vec3 where = avatar->transform().position();
  Frames(30);
  EXPECT_EQ(avatar->transform().position(), where);
  EXPECT_EQ(avatar->body()->velocity, Vec3::Zero());
  // Rotation is free again in this phase, yet the yaw stays 0 while the avatar slows down along
  // +X. It turns towards the input, not towards the velocity it has left.
  EXPECT_NEAR(YawOf(avatar->transform().forward()), 0, 1e-3f);
  playerInput_->lockInput = false;
  avatar->lockMovement = true;
  Frames(30);
  EXPECT_EQ(avatar->transform().position(), where);  // held, but it turns on the spot
  EXPECT_EQ(avatar->body()->velocity, Vec3::Zero());
  EXPECT_NEAR(YawOf(avatar->transform().forward()), 90, 1e-3f);
}

TEST_F(ControllerTest, SwitchedOffWhileWalkingItComesBackStanding) {
  ThirdPersonController* avatar = Avatar();
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({0, 1});
  Frames(30);
  // Released before the avatar is switched off, so a step after its return would point to speed
  // kept from the walk.
  input().SetStick({});
  avatar->gameObject()->SetActive(false);  // the scripted twin takes its place
  // Moved while inactive: the new position must hold when the avatar is switched on again.
  avatar->transform().SetPosition({4, 0, 4});
  Frames(5);
  avatar->gameObject()->SetActive(true);
  Frames(30);
  EXPECT_EQ(avatar->transform().position(), (Vec3{4, 0, 4}));
  EXPECT_EQ(avatar->body()->velocity, Vec3::Zero());
}

TEST_F(ControllerTest, DisabledInputGivesNoMove) {
  ThirdPersonController* avatar = Avatar();
  // Switches off the whole input component instead of setting lockInput; a fully pushed stick must
  // then have no effect.
  playerInput_->SetEnabled(false);
  input().SetStick({0, 1});
  Frames(30);
  EXPECT_EQ(avatar->transform().position(), Vec3::Zero());
}

// --- walls -----------------------------------------------------------------------------------

struct WallCase {
  const char* name;
  float speed;
  // Seconds per frame; multiplied by the speed it gives how far one frame tries to go.
  float frameStep;
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallTest : public ControllerTest, public ::testing::WithParamInterface<WallCase> {};

// A 0.2 m wall 2 m ahead whose near face is at z = 2.
TEST_P(WallTest, WalkingIntoAThinWallForSecondsStaysOnItsSide) {
  const WallCase& c = GetParam();
  Floor();
  Wall({0, 1.5f, 2.1f}, {10, 3, 0.2f});
  ThirdPersonController* avatar = Avatar();
  avatar->walkSpeed = c.speed;
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({0, 1});
  // Turns five simulated seconds into a number of frames, such as 50 frames of 0.1 s or 10 of 0.5
  // s.
  world().Run(static_cast<int>(5 / c.frameStep), c.frameStep);
  Vec3 at = avatar->transform().position();
  // The avatar's axis must stop one radius before the near face, at 2.0 - 0.3 = 1.7, with 1 mm
  // allowed. The next check wants it within 5 cm of that, so an avatar that never set off fails
  // too.
  EXPECT_LE(at.z, 2.0f - 0.3f + 1e-3f);
  EXPECT_GT(at.z, 2.0f - 0.3f - 0.05f);  // it did reach the wall
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_FLOAT_EQ(at.y, 0);
  // The speed has to drop with the blocked movement, although the stick still asks for full speed.
  EXPECT_LT(avatar->body()->velocity.Length(), 0.05f);
}

// The cases try to move 0.05, 0.3, 1.5 and 0.4 m per frame. A step of 1.5 m is longer than the
// wall's 0.2 m and the avatar's 0.6 m width together, so looking for an overlap at the end of the
// step alone could miss the wall.
INSTANTIATE_TEST_SUITE_P(Frames, WallTest,
                         ::testing::Values(WallCase{"Walking", 3, 1.0f / 60}, WallCase{"SlowFrames", 3, 0.1f},
                                           WallCase{"HalfSecondFrames", 3, 0.5f},
                                           WallCase{"RunningFast", 12, 1.0f / 30}),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ControllerTest, SlidesAlongAWallItMeetsAtAnAngle) {
  Floor();
  Wall({0, 1.5f, 2.1f}, {20, 3, 0.2f});
  ThirdPersonController* avatar = Avatar();
  ViewFrom({0, 2, -3}, 0);
  // Scaled to length 1, so the wanted speed is still 3 m/s, split into about 2.12 along X and 2.12
  // along Z. The wall takes away the Z part and must leave the X part whole.
  input().SetStick(Vec2{1, 1} * 0.70710678f);
  Frames(180);
  Vec3 at = avatar->transform().position();
  EXPECT_LE(at.z, 1.7f + 1e-3f);
  // Three seconds at 2.12 m/s are about 6.4 m, less the time to speed up. The wall reaches to x =
  // 10, so the avatar does not run off its end during the test.
  EXPECT_GT(at.x, 4);  // well along the wall after three seconds
  Vec3 v = avatar->body()->velocity;
  EXPECT_NEAR(v.z, 0, 1e-3f);
  EXPECT_NEAR(v.x, 3 * 0.70710678f, 0.01f);  // what is left of the move along the wall
}

TEST_F(ControllerTest, FindsNoGapWhereTwoShelvesMeetOrInACorner) {
  Floor();
  Wall({-1, 1, 2.1f}, {2, 2, 0.2f});  // two shelf backs side by side, meeting right ahead
  Wall({1, 1, 2.1f}, {2, 2, 0.2f});
  Wall({1.6f, 1, 1}, {0.2f, 2, 2});  // and a side wall: a corner to the right
  ThirdPersonController* avatar = Avatar();
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({0, 1});
  Frames(120);
  EXPECT_LE(avatar->transform().position().z, 1.7f + 1e-3f);
  // The seam lies exactly on its path, and contact with both shelves at once must not nudge it
  // sideways.
  EXPECT_NEAR(avatar->transform().position().x, 0, 1e-3f);
  input().SetStick(Vec2{1, 1} * 0.70710678f);  // into the corner
  Frames(120);
  Vec3 at = avatar->transform().position();
  EXPECT_LE(at.z, 1.7f + 1e-3f);
  // The side wall is 0.2 m thick around x = 1.6, so its face is at 1.5 and the axis stops at 1.2.
  // Both limits must hold together, since a correction for one wall could push the avatar into the
  // other.
  EXPECT_LE(at.x, 1.5f - 0.3f + 1e-3f);
  EXPECT_GT(at.x, 1.1f);
}

TEST_F(ControllerTest, DoesNotSqueezeThroughAGapNarrowerThanItself) {
  Floor();
  Wall({-1.2f, 1, 2.1f}, {2, 2, 0.2f});  // 0.4 m apart
  Wall({1.2f, 1, 2.1f}, {2, 2, 0.2f});
  // Starts 5 cm off the middle, so it meets the edge of one wall before the other.
  ThirdPersonController* avatar = Avatar({0.05f, 0, 0});
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({0, 1});
  Frames(300);
  // The inner edges are at x = -0.2 and 0.2, too close for an avatar 0.6 m wide, but its round
  // front can dip in between them. When centred it touches both edges with its axis the square
  // root of 0.09 - 0.04, about 0.22 m, before the near faces, at z = 1.78. Hence a limit of 1.8
  // here and not 1.7.
  EXPECT_LT(avatar->transform().position().z, 2.0f - 0.2f);
  EXPECT_LT(std::fabs(avatar->transform().position().x), 0.2f);
}

TEST_F(ControllerTest, TurnedWallsAndLowCountersBlockItToo) {
  Floor();
  Wall({0, 0.5f, 2}, {4, 1, 0.6f}, 30);  // a counter as high as the avatar's waist, at an angle
  ThirdPersonController* avatar = Avatar();
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({0, 1});
  Frames(90);
  std::array<eng::Collider*, 8> touching{};
  eng::WorldShape body = avatar->GetComponent<eng::CapsuleCollider>()->ComputeWorldShape();
  // Shrinks the capsule by 1 mm so that merely touching the counter does not count as overlapping
  // it.
  body.radius -= 1e-3f;
  EXPECT_EQ(
      eng::OverlapCapsule(world().Service<eng::PhysicsWorld>(), body, eng::LayerMask::Only(0), touching), 0);
  // Against its face (half its depth and the avatar's radius from its middle), sliding along it
  // to the side it leans back to.
  Vec3 faceNormal = eng::Quat::Euler(0, 30, 0) * Vec3::Forward();
  // The result is negative because the avatar stands on the near side of the counter, against the
  // direction of the normal: -(0.3 + 0.3).
  EXPECT_NEAR(Vec3::Dot(avatar->transform().position() - Vec3{0, 0, 2}, faceNormal), -0.6f, 1e-3f);
  // The normal is about (0.5, 0, 0.87). Taking its share out of a unit move along +Z leaves about
  // (-0.43, 0, 0.25), so the avatar drifts to -X while still gaining Z, which later brings it
  // round the end.
  EXPECT_LT(avatar->transform().position().x, -0.3f);
  Frames(150);
  EXPECT_GT(avatar->transform().position().z, 2.5f);  // round its end and on
}

TEST_F(ControllerTest, StepsOutOfAShelfItWasPlacedIntoAndStaysThere) {
  Floor();
  Wall({0.2f, 1, 0}, {0.6f, 2, 2});  // the avatar's axis 0.1 m inside the shelf's side
  ThirdPersonController* avatar = Avatar();
  // No stick is set, so whatever this single frame moves is the push out of the shelf.
  Frames(1);
  // The shelf runs from x = -0.1 to 0.5. The shorter way out is to the left and ends at -0.4;
  // leaving on the right would end at 0.8.
  EXPECT_NEAR(avatar->transform().position().x, -0.1f - 0.3f, 1e-3f);
  EXPECT_EQ(avatar->body()->velocity, Vec3::Zero());
  Vec3 out = avatar->transform().position();
  Frames(60);
  EXPECT_EQ(avatar->transform().position(), out);  // the push gave it no speed
}

TEST_F(ControllerTest, WallsOffItsMaskAndTriggersLetItThrough) {
  Floor();
  auto* glass = Wall({0, 1, 1}, {4, 2, 0.2f});
  // The avatar's starting mask leaves layer 9 out, so the first walk passes through the glass.
  glass->gameObject()->SetLayer(9);
  Wall({0, 1, 2}, {4, 2, 0.2f})->isTrigger = true;
  ThirdPersonController* avatar = Avatar();
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({0, 1});
  Frames(90);
  EXPECT_GT(avatar->transform().position().z, 3);
  // With layer 9 added, the same glass blocks the way back. Its far face is at z = 1 + 0.1 = 1.1,
  // so the avatar coming from beyond must stop at 1.1 + 0.3 = 1.4 or earlier.
  avatar->collisionMask = eng::LayerMask::Only(0) | eng::LayerMask::Only(9);
  input().SetStick({0, -1});
  Frames(120);
  EXPECT_GE(avatar->transform().position().z, 1.1f + 0.3f - 1e-3f);
}

// --- animation -------------------------------------------------------------------------------

TEST_F(ControllerTest, PlaysWalkingWhileItMovesAndIdleWhenItStops) {
  ThirdPersonController* avatar = Avatar();
  // The animator sits on a child and is added after the avatar is made, so the controller has to
  // look for it below its own object.
  auto* body = eng::GameObject::Create("Body", avatar->gameObject());
  auto* animator = body->AddComponent<eng::Animator>();
  ViewFrom({0, 2, -3}, 0);
  input().SetStick({0, 1});
  Frames(20);
  input().SetStick({});
  Frames(20);
  // Locking an avatar that already stands must not start another state.
  avatar->lockMovement = true;
  Frames(5);
  std::vector<std::string> played;
  for (const auto& p : animator->history()) played.push_back(p.state);
  // The history grows with a change of state and not with a frame: 45 frames leave two entries.
  EXPECT_EQ(played, (std::vector<std::string>{"Walking", "Idle"}));
}

}  // namespace

/*
 * Checks how CameraBlender picks the live VirtualCamera and moves the real camera to it, by a cut
 * or by an eased blend. The fixture puts Camera and CameraBlender on one object and lets a first
 * shot go live; tests then add shots, switch them on and off, and run frames. The blender reacts
 * when a frame runs, so each change is followed by Frames before the camera is read. Times are
 * counted in frames of 1/60 s: a one-second blend takes 60 of them.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using eng::CameraBlender;
using eng::GameObject;
using eng::Quat;
using eng::Vec3;
using eng::VirtualCamera;

class Blender : public test::WorldTest {
 protected:
  void SetUp() override {
    auto* g = GameObject::Create("brain");
    camera_ = g->AddComponent<eng::Camera>();
    blender_ = g->AddComponent<CameraBlender>();
    // The first shot sits at the origin with a field of view of 60, so a camera position of zero
    // means the camera is on this shot.
    a_ = Shot("a", {0, 0, 0}, Quat::Euler(0, 0, 0), 60);
    Frames(1);  // the first shot is a cut
  }

  // The shot is active as soon as it is made, which counts as an activation: at equal priority it
  // becomes the live one on the next frame. Tests that want to switch to it later turn its object
  // off straight away.
  VirtualCamera* Shot(const char* name, Vec3 position, Quat rotation, float fov) {
    auto* g = GameObject::Create(name);
    g->transform().localPosition = position;
    g->transform().localRotation = rotation;
    auto* shot = g->AddComponent<VirtualCamera>();
    shot->fieldOfView = fov;
    return shot;
  }

  // What a shot change looks like from a script: the new shot comes on, then the old one goes.
  void SwitchTo(VirtualCamera* next, VirtualCamera* previous, float blendTime) {
    blender_->defaultBlendTime = blendTime;
    // The new shot comes on before the old one goes, so there is an active shot throughout. Both
    // changes fall between two frames, and the blender sees just the outcome.
    next->gameObject()->SetActive(true);
    if (previous) previous->gameObject()->SetActive(false);
  }

  Vec3 CameraPosition() { return camera_->transform().position(); }

  eng::Camera* camera_ = nullptr;
  CameraBlender* blender_ = nullptr;
  VirtualCamera* a_ = nullptr;
};

TEST_F(Blender, FirstShotIsACut) {
  EXPECT_EQ(blender_->ActiveVirtualCamera(), a_);
  EXPECT_FALSE(blender_->IsBlending());
  EXPECT_EQ(CameraPosition(), Vec3::Zero());
}

TEST_F(Blender, ZeroBlendTimeCutsInOneFrame) {
  VirtualCamera* b = Shot("b", {10, 2, 0}, Quat::Euler(0, 90, 0), 40);
  b->gameObject()->SetActive(false);
  SwitchTo(b, a_, 0);
  Frames(1);
  EXPECT_EQ(blender_->ActiveVirtualCamera(), b);
  EXPECT_FALSE(blender_->IsBlending());
  EXPECT_TRUE(eng::NearlyEqual(CameraPosition(), {10, 2, 0}));
  EXPECT_TRUE(eng::SameRotation(camera_->transform().rotation(), Quat::Euler(0, 90, 0)));
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 40);
}

TEST_F(Blender, TwoSecondBlendEasesInAndOutAndLandsOnTheHundredTwentiethFrame) {
  VirtualCamera* b = Shot("b", {8, 0, 0}, Quat::Euler(0, 90, 0), 40);
  b->gameObject()->SetActive(false);
  SwitchTo(b, a_, 2);
  struct Checkpoint {
    int frames;      // since the switch
    float progress;  // eased share of the way
  };
  // Ease in-out: slow at both ends, half way at the middle.
  const Checkpoint checkpoints[] = {{30, 0.15625f}, {60, 0.5f}, {90, 0.84375f}, {119, 0.99979f}};
  int done = 0;
  for (const Checkpoint& c : checkpoints) {
    // Checkpoints count from the switch, so just the frames since the last one are run.
    Frames(c.frames - done);
    done = c.frames;
    EXPECT_TRUE(blender_->IsBlending()) << c.frames;
    // Position, field of view and rotation share one eased progress. At frame 30 that means x =
    // 1.25, a field of view of 56.875 and 14.06 degrees of turn.
    EXPECT_NEAR(CameraPosition().x, 8 * c.progress, 2e-3f) << c.frames;
    EXPECT_NEAR(camera_->fieldOfView, 60 - 20 * c.progress, 2e-3f) << c.frames;
    EXPECT_NEAR(eng::Quat::Angle(Quat::Identity(), camera_->transform().rotation()), 90 * c.progress, 0.05f)
        << c.frames;
  }
  Frames(1);
  EXPECT_FALSE(blender_->IsBlending());
  EXPECT_TRUE(eng::NearlyEqual(CameraPosition(), {8, 0, 0}));
  EXPECT_FLOAT_EQ(camera_->fieldOfView, 40);
  // Once there, the camera stays with its shot as the shot moves.
  b->transform().localPosition = {8, 3, 0};
  Frames(1);
  EXPECT_TRUE(eng::NearlyEqual(CameraPosition(), {8, 3, 0}));
}

TEST_F(Blender, MostRecentlyActivatedShotIsLiveAndLosingItFallsBack) {
  VirtualCamera* b = Shot("b", {5, 0, 0}, Quat::Identity(), 60);
  VirtualCamera* c = Shot("c", {0, 5, 0}, Quat::Identity(), 60);
  blender_->defaultBlendTime = 0;
  Frames(1);
  // Both shots were made before this frame; c wins because it was activated last.
  EXPECT_EQ(blender_->ActiveVirtualCamera(), c);
  c->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(blender_->ActiveVirtualCamera(), b);
  EXPECT_TRUE(eng::NearlyEqual(CameraPosition(), {5, 0, 0}));
  // Off and on again without a frame between: the blender must notice the new activation although
  // the shot looks unchanged at the next frame.
  a_->SetEnabled(false);
  a_->SetEnabled(true);  // a component switched back on counts as a new activation
  Frames(1);
  EXPECT_EQ(blender_->ActiveVirtualCamera(), a_);
  b->gameObject()->SetActive(false);  // not live: nothing changes
  Frames(1);
  EXPECT_EQ(blender_->ActiveVirtualCamera(), a_);
  a_->gameObject()->SetActive(false);  // the last one: the camera stays where it is
  Frames(1);
  EXPECT_EQ(blender_->ActiveVirtualCamera(), nullptr);
  // The origin is where the last live shot had left the camera.
  EXPECT_EQ(CameraPosition(), Vec3::Zero());
}

TEST_F(Blender, FallbackAfterLosingTheLiveShotBlends) {
  VirtualCamera* b = Shot("b", {6, 0, 0}, Quat::Identity(), 60);
  blender_->defaultBlendTime = 0;
  Frames(1);
  // The cut to b is over by now. Raising the blend time here makes the way back a blend: half way
  // after 30 of 60 frames, x = 3.
  blender_->defaultBlendTime = 1;
  b->gameObject()->SetActive(false);
  Frames(30);
  EXPECT_TRUE(blender_->IsBlending());
  EXPECT_NEAR(CameraPosition().x, 3, 1e-3f);
  Frames(30);
  EXPECT_EQ(CameraPosition(), Vec3::Zero());
}

TEST_F(Blender, HigherPriorityOutranksRecency) {
  // The second shot is newer but keeps its default priority, which is lower than 20.
  a_->priority = 20;
  Shot("b", {5, 0, 0}, Quat::Identity(), 60);
  Frames(1);
  EXPECT_EQ(blender_->ActiveVirtualCamera(), a_);
}

TEST_F(Blender, ChangeDuringABlendStartsFromWhereTheCameraIs) {
  VirtualCamera* b = Shot("b", {8, 0, 0}, Quat::Identity(), 60);
  b->gameObject()->SetActive(false);
  VirtualCamera* c = Shot("c", {8, 8, 0}, Quat::Identity(), 60);
  c->gameObject()->SetActive(false);
  SwitchTo(b, a_, 2);
  // 60 of the 120 frames, so half the way to x = 8.
  Frames(60);
  Vec3 midway = CameraPosition();
  EXPECT_NEAR(midway.x, 4, 1e-3f);
  SwitchTo(c, b, 1);
  Frames(1);
  // No jump: one frame into a 1 s ease the camera has barely left the midway point.
  EXPECT_LT(Vec3::Distance(CameraPosition(), midway), 0.05f);
  Frames(59);
  EXPECT_TRUE(eng::NearlyEqual(CameraPosition(), {8, 8, 0}));
}

TEST_F(Blender, SwitchedOffItLeavesTheCameraAndBackOnItCutsToTheLiveShot) {
  blender_->gameObject()->SetActive(false);
  VirtualCamera* b = Shot("b", {0, 0, 9}, Quat::Identity(), 60);
  // A long blend time makes sure the cut checked below comes from switching the blender back on,
  // not from a blend time of zero.
  blender_->defaultBlendTime = 2;
  Frames(3);
  EXPECT_EQ(CameraPosition(), Vec3::Zero());
  camera_->transform().localPosition = {50, 0, 0};  // someone else moved the camera meanwhile
  blender_->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(blender_->ActiveVirtualCamera(), b);
  EXPECT_FALSE(blender_->IsBlending());
  EXPECT_TRUE(eng::NearlyEqual(CameraPosition(), {0, 0, 9}));
}

TEST_F(Blender, SwitchedOnAndSentToANewShotInOneFrameItOpensOnTheLiveShotAndBlendsAway) {
  blender_->gameObject()->SetActive(false);
  // Moved while the blender is off, so the camera itself is still at the origin. Only by cutting
  // to this shot first can the blend run level at y = 2.
  a_->transform().localPosition = {0, 2, 0};  // the viewpoint the view opens on
  VirtualCamera* b = Shot("b", {10, 2, 0}, Quat::Identity(), 60);
  b->gameObject()->SetActive(false);
  blender_->gameObject()->SetActive(true);
  SwitchTo(b, a_, 2);
  Frames(1);
  EXPECT_TRUE(blender_->IsBlending());
  // One frame into the ease x is about 0.002. After 61 frames it is a little past the middle, and
  // 1 + 60 + 59 = 120 frames complete the two seconds.
  EXPECT_LT(CameraPosition().x, 0.1f);
  Frames(60);
  EXPECT_GT(CameraPosition().x, 4.0f);
  EXPECT_LT(CameraPosition().x, 6.0f);
  Frames(59);
  EXPECT_TRUE(eng::NearlyEqual(CameraPosition(), {10, 2, 0}));
}

TEST_F(Blender, CutStyleIgnoresTheBlendTime) {
  blender_->blendStyle = eng::BlendStyle::Cut;
  // A blend time of two seconds is set, yet a single frame has to be enough.
  SwitchTo(Shot("b", {4, 0, 0}, Quat::Identity(), 60), a_, 2);
  Frames(1);
  EXPECT_TRUE(eng::NearlyEqual(CameraPosition(), {4, 0, 0}));
}

}  // namespace

/*
 * Checks how a billboard picks its camera and turns towards it. A sign holds on to a main camera
 * and turns about the vertical axis on each frame. Raising the static update event makes
 * subscribed signs take the current main camera, and the next frame shows the new rotation.
 * Subscription follows the active state, so the tests switch cameras and objects off before they
 * raise the event.
 */
#include "game/presentation/BillBoard_LookatCam.h"

#include <gtest/gtest.h>

#include "PresentationFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using game::BillBoard_LookatCam;

class BillboardTest : public test::PresentationTest {
 protected:
  BillBoard_LookatCam* MakeSign(const char* name, Vec3 position) {
    auto* sign = GameObject::Create(name);
    sign->transform().SetPosition(position);
    return sign->AddComponent<BillBoard_LookatCam>();
  }
  // Drops the height and restores unit length, so that a dot product with a unit forward vector is
  // 1 exactly when the two headings agree.
  static Vec3 Horizontal(Vec3 v) { return Vec3(v.x, 0, v.z).Normalized(); }
};

TEST_F(BillboardTest, TurnsOnlyAboutTheVerticalAxisToFaceTheCamera) {
  MakeMainCamera("PlayerCamera", {4, 10, 4});
  BillBoard_LookatCam* sign = MakeSign("Arrow", {0, 1, 0});
  Frames(1);
  Vec3 forward = sign->transform().forward();
  EXPECT_NEAR(forward.y, 0, 1e-5f);
  // The camera is 9 units above the sign, but only the (4, 0, 4) offset counts: forward should be
  // about (0.707, 0, 0.707).
  EXPECT_NEAR(Vec3::Dot(forward, Horizontal({4, 0, 4})), 1, 1e-4f);
  EXPECT_NEAR(sign->transform().up().y, 1, 1e-5f);
}

TEST_F(BillboardTest, WithoutACameraTheRotationIsKept) {
  BillBoard_LookatCam* sign = MakeSign("Arrow", {0, 1, 0});
  sign->transform().SetEulerAngles({0, 45, 0});
  Frames(2);
  EXPECT_LT(eng::Quat::Angle(sign->transform().rotation(), eng::Quat::Euler(0, 45, 0)), 0.1f);
}

TEST_F(BillboardTest, ActiveBillboardsFaceTheNewCameraFromTheFrameAfterTheEvent) {
  eng::Camera* player = MakeMainCamera("PlayerCamera", {0, 2, 10});
  BillBoard_LookatCam* a = MakeSign("A", {0, 1, 0});
  BillBoard_LookatCam* b = MakeSign("B", {5, 1, 0});
  Frames(1);

  // Both cameras carry the main camera tag, so the old one goes off first and leaves the new one
  // as the single active candidate.
  player->gameObject()->SetActive(false);
  eng::Camera* cinematic = MakeMainCamera("CinematicCamera", {-10, 4, 0});
  BillBoard_LookatCam::RaiseUpdateMainCamera();
  Frames(1);
  for (BillBoard_LookatCam* sign : {a, b}) {
    EXPECT_EQ(sign->mainCamera, cinematic);
    // For a the offset (-10, 3, 0) flattens to (-1, 0, 0); for b, (-15, 3, 0) gives the same
    // heading.
    Vec3 toCamera = Horizontal(cinematic->transform().position() - sign->transform().position());
    EXPECT_NEAR(Vec3::Dot(sign->transform().forward(), toCamera), 1, 1e-4f);
  }
}

TEST_F(BillboardTest, AnInactiveBillboardIsNotSubscribed) {
  eng::Camera* player = MakeMainCamera("PlayerCamera", {0, 2, 10});
  BillBoard_LookatCam* sign = MakeSign("A", {0, 1, 0});
  Frames(1);
  sign->gameObject()->SetActive(false);
  // The event is static and shared by all billboards, so an empty list also shows that no sign
  // from an earlier test is still subscribed.
  EXPECT_TRUE(BillBoard_LookatCam::UpdateMainCamera.empty());

  player->gameObject()->SetActive(false);
  MakeMainCamera("CinematicCamera", {-10, 4, 0});
  BillBoard_LookatCam::RaiseUpdateMainCamera();
  // The sign did not hear the event, so it still holds the camera it had, even though that camera
  // is now inactive.
  EXPECT_EQ(sign->mainCamera, player);
}

}  // namespace

/*
 * Covers which camera counts as the main one and how Camera converts between world points, screen
 * pixels and viewport coordinates. Selection tests make cameras with or without the MainCamera tag
 * and switch them on and off. Projection tests depend on the screen size set in SetUp, with pixel
 * (0, 0) at the bottom left, and compare rays and projected points with geometry worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "support/WorldFixture.h"

namespace {

using eng::Camera;
using eng::GameObject;
using eng::Quat;
using eng::Vec2;
using eng::Vec3;

class CameraTest : public test::WorldTest {
 protected:
  // The size is set through a static call, not through the world, and the pixel values in the
  // tests below rely on it.
  void SetUp() override { eng::Screen::SetSize(1920, 1080); }

  Camera* MakeCamera(const char* name, const char* tag = "Untagged") {
    auto* g = GameObject::Create(name);
    g->SetTag(tag);
    return g->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera* untagged = MakeCamera("plain");
  // Being the one enabled camera is not enough; without the tag there is no main camera.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("first", "MainCamera");
  Camera* second = MakeCamera("second", "MainCamera");
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), first);
  // The list holds enabled cameras whatever their tag, so the untagged one is in it and the
  // disabled second one is not.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first}));
}

TEST_F(CameraTest, AmongMainCamerasTheOneDrawnOnTopIsMain) {
  Camera* player = MakeCamera("player", "MainCamera");
  // Lower than the default depth that the cinematic camera keeps, so the player's camera is drawn
  // beneath it.
  player->depth = -1;
  Camera* cinematic = MakeCamera("cinematic", "MainCamera");
  EXPECT_EQ(Camera::main(), cinematic);
  cinematic->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), player);
  cinematic->gameObject()->SetActive(true);
  player->gameObject()->SetActive(false);
  player->gameObject()->SetActive(true);  // enabled last, still below
  EXPECT_EQ(Camera::main(), cinematic);
}

TEST_F(CameraTest, RayThroughTheScreenCentreLooksAlongForward) {
  Camera* cam = MakeCamera("cam");
  cam->transform().localPosition = {1, 2, 3};
  cam->transform().localRotation = Quat::Euler(20, 30, 0);
  eng::Ray ray = cam->ScreenPointToRay({960, 540});
  Vec3 forward = cam->transform().forward();
  EXPECT_TRUE(eng::NearlyEqual(ray.direction, forward));
  // The ray starts on the near plane, not at the camera's position.
  EXPECT_TRUE(eng::NearlyEqual(ray.origin, Vec3{1, 2, 3} + forward * cam->nearClipPlane));
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndEdgesSpanTheFieldOfView) {
  Camera* cam = MakeCamera("cam");
  cam->fieldOfView = 90;  // the top edge leans 45 degrees up
  Vec3 top = cam->ScreenPointToRay({960, 1080}).direction;
  // The field of view is vertical: half of 90 degrees is 45, so at one unit ahead the top edge is
  // one unit up.
  EXPECT_TRUE(eng::NearlyEqual(top, Vec3{0, 1, 1}.Normalized()));
  Vec3 bottomLeft = cam->ScreenPointToRay({0, 0}).direction;
  EXPECT_LT(bottomLeft.x, 0);
  EXPECT_LT(bottomLeft.y, 0);
  float aspect = 1920.0f / 1080.0f;
  // Sideways the edge lies at the vertical extent times the aspect ratio, 1920 / 1080 = 1.78, for
  // the same unit ahead.
  EXPECT_TRUE(eng::NearlyEqual(bottomLeft, Vec3{-aspect, -1, 1}.Normalized()));
}

TEST_F(CameraTest, WorldToScreenPointUndoesScreenPointToRay) {
  Camera* cam = MakeCamera("cam");
  cam->transform().localPosition = {-4, 1.5f, 2};
  cam->transform().localRotation = Quat::Euler(10, 200, 5);
  cam->fieldOfView = 50;
  // The centre, two opposite corners and two uneven points, seen by a camera turned about all
  // three axes, so a swapped axis or sign cannot cancel out.
  const Vec2 pixels[] = {{960, 540}, {0, 0}, {1920, 1080}, {100, 900}, {1500, 30}};
  for (Vec2 p : pixels) {
    eng::Ray ray = cam->ScreenPointToRay(p);
    Vec3 world = ray.GetPoint(7);
    Vec3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, p.x, 0.05f) << p.x << "," << p.y;
    EXPECT_NEAR(back.y, p.y, 0.05f) << p.x << "," << p.y;
    // Depth is measured along the camera's forward.
    float ahead = Vec3::Dot(world - cam->transform().position(), cam->transform().forward());
    // Not the 7 units along the ray: that distance starts at the near plane and runs at a slant
    // away from the centre.
    EXPECT_NEAR(back.z, ahead, 1e-3f) << p.x << "," << p.y;
  }
}

TEST_F(CameraTest, ViewportFollowsTheScreenSize) {
  eng::Screen::SetSize(800, 600);
  Camera* cam = MakeCamera("cam");
  // A point straight ahead lands in the middle of the 800 x 600 screen, with its distance as z.
  Vec3 ahead = cam->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 400, 1e-2f);
  EXPECT_NEAR(ahead.y, 300, 1e-2f);
  EXPECT_NEAR(ahead.z, 10, 1e-4f);
  Vec3 viewport = cam->WorldToViewportPoint({0, 0, 10});
  EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
  // Viewport coordinates run from 0 to 1, so (1, 0.5) is pixel (800, 300).
  EXPECT_TRUE(eng::NearlyEqual(cam->ViewportPointToRay({1, 0.5f}).direction,
                               cam->ScreenPointToRay({800, 300}).direction));
  // A negative z is how a caller can tell that the point is behind the camera.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0);
  eng::Screen::SetSize(1920, 1080);
}

}  // namespace

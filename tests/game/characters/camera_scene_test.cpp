// The player's camera in the real store, driven by the scripted input a player gives: backing into
// each wall and door with the stick and turning the view there, and walking through the storage
// room's door and back. In every frame the camera's near plane stays clear of walls, doors and
// shelves, nothing stands between the avatar and the camera, and the camera is never inside the
// avatar where she is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CharacterFigure.h"
#include "engine/tween/TweenAnimation.h"
#include "PlayerInStoreFixture.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// Walls, shelves and doors (the storage door carries a blocker on this layer besides its
// interactable leaf).
const eng::LayerMask kSolid = eng::LayerMask::Only(0);
constexpr float kBodyRadius = 0.35f;  // the avatar's shoulders and hair, round her middle line

class CameraInStore : public test::PlayerInStoreTest {
 protected:
  void SetUp() override {
    PlayerInStoreTest::SetUp();
    rig_ = pm_->tp_cameraControl.get();
    camera_ = rig_->GetComponent<eng::Camera>();
    figure_ = pm_->tp_SkinMesh.get();
  }

  // How far from the eye the near plane's corners reach.
  float NearCorner() const {
    const float tanHalf = std::tan(0.5f * camera_->fieldOfView * eng::kDeg2Rad);
    const float aspect = static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height());
    return camera_->nearClipPlane * std::sqrt(1 + tanHalf * tanHalf * (1 + aspect * aspect));
  }

  // Runs `frames` frames, checking the view after each.
  void Watch(int frames, const std::string& where) {
    auto& physics = world().Service<eng::PhysicsWorld>();
    std::vector<eng::Collider*> touching;
    for (int i = 0; i < frames && !HasFailure(); ++i) {
      Frames(1);
      const Vec3 eye = camera_->transform().position();
      const Vec3 feet = pm_->Player()->transform().position();
      const Vec3 head = feet + rig_->targetOffset;
      physics.OverlapSphere(eye, NearCorner(), kSolid, touching, eng::TriggerHits::Ignore);
      EXPECT_TRUE(touching.empty()) << where << ", frame " << i << ": the near plane cuts "
                                    << touching.front()->gameObject()->name();
      eng::RaycastHit hit;
      EXPECT_FALSE(physics.Raycast({head, eye - head}, Vec3::Distance(head, eye), kSolid, hit,
                                   eng::TriggerHits::Ignore))
          << where << ", frame " << i << ": " << hit.gameObject()->name() << " stands between her and the camera";
      const float fromBody = std::hypot(eye.x - feet.x, eye.z - feet.z);
      EXPECT_TRUE(fromBody > kBodyRadius || figure_->HiddenFrom(eye))
          << where << ", frame " << i << ": the camera is inside her, " << fromBody << " m from her middle";
    }
  }

  // The view turns a full circle, a quarter per drag, watched throughout.
  void TurnAround(const std::string& where) {
    const float quarter = static_cast<float>(eng::Screen::height()) * 0.5f;
    for (int q = 0; q < 4; ++q) {
      script().Drag({1300, 600}, {1300 + quarter, 600}, 10);
      Watch(12, where + ", turning");
    }
  }

  eng::OrbitCameraRig* rig_ = nullptr;
  eng::Camera* camera_ = nullptr;
  eng::CharacterFigure* figure_ = nullptr;
};

TEST_F(CameraInStore, BackingIntoEachWallAndDoorKeepsTheViewInside) {
  struct Case {
    const char* name;
    Vec3 feet;
    float yaw;  // she faces away from the wall; the view starts between her and it
  };
  const Case cases[] = {
      {"front wall", {0, 0, 29.3f}, 180},
      {"front door left", {-4, 0, 29.3f}, 180},
      {"front door right", {4, 0, 29.3f}, 180},
      {"back wall", {5, 0, 0.6f}, 0},
      {"west wall", {-19.4f, 0, 15}, 90},
      {"east wall", {19.4f, 0, 15}, -90},
      {"storage door, shut", {-10, 0, 0.6f}, 0},
      {"storage room, east wall", {-0.6f, 0, -6}, -90},
      {"storage room, back door", {-17.4f, 0, -6}, 90},
      {"storage room, west wall", {-17.4f, 0, -2}, 90},
      {"storage room, shelf on the south wall", {-14, 0, -10.4f}, 0},
      {"storage room, north wall", {-14, 0, -0.6f}, 180},
  };
  for (const Case& c : cases) {
    Place(c.feet, c.yaw);
    Watch(1, c.name);
    script().Stick({0, -1});  // back toward the camera, into the wall
    Watch(60, c.name);
    script().Stick({});
    TurnAround(c.name);
  }
}

TEST_F(CameraInStore, WalkingThroughTheOpenStorageDoorAndBackKeepsTheViewInside) {
  Find("World/Store/StorageRoomDoor")->GetComponent<eng::tween::TweenAnimation>()->Play();
  Seconds(1);
  Place({-10, 0, 4}, 180);
  script().Stick({0, 1});
  Watch(150, "walking in");
  script().Stick({});
  EXPECT_LT(pm_->Player()->transform().position().z, -2.0f);  // she is in the storage room
  const float half = static_cast<float>(eng::Screen::height());
  script().Drag({1300, 600}, {1300 + half, 600}, 10);
  Watch(12, "turning back");
  script().Stick({0, 1});
  Watch(150, "walking out");
  script().Stick({});
  EXPECT_GT(pm_->Player()->transform().position().z, 1.0f);  // back on the sales floor
}

}  // namespace

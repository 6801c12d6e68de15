// The bot's walking and aiming on the real avatar, camera rig and input, as a player's stick
// and drags would move them.
#include <gtest/gtest.h>

#include <cmath>

#include "app/bot/Steering.h"
#include "engine/character/AvatarFixture.h"

namespace {

using eng::Vec3;

class SteeringTest : public test::AvatarTest {
 protected:
  void SetUpRig(float avatarYaw) {
    Wall({0, -0.1f, 0}, {80, 0.2f, 80});  // the floor
    avatar_ = Avatar({}, avatarYaw);
    eng::Camera* camera = ViewFrom({0, 5, -10}, 0);
    camera->gameObject()->SetTag(std::string(eng::Camera::kMainCameraTag));
    rig_ = camera->gameObject()->AddComponent<eng::OrbitCameraRig>();
    rig_->target = avatar_->gameObject();
    camera_ = camera;
    Frames(2);
  }

  // Degrees between the view's centre line and the direction to `target`.
  float OffCentre(Vec3 target) const {
    const auto& view = camera_->transform();
    const Vec3 to = (target - view.position()).Normalized();
    return std::acos(std::clamp(Vec3::Dot(to, view.forward()), -1.0f, 1.0f)) * eng::kRad2Deg;
  }

  eng::ThirdPersonController* avatar_ = nullptr;
  eng::OrbitCameraRig* rig_ = nullptr;
  eng::Camera* camera_ = nullptr;
};

TEST_F(SteeringTest, TheStickWalksTheAvatarToThePointWhicheverWayTheViewFaces) {
  struct Case {
    float avatarYaw;  // the rig starts behind the avatar, so this turns the view too
    Vec3 target;
  };
  const Case cases[] = {{0, {0, 0, 8}}, {90, {-6, 0, 3}}, {200, {5, 0, -7}}, {-45, {10, 0, 10}}};
  for (const Case& c : cases) {
    SetUpRig(c.avatarYaw);
    app::bot::Walker walker;
    int frames = 0;
    for (; frames < 60 * 20; frames += 4) {
      const eng::Vec2 stick = walker.Steer(world(), camera_, avatar_->transform().position(), c.target, 0.5f,
                                           world().time().unscaledTime());
      if (stick == eng::Vec2{}) break;
      script().Stick(stick);
      Frames(4);
    }
    Vec3 at = avatar_->transform().position();
    EXPECT_LT(test::Flat(at - c.target).Length(), 0.8f) << "yaw " << c.avatarYaw;
    EXPECT_LT(frames, 60 * 20) << "yaw " << c.avatarYaw;
    for (auto* g : {avatar_->gameObject(), camera_->gameObject()}) world().DestroyImmediate(g);
    script().Stick({});
    Frames(1);
  }
}

// Points the view can reach: the rig looks over the avatar at its pivot, pitched -10 to 60 degrees.
TEST_F(SteeringTest, DragsBringThePointUnderTheScreenCentre) {
  const Vec3 targets[] = {{3, 1.2f, 4}, {-4, 1.9f, 1}, {0.5f, 0.3f, -5}, {6, 1.5f, 6}};
  for (const Vec3& target : targets) {
    SetUpRig(0);
    int drags = 0;
    while (drags < 20) {
      auto drag = app::bot::AimDrag(*camera_, target, {960, 540}, 4, 270);
      if (!drag) break;
      script().Drag(drag->from, drag->to, 6);
      Frames(12);
      ++drags;
    }
    EXPECT_LT(drags, 20) << target.x << "," << target.z;
    EXPECT_LT(OffCentre(target), 2.0f) << target.x << "," << target.z;
    for (auto* g : {avatar_->gameObject(), camera_->gameObject()}) world().DestroyImmediate(g);
    Frames(1);
  }
}

}  // namespace

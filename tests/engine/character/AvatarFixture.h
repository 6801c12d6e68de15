// A world with the player's avatar (controller and input), its camera, scripted input and store
// walls built in code, for the third-person tests.
#pragma once

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/character/OrbitCameraRig.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/character/ThirdPersonInput.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "support/WorldFixture.h"

namespace test {

inline constexpr int kPlayerLayer = 8;

// Yaw in degrees of a direction on the ground, in (-180, 180]; 0 is +Z, 90 is +X.
inline float YawOf(eng::Vec3 v) { return std::atan2(v.x, v.z) * eng::kRad2Deg; }

inline eng::Vec3 Flat(eng::Vec3 v) { return {v.x, 0, v.z}; }

// The unit direction on the ground of a yaw in degrees.
inline eng::Vec3 Heading(float yaw) {
  return {std::sin(yaw * eng::kDeg2Rad), 0, std::cos(yaw * eng::kDeg2Rad)};
}

class AvatarTest : public WorldTest {
 protected:
  eng::Input& input() { return world().Service<eng::Input>(); }
  eng::ScriptedInput& script(eng::ScriptedInput::Device device = eng::ScriptedInput::Device::Touch) {
    if (!script_) script_ = &input().AddSource<eng::ScriptedInput>(device);
    return *script_;
  }

  // The avatar on its own layer, standing at `feet` and facing `yaw` degrees.
  eng::ThirdPersonController* Avatar(eng::Vec3 feet = {}, float yaw = 0) {
    auto* g = eng::GameObject::Create("Player");
    g->SetLayer(kPlayerLayer);
    g->transform().localPosition = feet;
    g->transform().localRotation = eng::Quat::Euler(0, yaw, 0);
    auto* controller = g->AddComponent<eng::ThirdPersonController>();
    playerInput_ = g->AddComponent<eng::ThirdPersonInput>();
    return controller;
  }

  // A camera looking down a little, turned `yaw` degrees, that the avatar's input moves by.
  eng::Camera* ViewFrom(eng::Vec3 position, float yaw) {
    auto* g = eng::GameObject::Create("PlayerCamera");
    g->transform().localPosition = position;
    g->transform().localRotation = eng::Quat::Euler(20, yaw, 0);
    auto* camera = g->AddComponent<eng::Camera>();
    if (playerInput_) playerInput_->mainCamera = camera;
    return camera;
  }

  eng::BoxCollider* Wall(eng::Vec3 center, eng::Vec3 size, float yaw = 0) {
    auto* g = eng::GameObject::Create("Wall");
    g->transform().localPosition = center;
    g->transform().localRotation = eng::Quat::Euler(0, yaw, 0);
    auto* box = g->AddComponent<eng::BoxCollider>();
    box->size = size;
    return box;
  }

  // The store's floor: its top at height 0.
  void Floor() { Wall({0, -0.1f, 0}, {60, 0.2f, 60}); }

  eng::ThirdPersonInput* playerInput_ = nullptr;
  eng::ScriptedInput* script_ = nullptr;
};

}  // namespace test

#include <gtest/gtest.h>

#include "engine/character/CharacterTypes.h"
#include "engine/character/OrbitCameraRig.h"
#include "engine/character/ThirdPersonController.h"
#include "engine/character/ThirdPersonInput.h"
#include "support/RegisteredComponent.h"

namespace {

using eng::data::ComponentRegistry;
using test::BuildRegistered;

TEST(CharacterTypes, SceneFieldsReachTheComponents) {
  ComponentRegistry registry;
  eng::RegisterCharacterTypes(registry);
  auto controller = BuildRegistered<eng::ThirdPersonController>(
      registry, "ThirdPersonController",
      R"({"walkSpeed": 2.5, "acceleration": 0, "turnSpeed": 360, "lockMovement": true, "lockRotation": true,
          "collisionMask": 513, "idleAnimation": "Stand", "moveAnimation": "Walk"})");
  ASSERT_TRUE(controller);
  EXPECT_FLOAT_EQ(controller->walkSpeed, 2.5f);
  EXPECT_FLOAT_EQ(controller->acceleration, 0);
  EXPECT_FLOAT_EQ(controller->turnSpeed, 360);
  EXPECT_TRUE(controller->lockMovement);
  EXPECT_TRUE(controller->lockRotation);
  EXPECT_EQ(controller->collisionMask, eng::LayerMask(513u));
  EXPECT_EQ(controller->idleAnimation, "Stand");
  EXPECT_EQ(controller->moveAnimation, "Walk");

  auto input = BuildRegistered<eng::ThirdPersonInput>(registry, "ThirdPersonInput", R"({"lockInput": true})");
  ASSERT_TRUE(input);
  EXPECT_TRUE(input->lockInput);

  auto rig = BuildRegistered<eng::OrbitCameraRig>(
      registry, "OrbitCameraRig",
      R"({"targetOffset": [0, 1.4, 0.2], "distance": 4, "pitch": 20, "minPitch": -5, "maxPitch": 50,
          "dragDegreesPerScreen": 120, "followTime": 0.2, "obstacleMask": 1, "obstacleMargin": 0.3,
          "recentreTime": 0.8, "recentreAfter": 0.4, "walkingSpeed": 0.6})");
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->targetOffset, (eng::Vec3{0, 1.4f, 0.2f}));
  EXPECT_FLOAT_EQ(rig->distance, 4);
  EXPECT_FLOAT_EQ(rig->pitch, 20);
  EXPECT_FLOAT_EQ(rig->minPitch, -5);
  EXPECT_FLOAT_EQ(rig->maxPitch, 50);
  EXPECT_FLOAT_EQ(rig->dragDegreesPerScreen, 120);
  EXPECT_FLOAT_EQ(rig->followTime, 0.2f);
  EXPECT_EQ(rig->obstacleMask, eng::LayerMask(1u));
  EXPECT_FLOAT_EQ(rig->obstacleMargin, 0.3f);
  EXPECT_FLOAT_EQ(rig->recentreTime, 0.8f);
  EXPECT_FLOAT_EQ(rig->recentreAfter, 0.4f);
  EXPECT_FLOAT_EQ(rig->walkingSpeed, 0.6f);

  // References are bound after a file is built: here it is enough that they read.
  EXPECT_TRUE(BuildRegistered<eng::ThirdPersonInput>(registry, "ThirdPersonInput",
                                                     R"({"mainCamera": "Rig/Camera"})"));
  EXPECT_TRUE(
      BuildRegistered<eng::OrbitCameraRig>(registry, "OrbitCameraRig", R"({"target": "Rig/Player"})"));
}

}  // namespace

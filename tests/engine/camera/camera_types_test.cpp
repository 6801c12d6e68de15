/*
 * Builds the camera components from JSON by way of the component registry and checks that the
 * field values arrive. RegisterCameraTypes has to fill the registry first, since BuildRegistered
 * looks the types up there by name.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/VirtualCamera.h"
#include "support/RegisteredComponent.h"

namespace {

using eng::data::ComponentRegistry;
using test::BuildRegistered;

TEST(CameraTypes, SceneFieldsReachTheComponents) {
  ComponentRegistry registry;
  eng::RegisterCameraTypes(registry);
  auto camera = BuildRegistered<eng::Camera>(
      registry, "Camera", R"({"fieldOfView": 50, "nearClipPlane": 0.1, "farClipPlane": 300, "depth": 2})");
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->fieldOfView, 50);
  // 0.1 has no exact binary form, so this comparison allows for rounding; 50, 300 and 0.5 are
  // exact and compare directly.
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.1f);
  EXPECT_EQ(camera->farClipPlane, 300);
  EXPECT_EQ(camera->depth, 2);
  auto shot = BuildRegistered<eng::VirtualCamera>(registry, "VirtualCamera",
                                                  R"({"priority": 12, "fieldOfView": 35})");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->priority, 12);
  EXPECT_EQ(shot->fieldOfView, 35);
  auto blender = BuildRegistered<eng::CameraBlender>(registry, "CameraBlender",
                                                     R"({"defaultBlendTime": 0.5, "blendStyle": "Linear"})");
  ASSERT_TRUE(blender);
  EXPECT_EQ(blender->defaultBlendTime, 0.5f);
  // The style is written as a name in the data and has to be turned into the enum value.
  EXPECT_EQ(blender->blendStyle, eng::BlendStyle::Linear);
}

}  // namespace

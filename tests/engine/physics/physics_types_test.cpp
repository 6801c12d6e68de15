/*
 * Checks that RegisterPhysicsTypes lets a ComponentRegistry build the colliders and the rigidbody
 * from scene JSON. Each component is built by its registered name, and its fields are compared
 * with the values in the JSON.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "support/RegisteredComponent.h"

namespace {

using eng::data::ComponentRegistry;
using test::BuildRegistered;

TEST(PhysicsTypes, SceneFieldsReachTheComponents) {
  ComponentRegistry registry;
  // This has to come before the builds below, which look the types up in this registry by name.
  eng::RegisterPhysicsTypes(registry);
  auto box = BuildRegistered<eng::BoxCollider>(
      registry, "BoxCollider", R"({"isTrigger": true, "center": [1, 2, 3], "size": [4, 5, 6]})");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isTrigger);
  // The six numbers all differ, so swapped fields or swapped axes cannot pass.
  EXPECT_EQ(box->center, (eng::Vec3{1, 2, 3}));
  EXPECT_EQ(box->size, (eng::Vec3{4, 5, 6}));
  auto sphere = BuildRegistered<eng::SphereCollider>(registry, "SphereCollider",
                                                     R"({"center": [0, 1, 0], "radius": 2})");
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->center, (eng::Vec3{0, 1, 0}));
  EXPECT_EQ(sphere->radius, 2);
  auto capsule = BuildRegistered<eng::CapsuleCollider>(
      registry, "CapsuleCollider",
      R"({"center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "direction": "Z"})");
  ASSERT_TRUE(capsule);
  // 0.3 and 1.8 have no exact binary form, so these two comparisons allow for rounding.
  EXPECT_FLOAT_EQ(capsule->radius, 0.3f);
  EXPECT_FLOAT_EQ(capsule->height, 1.8f);
  EXPECT_EQ(capsule->direction, eng::Axis::Z);
  auto body = BuildRegistered<eng::Rigidbody>(
      registry, "Rigidbody",
      R"({"velocity": [1, 0, 0], "angularVelocity": [0, 2, 0], "isKinematic": true, "useGravity": false})");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->velocity, (eng::Vec3{1, 0, 0}));
  EXPECT_EQ(body->angularVelocity, (eng::Vec3{0, 2, 0}));
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
}

}  // namespace

/*
 * Checks how a Rigidbody moves and turns its object as frames run, what keeps it still, and how a
 * collider finds the body it belongs to. The motion tests set a velocity, run Frames and compare
 * the transform; their numbers rely on 60 frames making one second.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/WorldFixture.h"

namespace {

using eng::GameObject;
using eng::Rigidbody;
using eng::Vec3;

class RigidbodyMotion : public test::WorldTest {};

TEST_F(RigidbodyMotion, MovesByItsVelocityUntilStopped) {
  auto* g = GameObject::Create("body");
  auto* body = g->AddComponent<Rigidbody>();
  body->velocity = {1, 0, -2};
  // One second at this velocity moves the body by exactly the velocity's own numbers; the
  // tolerance covers rounding over the many small steps.
  Frames(60);
  EXPECT_TRUE(eng::NearlyEqual(g->transform().position(), {1, 0, -2}, 1e-3f));
  body->velocity = Vec3::Zero();
  Frames(30);
  EXPECT_TRUE(eng::NearlyEqual(g->transform().position(), {1, 0, -2}, 1e-3f));
}

TEST_F(RigidbodyMotion, TurnsByItsAngularVelocity) {
  auto* g = GameObject::Create("body");
  // The rate is in radians per second, so one second gives a quarter turn about Y and forward ends
  // up pointing right.
  g->AddComponent<Rigidbody>()->angularVelocity = {0, eng::kPi / 2, 0};
  Frames(60);
  EXPECT_TRUE(eng::NearlyEqual(g->transform().forward(), Vec3::Right(), 1e-3f));
}

TEST_F(RigidbodyMotion, KinematicInactiveAndPausedBodiesStayPut) {
  auto* kinematic = GameObject::Create("kinematic")->AddComponent<Rigidbody>();
  kinematic->isKinematic = true;
  auto* inactive = GameObject::Create("inactive")->AddComponent<Rigidbody>();
  inactive->gameObject()->SetActive(false);
  auto* paused = GameObject::Create("paused")->AddComponent<Rigidbody>();
  for (Rigidbody* b : {kinematic, inactive, paused}) b->velocity = {0, 0, 3};
  // At time scale 0 the frames still run but no game time passes. The paused body moves once the
  // scale is back at 1, which shows that its velocity was in place all along.
  world().time().SetTimeScale(0);
  Frames(10);
  world().time().SetTimeScale(1);
  EXPECT_EQ(paused->transform().position(), Vec3::Zero());
  Frames(10);
  EXPECT_EQ(kinematic->transform().position(), Vec3::Zero());
  EXPECT_EQ(inactive->transform().position(), Vec3::Zero());
  EXPECT_GT(paused->transform().position().z, 0);
}

TEST_F(RigidbodyMotion, ColliderFindsTheBodyOnItsObjectOrAbove) {
  auto* root = GameObject::Create("root");
  auto* body = root->AddComponent<Rigidbody>();
  auto* child = GameObject::Create("child", root);
  auto* collider = child->AddComponent<eng::SphereCollider>();
  auto* loose = GameObject::Create("loose")->AddComponent<eng::BoxCollider>();
  // The body is on the parent, so the search has to climb from the collider's own object.
  EXPECT_EQ(collider->attachedRigidbody(), body);
  EXPECT_EQ(loose->attachedRigidbody(), nullptr);
}

}  // namespace

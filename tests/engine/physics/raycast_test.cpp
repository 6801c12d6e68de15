#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/WorldFixture.h"

namespace {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::GameObject;
using eng::LayerMask;
using eng::Quat;
using eng::Ray;
using eng::RaycastHit;
using eng::SphereCollider;
using eng::Vec3;

constexpr float kFar = 100.0f;

class Raycast : public test::WorldTest {
 protected:
  eng::PhysicsWorld& physics() { return world().Service<eng::PhysicsWorld>(); }

  template <class T>
  T* Add(const char* name, Vec3 position, GameObject* parent = nullptr) {
    auto* g = GameObject::Create(name, parent);
    // The position is local to the parent, and it is set before the collider is added.
    g->transform().localPosition = position;
    return g->AddComponent<T>();
  }

  // Three unit boxes in a row along +Z at z = 5, 10 and 15.
  void MakeRow() {
    near_ = Add<BoxCollider>("near", {0, 0, 5});
    middle_ = Add<BoxCollider>("middle", {0, 0, 10});
    far_ = Add<BoxCollider>("far", {0, 0, 15});
  }

  // Casts from the origin along +Z and returns null on a miss, so a test can compare the outcome
  // with a single pointer.
  eng::Collider* CastForward(float maxDistance = kFar, LayerMask mask = LayerMask::Everything()) {
    RaycastHit hit;
    return physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, maxDistance, mask, hit) ? hit.collider : nullptr;
  }

  // These stay null until MakeRow runs, so a test that uses them calls it first.
  BoxCollider* near_ = nullptr;
  BoxCollider* middle_ = nullptr;
  BoxCollider* far_ = nullptr;
};

TEST_F(Raycast, HitsTheNearestColliderWithPointNormalAndDistance) {
  MakeRow();
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, kFar, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.collider, near_);
  EXPECT_EQ(hit.gameObject(), near_->gameObject());
  // The box is centred at z = 5 and reaches 0.5 each way, so its near face is at 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_TRUE(eng::NearlyEqual(hit.point, {0, 0, 4.5f}));
  EXPECT_TRUE(eng::NearlyEqual(hit.normal, {0, 0, -1}));
  // From the other side the far box is the nearest.
  ASSERT_TRUE(physics().Raycast(Ray{{0, 0, 30}, {0, 0, -2}}, kFar, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.collider, far_);
  // The direction has length 2, yet the distance is in world units: 30 - 15.5 = 14.5, not 7.25.
  EXPECT_NEAR(hit.distance, 14.5f, 1e-4f);
  EXPECT_TRUE(eng::NearlyEqual(hit.normal, {0, 0, 1}));
}

TEST_F(Raycast, PassesThroughDisabledCollidersAndInactiveObjects) {
  MakeRow();
  near_->SetEnabled(false);
  EXPECT_EQ(CastForward(), middle_);
  middle_->gameObject()->SetActive(false);
  EXPECT_EQ(CastForward(), far_);
  // The middle box is still inactive here, so after the near one is destroyed the ray goes
  // straight on to the far box. No frame runs between these steps: each change must show in the
  // very next cast.
  near_->SetEnabled(true);
  EXPECT_EQ(CastForward(), near_);
  world().DestroyImmediate(near_->gameObject());
  EXPECT_EQ(CastForward(), far_);
}

TEST_F(Raycast, InactiveParentHidesTheCollidersBelowIt) {
  auto* parent = GameObject::Create("parent");
  Add<BoxCollider>("child", {0, 0, 5}, parent);
  // The child's own collider stays enabled; only the state of its parent hides it.
  parent->SetActive(false);
  EXPECT_EQ(CastForward(), nullptr);
  parent->SetActive(true);
  EXPECT_NE(CastForward(), nullptr);
}

TEST_F(Raycast, StopsAtItsLength) {
  MakeRow();
  // The near face is at 4.5, so a ray of 4.4 falls short and one of 4.6 arrives. The middle box
  // starts at 9.5 in the same way. An infinite length is allowed, and a length of zero hits
  // nothing.
  EXPECT_EQ(CastForward(4.4f), nullptr);
  EXPECT_EQ(CastForward(4.6f), near_);
  near_->SetEnabled(false);
  EXPECT_EQ(CastForward(9.4f), nullptr);
  EXPECT_EQ(CastForward(std::numeric_limits<float>::infinity()), middle_);
  EXPECT_EQ(CastForward(0), nullptr);
}

TEST_F(Raycast, SeesOnlyTheLayersOfItsMask) {
  MakeRow();
  near_->gameObject()->SetLayer(8);
  middle_->gameObject()->SetLayer(9);
  EXPECT_EQ(CastForward(kFar, LayerMask::Only(8)), near_);
  EXPECT_EQ(CastForward(kFar, LayerMask::Only(9)), middle_);
  // The far box was never given a layer, so it is still on layer 0.
  EXPECT_EQ(CastForward(kFar, LayerMask::Only(0)), far_);
  // Two of the boxes match this mask, and the nearer one wins.
  EXPECT_EQ(CastForward(kFar, LayerMask::Only(8) | LayerMask::Only(0)), near_);
  EXPECT_EQ(CastForward(kFar, LayerMask::Only(7)), nullptr);
  EXPECT_EQ(CastForward(kFar, LayerMask::Nothing()), nullptr);
}

TEST_F(Raycast, SkipsTriggersOnlyWhenAsked) {
  MakeRow();
  near_->isTrigger = true;
  RaycastHit hit;
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  ASSERT_TRUE(physics().Raycast(ray, kFar, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.collider, near_);
  ASSERT_TRUE(physics().Raycast(ray, kFar, LayerMask::Everything(), hit, eng::TriggerHits::Ignore));
  EXPECT_EQ(hit.collider, middle_);
}

TEST_F(Raycast, IgnoresTheColliderItStartsIn) {
  MakeRow();
  RaycastHit hit;
  // The ray starts inside the near box, which spans 4.5 to 5.5, and its exit face is not reported.
  // The next face is at 9.5, and 9.5 - 5.2 = 4.3.
  ASSERT_TRUE(physics().Raycast(Ray{{0, 0, 5.2f}, {0, 0, 1}}, kFar, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.collider, middle_);
  EXPECT_NEAR(hit.distance, 4.3f, 1e-4f);
}

TEST_F(Raycast, MissReportsNoCollider) {
  MakeRow();
  RaycastHit hit;
  // A leftover collider is put in on purpose, to show that a miss clears it.
  hit.collider = near_;
  EXPECT_FALSE(physics().Raycast(Ray{{0, 2, 0}, {0, 0, 1}}, kFar, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.collider, nullptr);
  // A direction of zero length cannot be normalised; it must count as a miss.
  EXPECT_FALSE(physics().Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, kFar, LayerMask::Everything(), hit));
}

TEST_F(Raycast, BoxTakesItsObjectsRotationScaleAndCentre) {
  // Parent scale 2, child turned a quarter about Y (local X points to world -Z) and stretched
  // along X: the box is 8 long along world Z and 2 wide along X; its centre sits 2 towards -Z.
  auto* parent = GameObject::Create("parent");
  parent->transform().localScale = {2, 2, 2};
  auto* box = Add<BoxCollider>("box", {0, 0, 0}, parent);
  box->transform().localRotation = Quat::Euler(0, 90, 0);
  box->transform().localScale = {2, 1, 1};
  box->center = {0.5f, 0, 0};
  struct Case {
    Ray ray;
    float distance;
    Vec3 normal;
  };
  // Along local X the size is 1 * 2 * 2 = 4 and the centre offset is 0.5 * 2 * 2 = 2, which the
  // turn sends towards -Z. The box therefore covers z from -4 to 0, and -1 to 1 in both x and y.
  const Case cases[] = {
      {{{0, 0, -10}, {0, 0, 1}}, 6, {0, 0, -1}},  // spans z from -4 to 0
      {{{0, 0, 10}, {0, 0, -1}}, 10, {0, 0, 1}},
      {{{-10, 0, -2}, {1, 0, 0}}, 9, {-1, 0, 0}},  // spans x from -1 to 1
      {{{0, 10, -3.5f}, {0, -1, 0}}, 9, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(c.ray, kFar, LayerMask::Everything(), hit))
        << c.ray.origin.x << "," << c.ray.origin.z;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.ray.origin.x << "," << c.ray.origin.z;
    EXPECT_TRUE(eng::NearlyEqual(hit.normal, c.normal)) << c.ray.origin.x << "," << c.ray.origin.z;
  }
  RaycastHit hit;
  // The face at z = -4 is 6 away, so a ray of 5.9 stops just short.
  EXPECT_FALSE(physics().Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, 5.9f, LayerMask::Everything(), hit));
  // At z = 0.5 the ray passes beyond the end of the box at z = 0. If the centre offset were
  // ignored, the box would cover z from -2 to 2 and this would hit.
  EXPECT_FALSE(physics().Raycast(Ray{{-10, 0, 0.5f}, {1, 0, 0}}, kFar, LayerMask::Everything(), hit));
}

TEST_F(Raycast, TurnedBoxIsMissedWhereOnlyItsBoundingBoxReaches) {
  // A unit box turned 45 degrees about Y: a diamond |x| + |z| <= 0.707 seen from above.
  auto* box = Add<BoxCollider>("box", {0, 0, 0});
  box->transform().localRotation = Quat::Euler(0, 45, 0);
  RaycastHit hit;
  // 0.5 + 0.5 = 1 is outside the diamond, though the bounding box reaches 0.707 along both axes;
  // 0.2 + 0.2 = 0.4 on the next ray is inside.
  EXPECT_FALSE(physics().Raycast(Ray{{0.5f, -10, 0.5f}, {0, 1, 0}}, kFar, LayerMask::Everything(), hit));
  ASSERT_TRUE(physics().Raycast(Ray{{0.2f, -10, 0.2f}, {0, 1, 0}}, kFar, LayerMask::Everything(), hit));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  EXPECT_TRUE(eng::NearlyEqual(hit.normal, {0, -1, 0}));
  // Along +X at z = 0.2 the ray meets the edge x - z = -0.707, whose normal points to (-1, 0, 1).
  ASSERT_TRUE(physics().Raycast(Ray{{-10, 0, 0.2f}, {1, 0, 0}}, kFar, LayerMask::Everything(), hit));
  EXPECT_NEAR(hit.point.x, -0.70711f + 0.2f, 1e-3f);
  EXPECT_TRUE(eng::NearlyEqual(hit.normal, Vec3{-1, 0, 1}.Normalized()));
}

TEST_F(Raycast, CapsuleSideAndCaps) {
  // Upright, radius 0.5, height 2: the inner segment runs from y = -0.5 to 0.5.
  Add<CapsuleCollider>("capsule", {0, 0, 0});
  struct Case {
    Ray ray;
    bool hits;
    float distance;
    Vec3 normal;
  };
  // The ray at y = 0.9 runs 0.4 above the upper cap's centre at y = 0.5. It meets the curve at x =
  // -sqrt(0.25 - 0.16) = -0.3, which gives a distance of 9.7 and a normal of (-0.3, 0.4) / 0.5 =
  // (-0.6, 0.8).
  const Case cases[] = {
      {{{-10, 0, 0}, {1, 0, 0}}, true, 9.5f, {-1, 0, 0}},           // side
      {{{0, 10, 0}, {0, -1, 0}}, true, 9, {0, 1, 0}},               // top of the upper cap
      {{{0, -10, 0}, {0, 1, 0}}, true, 9, {0, -1, 0}},              // bottom of the lower cap
      {{{-10, 0.9f, 0}, {1, 0, 0}}, true, 9.7f, {-0.6f, 0.8f, 0}},  // on the upper cap's curve
      {{{-10, 1.1f, 0}, {1, 0, 0}}, false, 0, {}},                  // above it
      {{{0, 10, 0.6f}, {0, -1, 0}}, false, 0, {}},                  // beside it
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool hits = physics().Raycast(c.ray, kFar, LayerMask::Everything(), hit);
    ASSERT_EQ(hits, c.hits) << c.ray.origin.x << "," << c.ray.origin.y;
    if (!hits) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.ray.origin.x << "," << c.ray.origin.y;
    EXPECT_TRUE(eng::NearlyEqual(hit.normal, c.normal)) << c.ray.origin.x << "," << c.ray.origin.y;
  }
}

TEST_F(Raycast, CapsuleAndSphereScaleWithTheirObjects) {
  auto* capsule = Add<CapsuleCollider>("capsule", {0, 0, 0});
  capsule->direction = eng::Axis::Z;
  capsule->transform().localScale = {1, 1.5f, 3};  // height 6 along Z, radius 0.75
  auto* sphere = Add<SphereCollider>("sphere", {10, 0, 0});
  sphere->transform().localScale = {1, 3, 1};  // radius 1.5
  sphere->center = {0, 1, 0};
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast(Ray{{0, 0, -10}, {0, 0, 1}}, kFar, LayerMask::Everything(), hit));
  EXPECT_NEAR(hit.distance, 7, 1e-4f);
  // The inner segment reaches 3 - 0.75 = 2.25 along Z, so at z = 2 the ray still meets the
  // straight side at y = 0.75.
  ASSERT_TRUE(physics().Raycast(Ray{{0, 10, 2}, {0, -1, 0}}, kFar, LayerMask::Everything(), hit));
  EXPECT_NEAR(hit.distance, 9.25f, 1e-4f);
  ASSERT_TRUE(physics().Raycast(Ray{{10, 10, 0}, {0, -1, 0}}, kFar, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NEAR(hit.distance, 10 - 3 - 1.5f, 1e-4f);  // centre at y = 3 after scaling
}

TEST_F(Raycast, SeesAMovedColliderOnTheNextFrameOrAfterASync) {
  MakeRow();
  EXPECT_EQ(CastForward(), near_);
  // Moving a box to x = 5 takes it out of the ray's way while its z stays the same. The near box
  // is picked up by running a frame, the middle one by an explicit sync.
  near_->transform().localPosition = {5, 0, 5};
  Frames(1);
  EXPECT_EQ(CastForward(), middle_);
  middle_->transform().localPosition = {5, 0, 10};
  physics().SyncTransforms();
  EXPECT_EQ(CastForward(), far_);
}

TEST_F(Raycast, ColliderPlacedRightAfterItIsAddedIsFound) {
  auto* box = Add<BoxCollider>("box", {0, 0, 0});
  // No frame or sync comes between this move and the cast. With the old position the ray would
  // start inside the box and miss it.
  box->transform().localPosition = {0, 0, 5};
  EXPECT_EQ(CastForward(), box);
}

TEST_F(Raycast, FindsTheNearestAmongManyColliders) {
  // Enough colliders for a deep tree; the ray must still find the nearest of those it crosses.
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 20; ++z)
      Add<SphereCollider>("s", {static_cast<float>(x) * 2, 0, static_cast<float>(z) * 2});
  RaycastHit hit;
  // This ray runs down the column at x = 12 and crosses all twenty of its spheres. The first is at
  // z = 38, with its surface at 38.5, so the distance is 50 - 38.5 = 11.5.
  ASSERT_TRUE(physics().Raycast(Ray{{12, 0, 50}, {0, 0, -1}}, kFar, LayerMask::Everything(), hit));
  EXPECT_TRUE(eng::NearlyEqual(hit.collider->transform().position(), {12, 0, 38}));
  EXPECT_NEAR(hit.distance, 11.5f, 1e-4f);
  // The diagonal crosses the grid from its corner, so the sphere at the origin comes first.
  ASSERT_TRUE(physics().Raycast(Ray{{-5, 0, -5}, Vec3{1, 0, 1}}, kFar, LayerMask::Everything(), hit));
  EXPECT_TRUE(eng::NearlyEqual(hit.collider->transform().position(), {0, 0, 0}));
}

// A sphere moving along +Z from (x, 0, z) against the row of unit boxes: where its centre is
// when it first touches one, or a miss.
TEST_F(Raycast, SphereCastTouchesTheFirstBoxItsSphereReaches) {
  MakeRow();
  struct Sweep {
    const char* name;
    Vec3 from;
    float radius, maxDistance;
    BoxCollider* expected;
    float distance;  // of the centre when it touches
  };
  const float edge = 4.5f - std::sqrt(0.4f * 0.4f - 0.3f * 0.3f);  // the box's front edge at x = 0.5
  const Sweep sweeps[] = {
      {"head on", {0, 0, 0}, 0.5f, kFar, near_, 4.0f},
      {"a near miss grazes the edge", {0.8f, 0, 0}, 0.4f, kFar, near_, edge},
      {"a wider miss", {1.0f, 0, 0}, 0.4f, kFar, nullptr, 0},
      {"too short", {0, 0, 0}, 0.5f, 3.9f, nullptr, 0},
      {"starting in touch", {0, 0, 9.2f}, 0.5f, kFar, middle_, 0},
      {"past the first box", {0, 0, 6.2f}, 0.5f, kFar, middle_, 2.8f},
  };
  for (const Sweep& c : sweeps) {
    RaycastHit hit;
    const bool found = physics().SphereCast(Ray{c.from, {0, 0, 2}}, c.radius, c.maxDistance,
                                            LayerMask::Everything(), hit);
    EXPECT_EQ(found, c.expected != nullptr) << c.name;
    EXPECT_EQ(hit.collider, c.expected) << c.name;
    if (!c.expected) continue;
    EXPECT_NEAR(hit.distance, c.distance, 0.01f * c.radius) << c.name;
    EXPECT_TRUE(eng::NearlyEqual(hit.point, c.from + Vec3{0, 0, hit.distance}, 1e-4f)) << c.name;
  }
  RaycastHit hit;
  EXPECT_FALSE(physics().SphereCast(Ray{{0, 0, 0}, {0, 0, 1}}, 0.5f, kFar, LayerMask::Only(3), hit));  // not the boxes' layer
  EXPECT_FALSE(physics().SphereCast(Ray{{0, 0, 0}, {0, 0, 1}}, 0, kFar, LayerMask::Everything(), hit));
}

}  // namespace

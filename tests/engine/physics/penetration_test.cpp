#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleOverlap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Penetration.h"
#include "support/WorldFixture.h"

namespace {

using eng::Penetration;
using eng::Quat;
using eng::Vec3;
using eng::WorldShape;

// A standing capsule like a character's: 1.8 m tall, radius 0.3, feet at `feet`.
WorldShape Standing(Vec3 feet) { return WorldShape::Capsule(feet + Vec3{0, 0.9f, 0}, {0, 0.6f, 0}, 0.3f); }

WorldShape Moved(WorldShape shape, Vec3 by) {
  shape.center += by;
  return shape;
}

struct Case {
  const char* name;
  WorldShape round;
  WorldShape other;
  bool overlaps;
  Vec3 direction;  // when it overlaps
  float depth;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PenetrationCases : public ::testing::TestWithParam<Case> {};

TEST_P(PenetrationCases, GivesTheShortestSeparatingMove) {
  const Case& c = GetParam();
  Penetration p;
  ASSERT_EQ(eng::ComputePenetration(c.round, c.other, p), c.overlaps);
  if (!c.overlaps) return;
  EXPECT_TRUE(eng::NearlyEqual(p.direction, c.direction, 1e-4f))
      << p.direction.x << ", " << p.direction.y << ", " << p.direction.z;
  EXPECT_NEAR(p.depth, c.depth, 1e-4f);
  // The move frees the shape, and nothing shorter along it would.
  EXPECT_FALSE(eng::ComputePenetration(Moved(c.round, p.direction * (p.depth + 1e-4f)), c.other, p));
  EXPECT_TRUE(eng::ComputePenetration(Moved(c.round, p.direction * (c.depth * 0.9f)), c.other, p));
}

const float kDiagonal = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Shapes, PenetrationCases,
    ::testing::Values(
        // A wall whose near face is 0.4 m from the capsule's axis, then 0.2 m.
        Case{"WallOutOfReach", Standing({}), WorldShape::Box({0.5f, 1, 0}, {}, {0.1f, 1, 2}), false, {}, 0},
        Case{"WallInReach", Standing({}), WorldShape::Box({0.3f, 1, 0}, {}, {0.1f, 1, 2}), true, {-1, 0, 0},
             0.1f},
        // A box corner 0.2 m off on both axes: the push runs along the diagonal.
        Case{"BoxEdge", Standing({}), WorldShape::Box({0.7f, 1, 0.7f}, {}, {0.5f, 1, 0.5f}), true,
             {-kDiagonal, 0, -kDiagonal}, 0.3f - 0.28284271f},
        // The same wall turned about Y: the push follows its face.
        Case{"TurnedWall", Standing({}),
             WorldShape::Box({0.3f * kDiagonal, 1, 0.3f * kDiagonal}, Quat::Euler(0, -45, 0), {0.1f, 1, 2}),
             true, {-kDiagonal, 0, -kDiagonal}, 0.1f},
        // A floor 5 cm above the feet pushes up; one exactly at the feet only touches.
        Case{"RaisedFloor", Standing({}), WorldShape::Box({0, -0.45f, 0}, {}, {5, 0.5f, 5}), true, {0, 1, 0},
             0.05f},
        Case{"FloorAtTheFeet", Standing({}), WorldShape::Box({0, -0.5f, 0}, {}, {5, 0.5f, 5}), false, {},
             0},
        // The axis itself inside a thin wall, off its middle: out by the nearer face.
        Case{"CoreInsideThinWall", Standing({0.05f, 0, 0}), WorldShape::Box({0, 1, 0}, {}, {0.1f, 2, 2}),
             true, {1, 0, 0}, 0.35f},
        Case{"Capsules", Standing({}), Standing({0.5f, 0, 0}), true, {-1, 0, 0}, 0.1f},
        Case{"CapsulesOneAbove", Standing({}), Standing({0, 1.7f, 0}), true, {0, -1, 0}, 0.1f},
        Case{"SameCapsule", Standing({}), Standing({}), true, {1, 0, 0}, 0.6f},
        Case{"SphereAtTheSide", Standing({}), WorldShape::Sphere({0, 1, 0.6f}, 0.5f), true, {0, 0, -1},
             0.2f},
        Case{"SphereInSphere", WorldShape::Sphere({}, 1), WorldShape::Sphere({0, 0, 1.5f}, 1), true,
             {0, 0, -1}, 0.5f}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Penetration, BoxesAreNotRoundShapes) {
  Penetration p;
  WorldShape box = WorldShape::Box({}, {}, {1, 1, 1});
  EXPECT_FALSE(eng::ComputePenetration(box, box, p));
}

// Any capsule overlapping any turned box is freed by its push.
TEST(Penetration, EveryPushFreesTheCapsule) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-1.5f, 1.5f), size(0.05f, 1.2f), angle(0, 360);
  int overlapping = 0;
  for (int i = 0; i < 2000; ++i) {
    Vec3 axis = Quat::Euler(angle(random), angle(random), 0) * Vec3{0, size(random), 0};
    WorldShape round =
        WorldShape::Capsule({place(random), place(random), place(random)}, axis, size(random) * 0.5f);
    WorldShape box = WorldShape::Box({}, Quat::Euler(angle(random), angle(random), angle(random)),
                                     {size(random), size(random), size(random)});
    Penetration p;
    if (!eng::ComputePenetration(round, box, p)) continue;
    ++overlapping;
    ASSERT_NEAR(p.direction.Length(), 1, 1e-4f);
    ASSERT_GT(p.depth, 0);
    Penetration after;
    ASSERT_FALSE(eng::ComputePenetration(Moved(round, p.direction * (p.depth + 1e-3f)), box, after)) << i;
  }
  EXPECT_GT(overlapping, 500);
}

class OverlapCapsule : public test::WorldTest {
 protected:
  template <class T>
  T* Add(Vec3 position) {
    auto* g = eng::GameObject::Create("c");
    g->transform().localPosition = position;
    return g->AddComponent<T>();
  }

  std::vector<eng::Collider*> Overlapping(const WorldShape& round,
                                          eng::LayerMask mask = eng::LayerMask::Everything(),
                                          eng::TriggerHits triggers = eng::TriggerHits::Include) {
    std::array<eng::Collider*, 16> buffer{};
    int n = eng::OverlapCapsule(world().Service<eng::PhysicsWorld>(), round, mask, buffer, triggers);
    return {buffer.begin(), buffer.begin() + n};
  }
};

TEST_F(OverlapCapsule, KeepsOnlyWhatTheCapsuleItselfOverlaps) {
  // All of these lie inside the capsule's bounding sphere; only some reach the capsule.
  auto* wall = Add<eng::BoxCollider>({0.35f, 0.9f, 0});
  wall->size = {0.2f, 2, 2};
  Add<eng::BoxCollider>({0.55f, 0.2f, 0.55f})->size = {0.2f, 0.2f, 0.2f};
  auto* ball = Add<eng::SphereCollider>({0, 1.9f, 0.2f});
  ball->radius = 0.2f;
  Add<eng::SphereCollider>({0.4f, 1.6f, 0.4f})->radius = 0.1f;
  EXPECT_EQ(Overlapping(Standing({})), (std::vector<eng::Collider*>{wall, ball}));
}

TEST_F(OverlapCapsule, FollowsTheMaskAndTheTriggerChoice) {
  auto* wall = Add<eng::BoxCollider>({0.35f, 0.9f, 0});
  wall->size = {0.2f, 2, 2};
  auto* trigger = Add<eng::SphereCollider>({-0.3f, 0.9f, 0});
  trigger->isTrigger = true;
  trigger->gameObject()->SetLayer(9);
  EXPECT_EQ(Overlapping(Standing({})), (std::vector<eng::Collider*>{wall, trigger}));
  EXPECT_EQ(Overlapping(Standing({}), eng::LayerMask::Only(9)), (std::vector<eng::Collider*>{trigger}));
  EXPECT_EQ(Overlapping(Standing({}), eng::LayerMask::Everything(), eng::TriggerHits::Ignore),
            (std::vector<eng::Collider*>{wall}));
}

}  // namespace

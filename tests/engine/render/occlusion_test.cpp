#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/ShapeRenderer.h"
#include "support/WorldFixture.h"

namespace {

using eng::Vec3;

// A camera at the origin looking along +Z, and a wall 10 m wide and 4 m high 10 m ahead: it hides
// what lies behind it within the lines of sight past its edges.
class OcclusionTest : public test::WorldTest {
 protected:
  OcclusionTest() {
    eng::GameObject::Create("Eye")->AddComponent<eng::Camera>();
    Box("Wall", {0, 0, 10}, {10, 4, 0.2f});
  }

  void Box(const char* name, Vec3 at, Vec3 size) {
    auto* g = eng::GameObject::Create(name);
    g->transform().localPosition = at;
    g->AddComponent<eng::ShapeRenderer>()->size = size;
  }
  // Which of the named shapes are drawn, by their x.
  bool Drawn(Vec3 at) {
    eng::GatherScene(world(), frame_);
    return std::any_of(frame_.opaque.begin(), frame_.opaque.end(),
                       [&](const auto& s) { return eng::NearlyEqual(s.Origin(), at); });
  }

  eng::SceneFrame frame_;
};

TEST_F(OcclusionTest, WhatLiesWhollyBehindAWallIsLeftOut) {
  Box("BehindTheMiddle", {0, 0, 20}, {1, 1, 1});
  Box("BehindTheEnd", {4, 1, 14}, {0.5f, 0.5f, 0.5f});
  EXPECT_FALSE(Drawn({0, 0, 20}));
  EXPECT_FALSE(Drawn({4, 1, 14}));
  EXPECT_TRUE(Drawn({0, 0, 10}));  // the wall itself
}

TEST_F(OcclusionTest, WhatShowsAnywhereIsKept) {
  Box("InFront", {0, 0, 5}, {1, 1, 1});
  Box("PastTheEdge", {10.2f, 0, 20}, {1, 1, 1});    // seen past the wall's right edge, in part
  Box("AboveTheTop", {0, 2.1f, 12}, {1, 0.5f, 1});  // peeks over the top
  EXPECT_TRUE(Drawn({0, 0, 5}));
  EXPECT_TRUE(Drawn({10.2f, 0, 20}));
  EXPECT_TRUE(Drawn({0, 2.1f, 12}));
}

TEST_F(OcclusionTest, AGapBetweenTwoWallsShowsWhatIsBehindIt) {
  Box("SecondWall", {10.1f, 0, 10}, {10, 4, 0.2f});  // leaves a 0.1 m slit at x = 5
  // Twice as far, the slit's line of sight passes x = 10.1.
  Box("BehindTheSlit", {10.1f, 0, 20}, {0.3f, 0.3f, 0.3f});
  Box("BehindTheSecond", {18, 0, 20}, {0.3f, 0.3f, 0.3f});
  EXPECT_TRUE(Drawn({10.1f, 0, 20}));
  EXPECT_FALSE(Drawn({18, 0, 20}));
}

TEST_F(OcclusionTest, SmallShapesHideNothing) {
  Box("Crate", {-8, 0, 10}, {0.3f, 0.3f, 0.3f});  // a few pixels: not worth drawing as an occluder
  Box("BehindTheCrate", {-16, 0, 20}, {0.1f, 0.1f, 0.1f});
  EXPECT_TRUE(Drawn({-16, 0, 20}));
}

// The sky behind the wall costs the renderer a depth test per pixel for nothing; over the wall's
// top, or half past it, it shows.
TEST_F(OcclusionTest, SkyIsHiddenOnlyWhollyBehindTheWall) {
  eng::GatherScene(world(), frame_);
  struct Case {
    std::array<Vec3, 3> directions;
    bool hidden;
    const char* what;
  };
  const Case cases[] = {
      {{Vec3{-0.1f, -0.1f, 1}, Vec3{0.1f, -0.1f, 1}, Vec3{0, 0.1f, 1}}, true, "straight ahead"},
      {{Vec3{-0.1f, 0.4f, 1}, Vec3{0.1f, 0.4f, 1}, Vec3{0, 0.5f, 1}}, false, "above the top"},
      {{Vec3{-0.1f, 0.1f, 1}, Vec3{0.1f, 0.1f, 1}, Vec3{0, 0.3f, 1}}, false, "across the top"},
      {{Vec3{-0.1f, -0.1f, -1}, Vec3{0.1f, -0.1f, -1}, Vec3{0, 0.1f, -1}}, false, "behind the eye"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frame_.occlusion.SkyHidden({0, 0, 0}, c.directions), c.hidden) << c.what;
}

}  // namespace

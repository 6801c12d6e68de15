#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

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

  eng::ShapeRenderer* Box(const char* name, Vec3 at, Vec3 size) {
    auto* g = eng::GameObject::Create(name);
    g->transform().localPosition = at;
    auto* shape = g->AddComponent<eng::ShapeRenderer>();
    shape->size = size;
    return shape;
  }
  // A plane faces up; a ceiling is one turned over, seen from below.
  void Ceiling(const char* name, Vec3 at, Vec3 size) {
    eng::ShapeRenderer* shape = Box(name, at, size);
    shape->shape = eng::ShapeKind::Plane;
    shape->gameObject()->transform().localRotation = eng::Quat::Euler(180, 0, 0);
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
    EXPECT_EQ(frame_.occlusion.SkyHidden(c.directions), c.hidden) << c.what;
}

// The floor under the player and the ceiling over her reach behind the eye: the part ahead still
// hides. The ceiling is a plane, drawn flat, facing down.
TEST_F(OcclusionTest, FacesReachingBehindTheEyeHideWithThePartAhead) {
  Box("Floor", {0, -1.6f, 10}, {30, 0.2f, 40});
  Ceiling("Ceiling", {0, 1.9f, 10}, {30, 1, 40});
  Box("UnderTheFloor", {3, -2.5f, 6}, {1, 1, 1});
  Box("AboveTheCeiling", {-3, 3.5f, 8}, {1, 1, 1});
  Box("OnTheFloor", {3, -1, 6}, {1, 1, 1});
  EXPECT_FALSE(Drawn({3, -2.5f, 6}));
  EXPECT_FALSE(Drawn({-3, 3.5f, 8}));
  EXPECT_TRUE(Drawn({3, -1, 6}));
}

// Where the wall meets the ceiling neither covers the seam's pixels wholly, yet the sky cannot
// show there; past the ceiling's edge it does.
TEST_F(OcclusionTest, SkyIsHiddenAlongTheSeamOfAWallAndACeiling) {
  Ceiling("Ceiling", {0, 2, 5}, {10, 1, 10});
  Ceiling("Beyond", {0, 2, 15}, {10, 1, 10});  // a second piece, seam at z = 10
  eng::GatherScene(world(), frame_);
  // Along the wall's top and the ceilings' seam, straight ahead.
  EXPECT_TRUE(frame_.occlusion.SkyHidden({Vec3{-0.1f, 0.15f, 1}, Vec3{0.1f, 0.15f, 1}, Vec3{0, 0.25f, 1}}));
  // Beyond the ceilings' side edge, at x = 5.
  EXPECT_FALSE(frame_.occlusion.SkyHidden({Vec3{0.5f, 0.25f, 1}, Vec3{0.7f, 0.25f, 1}, Vec3{0.6f, 0.35f, 1}}));
}

// Faces of every kind (slivers, faces off the picture, faces through the eye's plane) are drawn
// into the picture and judged without touching memory outside it, and neither the sky nor a
// triangle hides where no face is.
TEST_F(OcclusionTest, AnyFaceKeepsThePictureSound) {
  eng::GatherScene(world(), frame_);
  eng::OcclusionBuffer buffer;
  buffer.Begin(frame_.projection * frame_.view);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-30, 30);
  for (int face = 0; face < 2000; ++face) {
    const Vec3 at{std::fabs(spread(random)), spread(random), spread(random)};  // right of the eye
    std::array<Vec3, 4> corners;
    for (Vec3& corner : corners) corner = at + Vec3{spread(random), spread(random), spread(random)} * 0.2f;
    buffer.AddFace(corners);
  }
  // Left of the eye, where no face reaches wholly.
  EXPECT_FALSE(buffer.SkyHidden({Vec3{-0.6f, -0.1f, 1}, Vec3{-0.5f, -0.1f, 1}, Vec3{-0.55f, 0, 1}}));
  // Triangles of every kind are judged within the picture too. Judged pixel by pixel, a triangle
  // is hidden wherever the box round it is, and more often; before any face, one with a corner on
  // the picture never is.
  const eng::Mat4 toClip = frame_.projection * frame_.view;
  eng::OcclusionBuffer empty;
  empty.Begin(toClip);
  auto onPicture = [&](Vec3 p) {
    const eng::Vec4 c = toClip * eng::Vec4{p.x, p.y, p.z, 1};
    return c.w > 0.1f && std::fabs(c.x) < 0.9f * c.w && std::fabs(c.y) < 0.9f * c.w;
  };
  int hiddenByBox = 0, hiddenByPixels = 0;
  for (int triangle = 0; triangle < 4000; ++triangle) {
    const Vec3 at{spread(random), spread(random), spread(random)};
    std::array<Vec3, 3> corners;
    for (Vec3& corner : corners) corner = at + Vec3{spread(random), spread(random), spread(random)} * 0.2f;
    const bool byBox = buffer.Hidden(corners), byPixels = buffer.FaceHidden(corners);
    EXPECT_TRUE(byPixels || !byBox);
    EXPECT_TRUE(!std::any_of(corners.begin(), corners.end(), onPicture) || !empty.FaceHidden(corners));
    hiddenByBox += byBox, hiddenByPixels += byPixels;
  }
  EXPECT_GT(hiddenByPixels, hiddenByBox);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/RenderSettings.h"
#include "engine/render/Light.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/ShapeRenderer.h"
#include "support/WorldFixture.h"

namespace {

using eng::ShapeKind;
using eng::Vec3;

class SceneFrameTest : public test::WorldTest {
 protected:
  // The position is local to the parent; without a parent it is the place in the world.
  eng::ShapeRenderer* Shape(const char* name, ShapeKind kind, Vec3 at, eng::GameObject* parent = nullptr) {
    auto* g = eng::GameObject::Create(name, parent);
    g->transform().localPosition = at;
    auto* shape = g->AddComponent<eng::ShapeRenderer>();
    shape->shape = kind;
    return shape;
  }
  eng::Camera* MakeCamera(const char* name, float depth, Vec3 at = {}) {
    auto* g = eng::GameObject::Create(name);
    g->transform().localPosition = at;
    auto* camera = g->AddComponent<eng::Camera>();
    camera->depth = depth;
    return camera;
  }
  eng::Light* MakeLight(const char* name, eng::LightType type, Vec3 at = {}) {
    auto* g = eng::GameObject::Create(name);
    g->transform().localPosition = at;
    auto* light = g->AddComponent<eng::Light>();
    light->lightType = type;
    return light;
  }
  const eng::SceneFrame& Gather() {
    eng::GatherScene(world(), frame_);
    return frame_;
  }

  eng::SceneFrame frame_;
};

TEST_F(SceneFrameTest, InactiveObjectsAndDisabledShapesAreNotDrawn) {
  auto* shelf = Shape("Shelf", ShapeKind::Box, {});
  auto* product = Shape("Product", ShapeKind::Cylinder, {0, 1, 0}, shelf->gameObject());
  EXPECT_EQ(Gather().shapeCount(), 2u);
  // Switching off the parent hides the product as well, though the product itself stays active.
  shelf->gameObject()->SetActive(false);
  EXPECT_EQ(Gather().shapeCount(), 0u);
  shelf->gameObject()->SetActive(true);
  product->SetEnabled(false);
  EXPECT_EQ(Gather().shapeCount(), 1u);
  EXPECT_EQ(frame_.opaque.at(0).kind(), ShapeKind::Box);
}

TEST_F(SceneFrameTest, AnInstanceCarriesTheWorldPoseOffsetSizeAndColour) {
  auto* parent = eng::GameObject::Create("Rack");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localScale = {2, 2, 2};
  auto* shape = Shape("Can", ShapeKind::Cylinder, {0, 1, 0}, parent);
  shape->offset = {0, 0.5f, 0};
  shape->size = {0.2f, 0.4f, 0.2f};
  shape->color = {1, 0.5f, 0, 1};
  // A reference into frame_, good only until the next Gather.
  const auto& can = Gather().opaque.at(0);
  EXPECT_EQ(can.kind(), ShapeKind::Cylinder);
  EXPECT_TRUE(eng::NearlyEqual(can.Origin(), {10, 3, 0}));  // (1 + 0.5) scaled by 2
  EXPECT_FLOAT_EQ(can.rows[0], 2);                          // the parent's scale
  // The size travels beside the matrix and is not multiplied into it, so it stays 0.4 although the
  // parent doubles the scale.
  EXPECT_FLOAT_EQ(can.size[1], 0.4f);
  EXPECT_EQ(can.color[0], 255);
  // 0.5 * 255 = 127.5, rounded up.
  EXPECT_EQ(can.color[1], 128);
  EXPECT_EQ(can.color[3], 255);
}

// Poses come from a cache of the parents' matrices; interleaved branches, shapes at every depth
// and a parent moved between frames must still give every shape its own world pose.
TEST_F(SceneFrameTest, EveryShapeGetsItsWorldPoseWhateverItsPlaceInTheTree) {
  auto* root = eng::GameObject::Create("Root");
  root->transform().localRotation = eng::Quat::Euler(0, 30, 0);
  auto* left = eng::GameObject::Create("Left", root);
  left->transform().localPosition = {1, 0, 0};
  left->transform().localScale = {2, 2, 2};
  auto* right = eng::GameObject::Create("Right", root);
  right->transform().localPosition = {-1, 0, 3};
  // The list holds five shapes, but "LMid" is created on the way as the parent of "L1", so six are
  // drawn. The order jumps between the branches on purpose, so a parent's matrix kept from the
  // shape before would often be the wrong one.
  std::vector<eng::ShapeRenderer*> shapes{
      Shape("L0", ShapeKind::Box, {0, 1, 0}, left), Shape("R0", ShapeKind::Box, {0, 2, 0}, right),
      Shape("L1", ShapeKind::Box, {0, 0, 1}, Shape("LMid", ShapeKind::Box, {1, 0, 0}, left)->gameObject()),
      Shape("Top", ShapeKind::Box, {5, 0, 0}), Shape("R1", ShapeKind::Box, {0, 0, 2}, right)};
  // An offset below a turned and scaled parent has to be turned and scaled with it.
  shapes[2]->offset = {0, 0.5f, 0};
  // The second pass repeats the check after the left branch has moved; matrices kept from the
  // first would put its shapes in their old places.
  for (int pass = 0; pass < 2; ++pass) {
    Gather();
    ASSERT_EQ(frame_.opaque.size(), 6u);
    for (const eng::ShapeRenderer* shape : shapes) {
      const eng::Vec3 expected = shape->transform().TransformPoint(shape->offset);
      auto same = [&](const eng::ShapeInstance& s) { return (s.Origin() - expected).Length() < 1e-4f; };
      // Exactly one match means that the shape is neither missing nor drawn twice, and that no
      // other shape has landed on its place.
      EXPECT_EQ(std::count_if(frame_.opaque.begin(), frame_.opaque.end(), same), 1)
          << shape->gameObject()->name() << " in pass " << pass;
    }
    left->transform().localPosition = {0, 4, -2};  // moved between the frames
  }
}

// The crates are made at z = 5, 20 and 10, so the order of creation cannot pass for a sorted one;
// their x comes to -1, 2 and 0. Blending needs the farthest shape first, while opaque shapes gain
// from the nearest first, because the depth test then rejects what they cover.
TEST_F(SceneFrameTest, SeeThroughShapesAreDrawnApartFarthestFirstAndOpaqueNearestFirst) {
  MakeCamera("Eye", 0);
  // Side by side, so that none hides another.
  for (float z : {5.0f, 20.0f, 10.0f}) Shape("Crate", ShapeKind::Box, {z / 5 - 2, 0, z});
  Shape("Window", ShapeKind::Box, {2.5f, 0, 5})->color.a = 0.4f;
  Shape("Window", ShapeKind::Box, {6, 0, 20})->color.a = 0.4f;
  Gather();
  ASSERT_EQ(frame_.opaque.size(), 3u);
  ASSERT_EQ(frame_.seeThrough.size(), 2u);
  EXPECT_FLOAT_EQ(frame_.opaque[0].Origin().z, 5);
  EXPECT_FLOAT_EQ(frame_.opaque[2].Origin().z, 20);
  EXPECT_FLOAT_EQ(frame_.seeThrough[0].Origin().z, 20);
}

// The floor fills the view; what stands on it is drawn first, so the floor's hidden pixels fail the
// depth test rather than being drawn over.
TEST_F(SceneFrameTest, ShapesThatFillTheViewAreDrawnAfterTheRest) {
  MakeCamera("Eye", 0, {0, 2, 0});
  // The floor's top is at y = 0 and its middle at z = 20, nearer than the crate at 30. Sorting by
  // distance alone would therefore draw the floor first.
  auto* floor = Shape("Floor", ShapeKind::Box, {0, -0.05f, 20});
  floor->size = {40, 0.1f, 40};
  Shape("Crate", ShapeKind::Box, {0, 0.5f, 30});
  Gather();
  ASSERT_EQ(frame_.opaque.size(), 2u);
  EXPECT_EQ(frame_.opaque.back().size[0], 40);
}

TEST_F(SceneFrameTest, ShapesOutOfViewAreLeftOut) {
  MakeCamera("Eye", 0);  // at the origin, looking along +Z with a 60 degree view
  Shape("Ahead", ShapeKind::Box, {0, 0, 10});
  Shape("Behind", ShapeKind::Box, {0, 0, -10});
  // At z = 10 a 60 degree view is 2 * 10 * tan(30) = 11.5 m high, which on a 16:9 screen reaches
  // about 10.3 m to each side. This one is far outside, while the box at -10 sits right at the
  // edge.
  Shape("FarLeft", ShapeKind::Box, {-40, 0, 10});
  Shape("EdgeOfView", ShapeKind::Box, {-10, 0, 10});  // its corner reaches into the view
  Gather();
  std::vector<float> xs;
  for (const auto& s : frame_.opaque) xs.push_back(s.Origin().x);
  EXPECT_EQ(xs.size(), 2u);
  EXPECT_NE(std::find(xs.begin(), xs.end(), -10.0f), xs.end());
}

TEST_F(SceneFrameTest, RoundShapesGetLessDetailAsTheyShrinkOnScreen) {
  eng::Screen::SetSize(1280, 720);
  MakeCamera("Eye", 0);
  struct Case {
    float distance;
    ShapeKind shape;
    Vec3 size;
    ShapeKind kind;
    eng::MeshDetail detail;
    const char* what;
  };
  const Case cases[] = {
      {3, ShapeKind::Sphere, Vec3::One(), ShapeKind::Sphere, eng::MeshDetail::Fine, "big and near"},
      {8, ShapeKind::Sphere, Vec3::One(), ShapeKind::Sphere, eng::MeshDetail::Medium, "under a hundred pixels"},
      {20, ShapeKind::Sphere, Vec3::One(), ShapeKind::Sphere, eng::MeshDetail::Coarse, "a few dozen pixels"},
      {20, ShapeKind::Sphere, Vec3::One() * 0.2f, ShapeKind::Box, eng::MeshDetail::Fine, "a few pixels: its box"},
      // Flat, a plane is thinner than any box, yet as a box its back would show.
      {3, ShapeKind::Plane, Vec3::One(), ShapeKind::Plane, eng::MeshDetail::Fine, "a plane stays one-sided"},
      // A long thin shape takes no more detail than a ball three times as thick.
      {4, ShapeKind::Capsule, {0.1f, 1.2f, 0.1f}, ShapeKind::Capsule, eng::MeshDetail::Coarse,
       "a long thin limb"},
      {3, ShapeKind::Capsule, {0.5f, 0.9f, 0.25f}, ShapeKind::Capsule, eng::MeshDetail::Fine,
       "a body wide across, flat from front to back"},
  };
  for (const Case& c : cases) {
    auto* shape = Shape(c.what, c.shape, {0, 0, c.distance});
    shape->size = c.size;
    Gather();
    ASSERT_EQ(frame_.opaque.size(), 1u) << c.what;
    EXPECT_EQ(frame_.opaque[0].kind(), c.kind) << c.what;
    EXPECT_EQ(frame_.opaque[0].detail(), c.detail) << c.what;
    world().DestroyImmediate(shape->gameObject());
  }
  Shape("Crumb", ShapeKind::Sphere, {0, 0, 100})->size = Vec3::One() * 0.002f;
  EXPECT_EQ(Gather().shapeCount(), 0u);
  eng::Screen::SetSize(1920, 1080);
}

// A label band 0.1 m across, left out below 6 pixels: about 10 m away at 720 pixels high.
TEST_F(SceneFrameTest, ADetailLeavesThePictureWhenNarrowerThanItsMinimum) {
  eng::Screen::SetSize(1280, 720);
  MakeCamera("Eye", 0);
  for (auto [distance, shown] : {std::pair{4.0f, true}, {8.0f, true}, {14.0f, false}, {40.0f, false}}) {
    auto* band = Shape("Band", ShapeKind::Box, {0, 0, distance});
    band->size = {0.1f, 0.03f, 0.03f};
    // The 0.1 m side covers about 7.8 pixels at 8 m and 4.5 at 14 m, on either side of this limit.
    // The 0.03 m sides would already fall short at 4 m, so the longest side is what counts.
    band->minPixels = 6;
    // Just as wide but without a minimum of its own, so it stays in the picture even at 40 m,
    // where it covers about 1.6 pixels.
    auto* body = Shape("Body", ShapeKind::Box, {0, 0.2f, distance});
    body->size = Vec3::One() * 0.1f;
    Gather();
    EXPECT_EQ(frame_.shapeCount(), shown ? 2u : 1u) << distance << " m";
    world().DestroyImmediate(band->gameObject());
    world().DestroyImmediate(body->gameObject());
  }
  eng::Screen::SetSize(1920, 1080);
}

TEST_F(SceneFrameTest, AShapeIsDrawnOnlyWithinItsDistanceRange) {
  MakeCamera("Eye", 0);
  auto* detail = Shape("Detail", ShapeKind::Box, {});
  detail->color = {1, 0, 0, 1};
  detail->maxDistance = 12;
  auto* standIn = Shape("StandIn", ShapeKind::Box, {});
  standIn->color = {0, 0, 1, 1};
  standIn->minDistance = 10;
  struct Case {
    float distance;
    bool detail, standIn;
  };
  // The ranges overlap from 10 to 12 m, so at 11 m both are drawn and there is no distance at
  // which neither shows.
  for (const Case& c : {Case{5, true, false}, Case{11, true, true}, Case{30, false, true}}) {
    detail->transform().localPosition.z = standIn->transform().localPosition.z = c.distance;
    bool red = false, blue = false;
    for (const auto& s : Gather().opaque) {
      // Both shapes stand in the same place, so only their colours tell them apart.
      red = red || s.color[0] == 255;
      blue = blue || s.color[2] == 255;
    }
    EXPECT_EQ(red, c.detail) << c.distance << " m";
    EXPECT_EQ(blue, c.standIn) << c.distance << " m";
  }
}

TEST_F(SceneFrameTest, TheCameraWithTheGreatestDepthRendersTheLatestEnabledAmongEquals) {
  auto* player = MakeCamera("PlayerCamera", 0, {1, 0, 0});
  EXPECT_EQ(eng::RenderingCamera(world()), player);
  auto* cinematic = MakeCamera("CinematicCamera", 0, {2, 0, 0});
  EXPECT_EQ(eng::RenderingCamera(world()), cinematic);
  auto* background = MakeCamera("Background", -1);
  // Created last but with a lower depth: being the latest counts only among cameras of equal
  // depth.
  EXPECT_EQ(eng::RenderingCamera(world()), cinematic);
  cinematic->gameObject()->SetActive(false);
  EXPECT_EQ(eng::RenderingCamera(world()), player);
  EXPECT_TRUE(Gather().hasCamera);
  EXPECT_TRUE(eng::NearlyEqual(frame_.cameraPosition, {1, 0, 0}));
  // A disabled camera component drops out just as one on an inactive object does, which leaves the
  // background camera despite its depth of -1.
  player->SetEnabled(false);
  EXPECT_EQ(eng::RenderingCamera(world()), background);
  background->gameObject()->SetActive(false);
  EXPECT_FALSE(Gather().hasCamera);
}

TEST_F(SceneFrameTest, TheOutdoorLightIsTheSunUntilSwitchedOffAndTheNightSkyDimsIt) {
  EXPECT_FALSE(Gather().hasSun);
  auto* sun = MakeLight("OuterLight", eng::LightType::Directional);
  // A light shines along its own +Z, and a quarter turn about X points that at -Y.
  sun->transform().SetLocalEulerAngles({90, 0, 0});  // straight down
  Gather();
  ASSERT_TRUE(frame_.hasSun);
  EXPECT_TRUE(eng::NearlyEqual(frame_.sunDirection, {0, -1, 0}));
  // Copies, because the next Gather overwrites the frame they are compared with.
  const eng::Color dayAmbient = frame_.ambient, daySun = frame_.sunColor;
  world().Service<eng::RenderSettings>().SetSkybox(eng::SkyMaterial::Night());
  Gather();
  EXPECT_EQ(frame_.sky.name, "NightSky");
  EXPECT_LT(frame_.sunColor.r, daySun.r * 0.5f);
  EXPECT_LT(frame_.ambient.g, dayAmbient.g);
  sun->gameObject()->SetActive(false);
  EXPECT_FALSE(Gather().hasSun);
}

TEST_F(SceneFrameTest, OnlyThePointLightsNearestTheCameraAreUsed) {
  MakeCamera("Eye", 0);
  constexpr int kept = eng::SceneFrame::kMaxPointLights;
  for (int i = kept + 2; i > 0; --i) MakeLight("Ceiling", eng::LightType::Point, {0, 3, 2.0f * static_cast<float>(i)});
  Gather();
  ASSERT_EQ(frame_.pointLights.size(), static_cast<size_t>(kept));
  float farthest = 0;
  for (const auto& light : frame_.pointLights) farthest = std::max(farthest, light.position.z);
  EXPECT_FLOAT_EQ(farthest, 2.0f * kept);
}

// A floor lit by lamps is drawn as cells, so the light is worked out at the corners of each; the
// cells out of view are left out like any shape.
TEST_F(SceneFrameTest, ATiledShapeIsDrawnAsItsCells) {
  auto* floor = Shape("Floor", ShapeKind::Plane, {0, 0, 0});
  floor->size = {8, 1, 6};
  floor->tilesX = 4;
  floor->tilesZ = 3;
  Gather();  // no camera: nothing is out of view
  ASSERT_EQ(frame_.opaque.size(), 12u);
  float left = 1e9f, right = -1e9f;
  for (const auto& cell : frame_.opaque) {
    EXPECT_FLOAT_EQ(cell.size[0], 2);
    EXPECT_FLOAT_EQ(cell.size[2], 2);
    left = std::min(left, cell.Origin().x);
    right = std::max(right, cell.Origin().x);
  }
  EXPECT_FLOAT_EQ(left, -3);
  EXPECT_FLOAT_EQ(right, 3);
  MakeCamera("Eye", 0, {-3, 1, -4});  // looking along +Z at the cells of the west column only
  Gather();
  EXPECT_LT(frame_.opaque.size(), 12u);
}

// Round across X and Z: a disc (a contact shadow) many pixels across keeps its round mesh however
// thin it is, while a rod a few pixels thick becomes its box.
TEST_F(SceneFrameTest, AFlatDiscStaysRoundWhereAThinRodBecomesItsBox) {
  eng::Screen::SetSize(1280, 720);
  MakeCamera("Eye", 0, {0, 2, 0});
  const struct {
    Vec3 size;
    ShapeKind drawn;
  } cases[] = {{{0.6f, 0.002f, 0.5f}, ShapeKind::Cylinder}, {{0.01f, 1, 0.01f}, ShapeKind::Box}};
  for (const auto& c : cases) {
    auto* shape = Shape("Round", ShapeKind::Cylinder, {0, 0, 3});
    shape->size = c.size;
    Gather();
    ASSERT_EQ(frame_.opaque.size(), 1u);
    EXPECT_EQ(frame_.opaque[0].kind(), c.drawn);
    world().DestroyImmediate(shape->gameObject());
  }
  eng::Screen::SetSize(1920, 1080);
}

}  // namespace

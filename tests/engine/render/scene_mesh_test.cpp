#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Occlusion.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/SceneMesh.h"

namespace {

using eng::SceneFrame;
using eng::SceneMesh;
using eng::ShapeInstance;
using eng::ShapeKind;
using eng::Vec3;

// The rows are a 3x4 matrix without rotation or scale, with the position in the last column. The
// colour is white, so a vertex shows the light that falls on it; kind and detail share the one
// mesh number.
ShapeInstance Instance(ShapeKind kind, Vec3 at, Vec3 size, eng::MeshDetail detail = eng::MeshDetail::Fine) {
  ShapeInstance s{};
  const float rows[12] = {1, 0, 0, at.x, 0, 1, 0, at.y, 0, 0, 1, at.z};
  std::copy(rows, rows + 12, s.rows);
  s.size[0] = size.x, s.size[1] = size.y, s.size[2] = size.z;
  s.color[0] = s.color[1] = s.color[2] = s.color[3] = 255;
  s.mesh = static_cast<uint8_t>(eng::MeshIndex(kind, detail));
  return s;
}

// Seen from (0, 0, -10), lit by ambient light alone.
SceneFrame Frame() {
  SceneFrame frame;
  frame.hasCamera = true;
  frame.cameraPosition = {0, 0, -10};
  // On a white shape this alone gives 0.5 * 255, rounded to 128.
  frame.ambient = {0.5f, 0.5f, 0.5f, 1};
  return frame;
}

// Takes a vertex number, that is a value out of mesh.indices, not a place in that list.
Vec3 At(const SceneMesh& mesh, uint32_t i) {
  const float* p = mesh.vertices[i].position;
  return {p[0], p[1], p[2]};
}

TEST(SceneMesh, OnlyTheFacesTowardsTheEyeAreKept) {
  SceneFrame frame = Frame();
  frame.opaque = {Instance(ShapeKind::Box, {}, {2, 2, 2})};
  SceneMesh mesh;
  eng::BuildSceneMesh(frame, mesh);
  // Two triangles share four corners. The eye is at x = 0 and y = 0, between the planes of the
  // side faces, so it sees none of them.
  ASSERT_EQ(mesh.indices.size(), 6u);  // the face at z = -1, straight ahead of the eye
  EXPECT_EQ(mesh.vertices.size(), 4u);
  for (uint32_t i : mesh.indices) EXPECT_FLOAT_EQ(At(mesh, i).z, -1);
}

TEST(SceneMesh, ACapsuleKeepsRoundEndsHoweverLong) {
  SceneFrame frame = Frame();
  frame.opaque = {Instance(ShapeKind::Capsule, {}, {0.5f, 3, 0.5f})};
  SceneMesh mesh;
  eng::BuildSceneMesh(frame, mesh);
  ASSERT_FALSE(mesh.vertices.empty());
  float top = -1e9f;
  for (uint32_t i : mesh.indices) {
    Vec3 p = At(mesh, i);
    // Every point lies a radius (0.25) from the capsule's middle segment, y from -1.25 to 1.25.
    Vec3 nearest{0, std::clamp(p.y, -1.25f, 1.25f), 0};
    // At the very top y is 1.5 and the nearest point of the segment 1.25, which leaves the radius
    // of 0.25. Ends stretched along with the length would miss it.
    EXPECT_NEAR((p - nearest).Length(), 0.25f, 1e-4f);
    top = std::max(top, p.y);
  }
  EXPECT_NEAR(top, 1.5f, 1e-4f);
}

TEST(SceneMesh, VerticesAreLitByTheSunAndThePointLights) {
  SceneFrame frame = Frame();
  frame.cameraPosition = {0, 10, -10};  // above and in front: sees the top and the front
  frame.hasSun = true;
  frame.sunDirection = {0, -1, 0};  // straight down
  frame.sunColor = {0.5f, 0.5f, 0.5f, 1};
  frame.opaque = {Instance(ShapeKind::Box, {}, {2, 2, 2})};
  SceneMesh mesh;
  eng::BuildSceneMesh(frame, mesh);
  int top = 0, front = 0;
  for (uint32_t i : mesh.indices) {
    const auto& v = mesh.vertices[i];
    // Ambient 0.5 and sun 0.5 add up to 255. The front face lies along the sun's rays and gets
    // none of it. Corners on the shared edge exist once for each face, so position alone does not
    // tell them apart and the colour is checked too.
    if (At(mesh, i).y == 1 && v.color[0] == 255) ++top;     // ambient and full sun
    if (At(mesh, i).z == -1 && v.color[0] == 128) ++front;  // ambient only
  }
  EXPECT_GT(top, 0);
  EXPECT_GT(front, 0);
  // Position, colour and range: the light hangs two metres in front of the front face, well within
  // its range of 10.
  frame.pointLights = {{{0, 0, -3}, {0.5f, 0.5f, 0.5f, 1}, 10}};
  eng::BuildSceneMesh(frame, mesh);
  for (uint32_t i : mesh.indices) {
    // Leaves out the upper edge, where vertices of the top face have the same z.
    if (At(mesh, i).z == -1 && At(mesh, i).y < 0.9f) {
      EXPECT_GT(mesh.vertices[i].color[0], 128);
    }
  }
}

// At night the sun is off: a floor is lit by the ceiling lamp above it, fading with the distance
// to the edge of its range, and beyond it (the street) by the night's ambient light alone.
TEST(SceneMesh, AtNightTheFloorIsLitFromTheLampAboveAndTheStreetIsDark) {
  SceneFrame frame = Frame();
  frame.cameraPosition = {0, 20, -1};  // looking down on the floor's cells
  frame.ambient = {0.1f, 0.1f, 0.1f, 1};
  frame.pointLights = {{{0, 3.45f, 0}, {0.8f, 0.8f, 0.8f, 1}, 10}};
  const struct {
    float x;  // of a small floor cell, metres from the point under the lamp
    int least, most;
  } cells[] = {{0, 60, 255}, {4, 40, 59}, {9, 26, 39}, {12, 26, 26}, {40, 26, 26}};
  for (const auto& cell : cells) {
    frame.opaque = {Instance(ShapeKind::Plane, {cell.x, 0, 0}, {0.01f, 0, 0.01f})};
    SceneMesh mesh;
    eng::BuildSceneMesh(frame, mesh);
    ASSERT_FALSE(mesh.indices.empty()) << cell.x;
    const int red = mesh.vertices[mesh.indices[0]].color[0];
    EXPECT_GE(red, cell.least) << cell.x << " m";
    EXPECT_LE(red, cell.most) << cell.x << " m";
  }
}

// Seen through a 1280 x 720 view from (0, 0, -10) looking along +Z, so that the mesh knows where
// its triangles land on screen.
SceneFrame FrameOnScreen() {
  SceneFrame frame = Frame();
  frame.view = eng::Mat4::LookAt(frame.cameraPosition, {0, 0, 0});
  frame.projection = eng::Mat4::Perspective(60, 1280.0f / 720.0f, 0.3f, 1000);
  frame.viewPixels = {1280, 720};
  frame.pixelsPerRadian = 360 / std::tan(30 * eng::kDeg2Rad);
  return frame;
}

// Where a world point lands, in pixels from the view's lower left corner.
eng::Vec2 Pixel(const SceneFrame& frame, Vec3 p) {
  const eng::Vec4 clip = frame.projection * (frame.view * eng::Vec4{p.x, p.y, p.z, 1});
  return {(clip.x / clip.w + 1) * 640, (clip.y / clip.w + 1) * 360};
}

TEST(SceneMesh, TrianglesThatCoverNoPixelAreLeftOut) {
  SceneFrame frame = FrameOnScreen();
  // A box of a tenth of a pixel at 10 m, in the middle of the view (where four pixels meet) or half
  // a pixel up and right of it (on a pixel's centre).
  const float perPixel = 10 / (360 / std::tan(30 * eng::kDeg2Rad));  // metres a pixel at 10 m
  const float tenth = perPixel * 0.1f;
  const eng::Vec2 middle = Pixel(frame, {0, 0, -tenth / 2});
  ASSERT_NEAR(middle.x, 640, 1e-3f);
  ASSERT_NEAR(middle.y, 360, 1e-3f);
  const struct {
    Vec3 at;
    bool drawn;
    const char* what;
  } cases[] = {
      {{0, 0, 0}, false, "between four pixel centres"},
      {{perPixel * 0.5f, perPixel * 0.5f, 0}, true, "on a pixel centre"},
      {{40, 0, 0}, false, "beyond the right edge of the view"},
  };
  for (const auto& c : cases) {
    frame.opaque = {Instance(ShapeKind::Box, c.at, Vec3::One() * tenth)};
    SceneMesh mesh;
    eng::BuildSceneMesh(frame, mesh);
    if (c.drawn) {
      EXPECT_GE(mesh.indices.size() / 3, 2u) << c.what;  // at least its face towards the eye
    } else {
      EXPECT_TRUE(mesh.indices.empty()) << c.what;
    }
  }
  // A wall across the view's right edge keeps only the triangles of its cells on screen.
  frame.opaque.clear();
  for (int cell = 0; cell < 10; ++cell)
    frame.opaque.push_back(Instance(ShapeKind::Box, {static_cast<float>(cell) * 2, 0, 0}, {2, 2, 0.1f}));
  SceneMesh mesh;
  eng::BuildSceneMesh(frame, mesh);
  for (size_t k = 0; k < mesh.indices.size(); k += 3) {
    float left = 1e9f;
    for (size_t corner = 0; corner < 3; ++corner)
      left = std::min(left, Pixel(frame, At(mesh, mesh.indices[k + corner])).x);
    EXPECT_LT(left, 1280) << "a triangle wholly right of the view";
  }
  EXPECT_GT(mesh.indices.size(), 0u);
  // Not knowing the view's size, every triangle facing the eye is kept.
  frame.viewPixels = {};
  SceneMesh all;
  eng::BuildSceneMesh(frame, all);
  EXPECT_GT(all.indices.size(), mesh.indices.size());
}

// A ball half behind a wall: the ball's triangles wholly behind it are left out, the rest kept (the
// occlusion picture's pixels are 8 screen pixels wide, so those up to two of them from the wall's
// edge may stay).
// The triangles drawn of the shapes marked by a red of 100 (the others are white), once the frame
// has culled and built its mesh from `shapes`.
std::vector<std::array<Vec3, 3>> MarkedTriangles(SceneFrame& frame, std::vector<ShapeInstance> shapes) {
  frame.opaque = std::move(shapes);
  eng::CullHidden(frame, frame.occlusion);
  SceneMesh mesh;
  eng::BuildSceneMesh(frame, mesh);
  std::vector<std::array<Vec3, 3>> out;
  for (size_t k = 0; k < mesh.indices.size(); k += 3)
    if (mesh.vertices[mesh.indices[k]].color[0] < 100)
      out.push_back({At(mesh, mesh.indices[k]), At(mesh, mesh.indices[k + 1]), At(mesh, mesh.indices[k + 2])});
  return out;
}

TEST(SceneMesh, TrianglesHiddenBehindBigShapesAreLeftOut) {
  SceneFrame frame = FrameOnScreen();
  ShapeInstance wall = Instance(ShapeKind::Box, {-3, 0, 0}, {6, 8, 0.2f});
  ShapeInstance ball = Instance(ShapeKind::Sphere, {0, 0, 3}, {3, 3, 3});
  ball.color[0] = 100;
  ball.radius = 1.5f;  // about 70 pixels on screen
  auto ballTriangles = [&](bool withWall) {
    return withWall ? MarkedTriangles(frame, {ball, wall}) : MarkedTriangles(frame, {ball});
  };
  const size_t alone = ballTriangles(false).size();
  const auto beside = ballTriangles(true);
  EXPECT_LT(beside.size(), alone);
  EXPECT_GT(beside.size(), alone / 4);
  const float wallEdge = Pixel(frame, {0, 0, -0.1f}).x - 2 * 1280.0f / eng::OcclusionBuffer::kWidth;
  for (const auto& t : beside) {
    float right = -1e9f;
    for (const Vec3& p : t) right = std::max(right, Pixel(frame, p).x);
    EXPECT_GT(right, wallEdge) << "a triangle wholly behind the wall";
  }
}

// A counter seen from above: its body's top lies a hand's breadth under the top slab, hidden
// wholly, while the front of the body shows below the slab's edge. The box round the body's top
// reaches nearer than the slab's far end, so only its triangles' own depths, pixel by pixel, show
// it hidden.
TEST(SceneMesh, AFaceJustUnderANearerOneIsLeftOutWhileTheRestOfItsShapeShows) {
  SceneFrame frame = FrameOnScreen();
  frame.cameraPosition = {0, 3, -4};
  frame.view = eng::Mat4::LookAt(frame.cameraPosition, {0, 1, 0});
  ShapeInstance slab = Instance(ShapeKind::Box, {0, 1.02f, 0}, {4, 0.04f, 4});
  ShapeInstance body = Instance(ShapeKind::Box, {0, 0.45f, 0}, {3, 0.9f, 3});
  body.color[0] = 100;
  body.radius = slab.radius = 2.5f;
  // The body's triangles drawn, by the face they lie on: its top (y = 0.9) and its front (z = -1.5).
  auto bodyFaces = [&](bool withSlab) {
    std::pair<int, int> topAndFront{0, 0};
    for (const auto& t : withSlab ? MarkedTriangles(frame, {body, slab}) : MarkedTriangles(frame, {body})) {
      auto all = [&](auto on) { return on(t[0]) && on(t[1]) && on(t[2]); };
      topAndFront.first += all([](Vec3 p) { return std::fabs(p.y - 0.9f) < 1e-4f; });
      topAndFront.second += all([](Vec3 p) { return std::fabs(p.z + 1.5f) < 1e-4f; });
    }
    return topAndFront;
  };
  EXPECT_EQ(bodyFaces(false), std::make_pair(2, 2));
  EXPECT_EQ(bodyFaces(true), std::make_pair(0, 2));
}

TEST(SceneMesh, OpaqueShapesComeFirst) {
  SceneFrame frame = Frame();
  frame.opaque = {Instance(ShapeKind::Box, {0, 0, 0}, {1, 1, 1})};
  frame.seeThrough = {Instance(ShapeKind::Box, {3, 0, 0}, {1, 1, 1})};
  frame.seeThrough[0].color[3] = 100;
  SceneMesh mesh;
  eng::BuildSceneMesh(frame, mesh);
  // Without see-through indices the loop below would never check the second half.
  ASSERT_GT(mesh.indices.size(), mesh.opaqueIndices);
  for (size_t k = 0; k < mesh.indices.size(); ++k) {
    ASSERT_LT(mesh.indices[k], mesh.vertices.size());
    const auto& v = mesh.vertices[mesh.indices[k]];
    // Alpha shows which list a vertex came from: 255 for the opaque box, 100 for the other.
    EXPECT_EQ(v.color[3], k < mesh.opaqueIndices ? 255 : 100);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SceneFrame.h"
#include "engine/render/SceneMesh.h"

namespace {

using eng::SceneFrame;
using eng::SceneMesh;
using eng::ShapeInstance;
using eng::ShapeKind;
using eng::Vec3;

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
  frame.ambient = {0.5f, 0.5f, 0.5f, 1};
  return frame;
}

Vec3 At(const SceneMesh& mesh, uint32_t i) {
  const float* p = mesh.vertices[i].position;
  return {p[0], p[1], p[2]};
}

TEST(SceneMesh, OnlyTheFacesTowardsTheEyeAreKept) {
  SceneFrame frame = Frame();
  frame.opaque = {Instance(ShapeKind::Box, {}, {2, 2, 2})};
  SceneMesh mesh;
  eng::BuildSceneMesh(frame, mesh);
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
    if (At(mesh, i).y == 1 && v.color[0] == 255) ++top;     // ambient and full sun
    if (At(mesh, i).z == -1 && v.color[0] == 128) ++front;  // ambient only
  }
  EXPECT_GT(top, 0);
  EXPECT_GT(front, 0);
  frame.pointLights = {{{0, 0, -3}, {0.5f, 0.5f, 0.5f, 1}, 10}};
  eng::BuildSceneMesh(frame, mesh);
  for (uint32_t i : mesh.indices) {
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

TEST(SceneMesh, OpaqueShapesComeFirst) {
  SceneFrame frame = Frame();
  frame.opaque = {Instance(ShapeKind::Box, {0, 0, 0}, {1, 1, 1})};
  frame.seeThrough = {Instance(ShapeKind::Box, {3, 0, 0}, {1, 1, 1})};
  frame.seeThrough[0].color[3] = 100;
  SceneMesh mesh;
  eng::BuildSceneMesh(frame, mesh);
  ASSERT_GT(mesh.indices.size(), mesh.opaqueIndices);
  for (size_t k = 0; k < mesh.indices.size(); ++k) {
    ASSERT_LT(mesh.indices[k], mesh.vertices.size());
    const auto& v = mesh.vertices[mesh.indices[k]];
    EXPECT_EQ(v.color[3], k < mesh.opaqueIndices ? 255 : 100);
  }
}

}  // namespace

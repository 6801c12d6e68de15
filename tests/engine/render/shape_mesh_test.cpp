#include <gtest/gtest.h>

#include "engine/render/ShapeMesh.h"

namespace {

using eng::MeshDetail;
using eng::MeshOf;
using eng::MeshVertex;
using eng::ShapeKind;
using eng::Vec3;

// A capsule's vertex as placed at size (1, 2, 1); other shapes keep their positions.
Vec3 Placed(const MeshVertex& v) { return v.position + Vec3{0, v.cap * 0.5f, 0}; }

struct Case {
  ShapeKind kind;
  const char* name;
};
const Case kKinds[] = {{ShapeKind::Box, "Box"},
                       {ShapeKind::Cylinder, "Cylinder"},
                       {ShapeKind::Capsule, "Capsule"},
                       {ShapeKind::Sphere, "Sphere"},
                       {ShapeKind::Plane, "Plane"}};
const MeshDetail kDetails[] = {MeshDetail::Fine, MeshDetail::Medium, MeshDetail::Coarse};

// The fine meshes touch every side of the unit box; the coarser ones, fewer sided, stay inside it
// and span most of it.
TEST(ShapeMesh, EveryMeshFitsTheUnitBoxWithUnitNormals) {
  for (MeshDetail detail : kDetails)
    for (const Case& c : kKinds) {
      const auto& mesh = MeshOf(c.kind, detail);
      const int level = static_cast<int>(detail);
      ASSERT_FALSE(mesh.indices.empty()) << c.name << " detail " << level;
      ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name << " detail " << level;
      Vec3 low{1, 1, 1}, high{-1, -1, -1};
      for (const MeshVertex& v : mesh.vertices) {
        low = Vec3::Min(low, v.position);
        high = Vec3::Max(high, v.position);
        EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f) << c.name << " detail " << level;
      }
      const Vec3 side{0.5f, c.kind == ShapeKind::Plane ? 0.0f : 0.5f, 0.5f};
      if (detail == MeshDetail::Fine) {
        EXPECT_TRUE(eng::NearlyEqual(high, side, 1e-4f)) << c.name;
        EXPECT_TRUE(eng::NearlyEqual(low, side * -1.0f, 1e-4f)) << c.name;
      }
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(high[axis], side[axis] + 1e-4f) << c.name << " detail " << level;
        EXPECT_GE(low[axis], -side[axis] - 1e-4f) << c.name << " detail " << level;
        EXPECT_GE(high[axis] - low[axis], 1.6f * side[axis] - 1e-4f) << c.name << " detail " << level;
      }
      for (uint16_t i : mesh.indices) EXPECT_LT(i, mesh.vertices.size()) << c.name << " detail " << level;
    }
}

// The renderer culls faces by their winding, so a triangle wound inward would vanish.
TEST(ShapeMesh, EveryTriangleFacesOutOfTheShape) {
  for (MeshDetail detail : kDetails)
    for (const Case& c : kKinds) {
      const auto& mesh = MeshOf(c.kind, detail);
      for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        Vec3 a = Placed(mesh.vertices[mesh.indices[t]]);
        Vec3 b = Placed(mesh.vertices[mesh.indices[t + 1]]);
        Vec3 d = Placed(mesh.vertices[mesh.indices[t + 2]]);
        Vec3 face = Vec3::Cross(b - a, d - a);
        Vec3 centre = (a + b + d) / 3.0f;
        Vec3 outward = c.kind == ShapeKind::Plane ? Vec3::Up() : centre;
        ASSERT_GT(Vec3::Dot(face, outward), 0)
            << c.name << " detail " << static_cast<int>(detail) << " triangle " << t / 3;
      }
    }
}

// A missing band or cap leaves a hole that the winding test cannot see; the surface area can. The
// coarser meshes lose area to their flat facets, but no more than a few tenths.
TEST(ShapeMesh, EverySurfaceIsWhole) {
  constexpr float kPi = 3.14159265f;
  struct Area {
    ShapeKind kind;
    float expected;
  };
  const Area areas[] = {{ShapeKind::Box, 6},
                        {ShapeKind::Cylinder, kPi * 1.5f},  // side pi d h, two ends pi r^2
                        {ShapeKind::Capsule, 2 * kPi},      // sphere 4 pi r^2, band pi d (2 - d)
                        {ShapeKind::Sphere, kPi},
                        {ShapeKind::Plane, 1}};
  for (MeshDetail detail : kDetails)
    for (const Area& a : areas) {
      const auto& mesh = MeshOf(a.kind, detail);
      const float loss = detail == MeshDetail::Fine ? 0.07f : detail == MeshDetail::Medium ? 0.12f : 0.3f;
      float area = 0;
      for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        Vec3 p = Placed(mesh.vertices[mesh.indices[t]]);
        area += Vec3::Cross(Placed(mesh.vertices[mesh.indices[t + 1]]) - p,
                            Placed(mesh.vertices[mesh.indices[t + 2]]) - p)
                    .Length() *
                0.5f;
      }
      const int kind = static_cast<int>(a.kind), level = static_cast<int>(detail);
      EXPECT_GT(area, a.expected * (1 - loss)) << kind << " detail " << level;
      EXPECT_LT(area, a.expected * 1.001f) << kind << " detail " << level;
    }
}

TEST(ShapeMesh, TheCapsuleHasARoundTopAndBottomHalf) {
  int top = 0, bottom = 0;
  for (const MeshVertex& v : MeshOf(ShapeKind::Capsule).vertices) {
    ASSERT_TRUE(v.cap == 1 || v.cap == -1);
    (v.cap > 0 ? top : bottom)++;
    EXPECT_GE(v.position.y * v.cap, -1e-5f) << "a vertex on the wrong side of its half";
    EXPECT_NEAR(v.position.Length(), 0.5f, 1e-4f);
  }
  EXPECT_EQ(top, bottom);
}

}  // namespace

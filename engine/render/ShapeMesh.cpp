// Generation of the unit shape meshes: latitude rings for spheres and capsules, a ring of quads
// and two fans for the cylinder, four faces' worth of quads for the box.
#include "engine/render/ShapeMesh.h"

#include <array>
#include <cmath>

#include "engine/math/Quat.h"

namespace eng {

namespace {

// Segments around the Y axis, and rings from pole to pole on spheres and capsules (even, so a
// capsule splits at a ring).
struct Tessellation {
  int segments, rings;
};
constexpr Tessellation kFine{12, 8};
constexpr Tessellation kMedium{8, 6};
// Capsules are mostly limbs and bodies, whose round ends are a small part of them: fewer rings.
constexpr Tessellation kMediumCapsule{8, 4};
constexpr Tessellation kCoarse{6, 4};

uint16_t Add(ShapeMesh& mesh, Vec3 position, Vec3 normal, float cap = 0) {
  mesh.vertices.push_back({position, normal, cap});
  return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

// Where a vertex lies on the shape of size (1, 2, 1): a capsule's halves apart, so that the
// straight band between them has an area.
Vec3 Spread(const MeshVertex& v) { return v.position + Vec3{0, v.cap * 0.5f, 0}; }

// Adds the triangle wound so that it faces along its vertices' normals; degenerate ones (at the
// poles) are left out.
void Triangle(ShapeMesh& mesh, uint16_t a, uint16_t b, uint16_t c) {
  const MeshVertex& va = mesh.vertices[a];
  const MeshVertex& vb = mesh.vertices[b];
  const MeshVertex& vc = mesh.vertices[c];
  Vec3 face = Vec3::Cross(Spread(vb) - Spread(va), Spread(vc) - Spread(va));
  if (face.SqrLength() < 1e-12f) return;
  bool outward = Vec3::Dot(face, va.normal + vb.normal + vc.normal) > 0;
  mesh.indices.insert(mesh.indices.end(), {a, outward ? b : c, outward ? c : b});
}

void Quad(ShapeMesh& mesh, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  Triangle(mesh, a, b, c);
  Triangle(mesh, a, c, d);
}

Vec3 AroundY(float angle, float radius, float y) {
  return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

ShapeMesh MakeBox() {
  ShapeMesh mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      Vec3 n, u, v;
      n[axis] = side;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      Vec3 centre = n * 0.5f;
      uint16_t first = Add(mesh, centre - u - v, n);
      Add(mesh, centre + u - v, n);
      Add(mesh, centre + u + v, n);
      Add(mesh, centre - u + v, n);
      Quad(mesh, first, first + 1, first + 2, first + 3);
    }
  }
  return mesh;
}

// Rings of a sphere of diameter 1 from the top pole down; `capOf(ring)` marks capsule halves.
// A ring listed twice (the capsule's equator) joins the halves with a straight band.
template <class CapOf>
ShapeMesh MakeRings(const std::vector<float>& latitudes, int segments, CapOf capOf) {
  ShapeMesh mesh;
  const int columns = segments + 1;
  for (size_t r = 0; r < latitudes.size(); ++r) {
    float theta = latitudes[r];
    for (int s = 0; s < columns; ++s) {
      float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      Vec3 n = AroundY(phi, std::sin(theta), std::cos(theta));
      Add(mesh, n * 0.5f, n, capOf(r));
    }
  }
  for (size_t r = 0; r + 1 < latitudes.size(); ++r) {
    for (int s = 0; s < segments; ++s) {
      auto at = [&](size_t ring, int seg) {
        return static_cast<uint16_t>(ring * columns + static_cast<size_t>(seg));
      };
      Quad(mesh, at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
    }
  }
  return mesh;
}

std::vector<float> Latitudes(int from, int to, int rings) {
  std::vector<float> out;
  for (int r = from; r <= to; ++r) out.push_back(kPi * static_cast<float>(r) / static_cast<float>(rings));
  return out;
}

ShapeMesh MakeSphere(Tessellation t) {
  return MakeRings(Latitudes(0, t.rings, t.rings), t.segments, [](size_t) { return 0.0f; });
}

ShapeMesh MakeCapsule(Tessellation t) {
  std::vector<float> latitudes = Latitudes(0, t.rings / 2, t.rings);
  const size_t topRings = latitudes.size();
  for (float a : Latitudes(t.rings / 2, t.rings, t.rings)) latitudes.push_back(a);
  return MakeRings(latitudes, t.segments, [topRings](size_t ring) { return ring < topRings ? 1.0f : -1.0f; });
}

ShapeMesh MakeCylinder(Tessellation t) {
  ShapeMesh mesh;
  const int segments = t.segments, columns = segments + 1;
  auto angle = [segments](int s) { return 2 * kPi * static_cast<float>(s) / static_cast<float>(segments); };
  for (float y : {0.5f, -0.5f})
    for (int s = 0; s < columns; ++s) Add(mesh, AroundY(angle(s), 0.5f, y), AroundY(angle(s), 1, 0));
  for (int s = 0; s < segments; ++s) {
    auto top = static_cast<uint16_t>(s), bottom = static_cast<uint16_t>(s + columns);
    Quad(mesh, top, static_cast<uint16_t>(top + 1), static_cast<uint16_t>(bottom + 1), bottom);
  }
  // Each end a fan from its first corner: two triangles fewer than from a middle point.
  for (float y : {0.5f, -0.5f}) {
    Vec3 n{0, y * 2, 0};
    const auto first = static_cast<uint16_t>(mesh.vertices.size());
    for (int s = 0; s < segments; ++s) Add(mesh, AroundY(angle(s), 0.5f, y), n);
    for (int s = 1; s + 1 < segments; ++s)
      Triangle(mesh, first, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1));
  }
  return mesh;
}

ShapeMesh MakePlane() {
  ShapeMesh mesh;
  Vec3 up = Vec3::Up();
  uint16_t first = Add(mesh, {-0.5f, 0, -0.5f}, up);
  Add(mesh, {0.5f, 0, -0.5f}, up);
  Add(mesh, {0.5f, 0, 0.5f}, up);
  Add(mesh, {-0.5f, 0, 0.5f}, up);
  Quad(mesh, first, first + 1, first + 2, first + 3);
  return mesh;
}

}  // namespace

const ShapeMesh& MeshOf(ShapeKind kind, MeshDetail detail) {
  static const std::array<ShapeMesh, kMeshCount> meshes = {
      MakeBox(),           MakeBox(),                   MakeBox(),
      MakeCylinder(kFine), MakeCylinder(kMedium),       MakeCylinder(kCoarse),
      MakeCapsule(kFine),  MakeCapsule(kMediumCapsule), MakeCapsule(kCoarse),
      MakeSphere(kFine),   MakeSphere(kMedium),         MakeSphere(kCoarse),
      MakePlane(),         MakePlane(),                 MakePlane()};
  return meshes[static_cast<size_t>(MeshIndex(kind, detail))];
}

}  // namespace eng

// Placing the unit meshes of a frame's instances in the world.
#include "engine/render/SceneMesh.h"

#include <cmath>
#include <vector>

#include "engine/render/SceneFrame.h"

namespace eng {

namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>((v < 0 ? 0.0f : v > 1 ? 1.0f : v) * 255.0f + 0.5f); }

// The light a surface of that normal at that point receives: ambient, the sun, the point lights
// (fading out towards their range).
Vec3 LightAt(const SceneFrame& frame, Vec3 point, Vec3 normal) {
  Vec3 light{frame.ambient.r, frame.ambient.g, frame.ambient.b};
  if (frame.hasSun) {
    float facing = -Vec3::Dot(normal, frame.sunDirection);
    if (facing > 0) light += Vec3{frame.sunColor.r, frame.sunColor.g, frame.sunColor.b} * facing;
  }
  for (const PointLightData& lamp : frame.pointLights) {
    Vec3 d = lamp.position - point;
    const float squared = d.SqrLength();
    if (squared >= lamp.range * lamp.range) continue;  // most lamps are out of reach of most points
    float distance = std::sqrt(squared);
    float fade = 1 - distance / std::fmax(lamp.range, 1e-3f);
    float facing = distance > 1e-4f ? Vec3::Dot(normal, d) / distance : 0;
    if (fade > 0 && facing > 0)
      light += Vec3{lamp.color.r, lamp.color.g, lamp.color.b} * (fade * fade * facing);
  }
  return light;
}

float Safe(float v) { return v < 1e-4f && v > -1e-4f ? 1e-4f : v; }

// Where a point lands on screen: pixels from the view's lower left corner, and its depth (the clip
// space w).
struct OnScreen {
  float x, y, w;
};

// Whether a triangle, wholly in front of the eye, covers no pixel centre of the view: its box on
// screen, a little widened against rounding, holds none. Such a triangle (a far product's side
// seen edge on, a part beyond the view's edge) draws nothing, but the renderer would still set
// it up.
bool CoversNoPixel(const OnScreen& a, const OnScreen& b, const OnScreen& c, Vec2 view) {
  constexpr float kMargin = 0.05f;
  auto none = [](float p, float q, float r, float size) {
    const float low = std::fmax(std::ceil(std::fmin(p, std::fmin(q, r)) - kMargin - 0.5f), 0.0f);
    const float high = std::fmin(std::floor(std::fmax(p, std::fmax(q, r)) + kMargin - 0.5f), size - 1);
    return low > high;
  };
  return none(a.x, b.x, c.x, view.x) || none(a.y, b.y, c.y, view.y);
}

// Places the mesh's vertices in the world, then keeps the triangles that face the eye, cover a
// pixel and are not hidden behind the frame's big shapes, and the vertices they use, lit: software renderers pay for every triangle set up and
// every vertex shaded, culled or not, so what the camera cannot see goes no further.
class Placer {
 public:
  Placer(const SceneFrame& frame, SceneMesh& out)
      : frame_(frame), eye_(frame.cameraPosition), out_(out), toClip_(frame.projection * frame.view),
        onScreenKnown_(frame.viewPixels.x > 0 && frame.viewPixels.y > 0),
        occlusionKnown_(frame.hasCamera && frame.occlusion.begun()) {}

  void Add(const ShapeInstance& s) {
    Begin(s);
    const ShapeMesh& mesh = MeshOf(s.kind(), s.detail());
    placed_.resize(mesh.vertices.size());
    slot_.assign(mesh.vertices.size(), kUnused);
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
      placed_[i] = Place(mesh.vertices[i].position, mesh.vertices[i].cap);
    if (onScreenKnown_) {
      projected_.assign(mesh.vertices.size(), false);
      onScreen_.resize(mesh.vertices.size());
    }
    const bool judgeHidden = occlusionKnown_ && SpansManyPixels(s);
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      const uint16_t* tri = &mesh.indices[t];
      Vec3 a = placed_[tri[0]];
      if (Vec3::Dot(Vec3::Cross(placed_[tri[1]] - a, placed_[tri[2]] - a), a - eye_) >= 0) continue;
      if (onScreenKnown_ && DrawsNothing(tri)) continue;
      if (judgeHidden && HiddenBehindBigShapes(tri)) continue;
      for (int k = 0; k < 3; ++k) out_.indices.push_back(Emit(mesh.vertices[tri[k]], tri[k]));
    }
  }

 private:
  static constexpr uint32_t kUnused = 0xFFFFFFFF;

  // Where the instance's vertex lands, worked out the first time a triangle facing the eye asks.
  const OnScreen& Projected(uint16_t index) {
    if (!projected_[index]) {
      const Vec3 p = placed_[index];
      const Mat4& m = toClip_;
      auto row = [&](int r) { return m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3); };
      const float w = row(3), divisor = w > 1e-6f ? w : 1e-6f;
      const Vec2 half = frame_.viewPixels * 0.5f;
      onScreen_[index] = {(row(0) / divisor + 1) * half.x, (row(1) / divisor + 1) * half.y, w};
      projected_[index] = true;
    }
    return onScreen_[index];
  }

  // Only a shape that spans many pixels (the floor, a wall, a shelf) is likely to show in part.
  bool SpansManyPixels(const ShapeInstance& s) const {
    const float distance = std::fmax((s.Origin() - eye_).Length(), 1e-3f);
    return s.radius / distance * frame_.pixelsPerRadian >= kOccluderPixels;
  }

  // A part of a shape that shows only in part (the floor beyond a shelf, the wall behind the
  // counter) is left out where the occlusion picture has it wholly behind nearer faces.
  bool HiddenBehindBigShapes(const uint16_t* tri) const {
    return frame_.occlusion.FaceHidden({placed_[tri[0]], placed_[tri[1]], placed_[tri[2]]});
  }

  // A triangle reaching behind the eye is left to the renderer's clipping.
  bool DrawsNothing(const uint16_t* tri) {
    const OnScreen &a = Projected(tri[0]), &b = Projected(tri[1]), &c = Projected(tri[2]);
    constexpr float kInFront = 1e-3f;
    return a.w > kInFront && b.w > kInFront && c.w > kInFront && CoversNoPixel(a, b, c, frame_.viewPixels);
  }

  void Begin(const ShapeInstance& s) {
    s_ = &s;
    const float* r = s.rows;
    const Vec3 c0{r[0], r[4], r[8]}, c1{r[1], r[5], r[9]}, c2{r[2], r[6], r[10]};
    // Normals turn with the inverse transpose, here its multiple by the determinant: the cofactors.
    n0_ = Vec3::Cross(c1, c2), n1_ = Vec3::Cross(c2, c0), n2_ = Vec3::Cross(c0, c1);
    size_ = {s.size[0], s.size[1], s.size[2]};
    diameter_ = size_.x < size_.z ? size_.x : size_.z;
    straight_ = size_.y > diameter_ ? 0.5f * (size_.y - diameter_) : 0.0f;
  }

  Vec3 Local(Vec3 p, float cap) const {
    Vec3 local = Vec3::Scale(p, size_);
    if (cap != 0) local.y = p.y * diameter_ + cap * straight_;
    return local;
  }

  Vec3 Place(Vec3 p, float cap) const {
    const float* r = s_->rows;
    Vec3 l = Local(p, cap);
    return {r[0] * l.x + r[1] * l.y + r[2] * l.z + r[3], r[4] * l.x + r[5] * l.y + r[6] * l.z + r[7],
            r[8] * l.x + r[9] * l.y + r[10] * l.z + r[11]};
  }

  uint32_t Emit(const MeshVertex& v, uint16_t index) {
    if (slot_[index] != kUnused) return slot_[index];
    Vec3 scale = size_;
    if (v.cap != 0) scale.y = diameter_;
    Vec3 n{v.normal.x / Safe(scale.x), v.normal.y / Safe(scale.y), v.normal.z / Safe(scale.z)};
    Vec3 normal = (n0_ * n.x + n1_ * n.y + n2_ * n.z).Normalized();
    const Vec3 p = placed_[index];
    const Vec3 light = LightAt(frame_, p, normal);
    const uint8_t* c = s_->color;
    out_.vertices.push_back({{p.x, p.y, p.z},
                             {Byte(c[0] / 255.0f * light.x), Byte(c[1] / 255.0f * light.y),
                              Byte(c[2] / 255.0f * light.z), c[3]}});
    if (frame_.dimmer) frame_.dimmer->Over(out_.vertices.back().color);
    slot_[index] = static_cast<uint32_t>(out_.vertices.size() - 1);
    return slot_[index];
  }

  const SceneFrame& frame_;
  Vec3 eye_;
  SceneMesh& out_;
  Mat4 toClip_;
  bool onScreenKnown_;
  bool occlusionKnown_;
  const ShapeInstance* s_ = nullptr;
  Vec3 n0_, n1_, n2_, size_;
  float diameter_ = 0, straight_ = 0;
  std::vector<Vec3> placed_;    // the instance's vertices in the world
  std::vector<uint32_t> slot_;  // where each went in the output, if used
  std::vector<OnScreen> onScreen_;
  std::vector<bool> projected_;
};

}  // namespace

void BuildSceneMesh(const SceneFrame& frame, SceneMesh& out) {
  out.vertices.clear();
  out.indices.clear();
  Placer placer(frame, out);
  for (const ShapeInstance& s : frame.opaque) placer.Add(s);
  out.opaqueIndices = out.indices.size();
  for (const ShapeInstance& s : frame.seeThrough) placer.Add(s);
}

}  // namespace eng

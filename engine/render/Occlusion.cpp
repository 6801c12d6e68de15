// The occlusion picture: projecting faces, marking the pixels they cover wholly, testing boxes.
#include "engine/render/Occlusion.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SceneFrame.h"

namespace eng {

namespace {

constexpr float kNearest = 1e-3f;   // faces and boxes reaching this close, or behind, are not judged
constexpr float kSmallestFace = 8;  // picture pixels of area; smaller faces hide too little to count
constexpr float kSkyDistance = 1e4f;  // beyond every face that can hide it

Vec3 Corner(const ShapeInstance& s, float x, float y, float z) {
  const float* r = s.rows;
  Vec3 l{x * s.size[0], y * s.size[1], z * s.size[2]};
  return {r[0] * l.x + r[1] * l.y + r[2] * l.z + r[3], r[4] * l.x + r[5] * l.y + r[6] * l.z + r[7],
          r[8] * l.x + r[9] * l.y + r[10] * l.z + r[11]};
}

std::array<Vec3, 8> BoxCorners(const ShapeInstance& s) {
  std::array<Vec3, 8> out;
  for (int i = 0; i < 8; ++i)
    out[static_cast<size_t>(i)] = Corner(s, i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  return out;
}

// The faces of a box (or the one face of a plane) that look towards the eye.
void AddFacingFaces(const ShapeInstance& s, Vec3 eye, OcclusionBuffer& buffer) {
  if (s.kind() == ShapeKind::Plane) {
    std::array<Vec3, 4> face = {Corner(s, -0.5f, 0, -0.5f), Corner(s, 0.5f, 0, -0.5f),
                                Corner(s, 0.5f, 0, 0.5f), Corner(s, -0.5f, 0, 0.5f)};
    Vec3 up = Vec3::Cross(face[2] - face[0], face[1] - face[0]);
    if (Vec3::Dot(up, eye - face[0]) > 0) buffer.AddFace(face);
    return;
  }
  const std::array<Vec3, 8> c = BoxCorners(s);
  const Vec3 centre = s.Origin();
  // Corner indices of the six faces, each in order round it.
  constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) {
    std::array<Vec3, 4> face = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
    Vec3 middle = (face[0] + face[1] + face[2] + face[3]) * 0.25f;
    if (Vec3::Dot(middle - centre, eye - middle) > 0) buffer.AddFace(face);
  }
}

bool IsOccluder(const ShapeInstance& s, const SceneFrame& frame) {
  if (s.kind() != ShapeKind::Box && s.kind() != ShapeKind::Plane) return false;
  float extent = 0;
  for (int axis = 0; axis < 3; ++axis) {
    Vec3 column{s.rows[axis], s.rows[4 + axis], s.rows[8 + axis]};
    extent = std::max(extent, column.Length() * std::fabs(s.size[axis]));
  }
  float distance = std::max((s.Origin() - frame.cameraPosition).Length(), 1e-3f);
  return extent / distance * frame.pixelsPerRadian >= kOccluderPixels;
}

}  // namespace

void OcclusionBuffer::Begin(const Mat4& viewProjection) {
  viewProjection_ = viewProjection;
  nearness_.assign(static_cast<size_t>(kWidth * kHeight), 0);
}

bool OcclusionBuffer::Project(Vec3 p, Projected& out) const {
  const Mat4& m = viewProjection_;
  auto row = [&](int r) { return m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3); };
  const float w = row(3);
  if (w <= kNearest) return false;
  out = {(row(0) / w * 0.5f + 0.5f) * kWidth, (row(1) / w * 0.5f + 0.5f) * kHeight, 1 / w};
  return true;
}

void OcclusionBuffer::AddFace(const std::array<Vec3, 4>& corners) {
  std::array<Projected, 4> p;
  for (size_t i = 0; i < 4; ++i)
    if (!Project(corners[i], p[i])) return;
  // Over a flat face the nearness 1/w is an affine function of the picture position.
  const float ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
  const float area = ax * by - ay * bx;
  if (std::fabs(area) < kSmallestFace) return;
  const float dx = ((p[1].inverse - p[0].inverse) * by - (p[2].inverse - p[0].inverse) * ay) / area;
  const float dy = ((p[2].inverse - p[0].inverse) * ax - (p[1].inverse - p[0].inverse) * bx) / area;
  const float sign = area > 0 ? 1.0f : -1.0f;
  // Edge functions ex * x + ey * y + e0, positive inside.
  std::array<float, 4> ex, ey, e0;
  float minY = p[0].y, maxY = p[0].y;
  for (size_t e = 0; e < 4; ++e) {
    const Projected& a = p[e];
    const Projected& b = p[(e + 1) % 4];
    ex[e] = -sign * (b.y - a.y);
    ey[e] = sign * (b.x - a.x);
    e0[e] = -(ex[e] * a.x + ey[e] * a.y);
    minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
  }
  // The whole-pixel corners inside the face on the line y: x strictly between lo and hi.
  auto span = [&](float y, float& lo, float& hi) {
    lo = -1e9f, hi = 1e9f;
    for (size_t e = 0; e < 4; ++e) {
      float c = ey[e] * y + e0[e];
      if (ex[e] > 0)
        lo = std::max(lo, -c / ex[e]);
      else if (ex[e] < 0)
        hi = std::min(hi, -c / ex[e]);
      else if (c <= 0)
        hi = lo;
    }
  };
  // A pixel is covered wholly when its four corners are inside; its farthest point is the corner
  // the nearness falls towards.
  const float farX = dx > 0 ? 0.0f : 1.0f, farY = dy > 0 ? 0.0f : 1.0f;
  const int y0 = std::max(0, static_cast<int>(std::ceil(minY))),
            y1 = std::min(kHeight, static_cast<int>(std::floor(maxY)));
  float lo0, hi0;
  span(static_cast<float>(y0), lo0, hi0);
  for (int y = y0; y < y1; ++y) {
    float lo1, hi1;
    span(static_cast<float>(y + 1), lo1, hi1);
    const int first = std::max(0, static_cast<int>(std::floor(std::max(lo0, lo1))) + 1);
    const int last = std::min(kWidth - 1, static_cast<int>(std::ceil(std::min(hi0, hi1))) - 2);
    float* line = &nearness_[static_cast<size_t>(y * kWidth)];
    for (int x = first; x <= last; ++x) {
      float farthest = p[0].inverse + dx * (static_cast<float>(x) + farX - p[0].x) +
                       dy * (static_cast<float>(y) + farY - p[0].y);
      if (farthest > line[x]) line[x] = farthest;
    }
    lo0 = lo1, hi0 = hi1;
  }
}

bool OcclusionBuffer::Hidden(std::span<const Vec3> corners) const {
  float minX = kWidth, maxX = 0, minY = kHeight, maxY = 0, nearest = 0;
  for (const Vec3& corner : corners) {
    Projected p;
    if (!Project(corner, p)) return false;
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    nearest = std::max(nearest, p.inverse);
  }
  // What lies off the picture is off the screen: only the part on it needs hiding.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
            x1 = std::min(kWidth - 1, static_cast<int>(maxX));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY))),
            y1 = std::min(kHeight - 1, static_cast<int>(maxY));
  for (int y = y0; y <= y1; ++y) {
    const float* line = &nearness_[static_cast<size_t>(y * kWidth)];
    for (int x = x0; x <= x1; ++x)
      if (line[x] <= nearest) return false;
  }
  return true;
}

bool OcclusionBuffer::SkyHidden(Vec3 eye, const std::array<Vec3, 3>& directions) const {
  std::array<Vec3, 3> corners;
  for (size_t i = 0; i < 3; ++i) corners[i] = eye + directions[i].Normalized() * kSkyDistance;
  return Hidden(corners);
}

void CullHidden(SceneFrame& frame, OcclusionBuffer& buffer) {
  if (!frame.hasCamera) return;
  buffer.Begin(frame.projection * frame.view);
  bool any = false;
  for (const ShapeInstance& s : frame.opaque)
    if (IsOccluder(s, frame)) {
      AddFacingFaces(s, frame.cameraPosition, buffer);
      any = true;
    }
  if (!any) return;
  auto hidden = [&](const ShapeInstance& s) { return buffer.Hidden(BoxCorners(s)); };
  std::erase_if(frame.opaque, hidden);
  std::erase_if(frame.seeThrough, hidden);
}

}  // namespace eng

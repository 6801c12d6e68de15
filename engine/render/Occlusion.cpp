// The occlusion picture: projecting faces, marking the pixels they cover wholly, testing boxes.
#include "engine/render/Occlusion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/SceneFrame.h"

namespace eng {

namespace {

constexpr float kNearest = 1e-3f;   // boxes reaching this close, or behind, are not judged
constexpr float kClipNear = 0.05f;  // faces are cut off this close, well inside any camera's near plane
constexpr float kSmallestFace = 8;  // picture pixels of area; smaller faces hide too little to count
constexpr double kSmallestSlope = 0.5;  // picture pixels of area below which a face's nearness is not fitted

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
  // Corner indices of the six faces, each in order round it: -X, +X, -Y, +Y, -Z, +Z. A face looks
  // out along its axis, which holds for a box flat along it too.
  constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (int i = 0; i < 6; ++i) {
    const int* f = kFaces[i];
    const int axis = i / 2;
    const Vec3 outward = Vec3{s.rows[axis], s.rows[4 + axis], s.rows[8 + axis]} * (i % 2 ? 1.0f : -1.0f);
    std::array<Vec3, 4> face = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
    if (Vec3::Dot(outward, eye - face[0]) > 0) buffer.AddFace(face);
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

// A face or a patch of sky cut by one plane: each edge of a quad keeps at most two points (a
// convex one gains at most one corner in all).
struct Polygon {
  static constexpr size_t kMost = 8;
  std::array<Vec3, kMost> corners;
  size_t size = 0;
};

// Sutherland-Hodgman against one plane: keeps the part of a polygon (of at most four corners)
// where `ahead` is at least `least`. `ahead` is affine in the point, so the crossing is
// found by its values alone.
template <typename Ahead>
Polygon KeepAhead(std::span<const Vec3> polygon, Ahead ahead, float least) {
  Polygon kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec3 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const float da = ahead(a) - least, db = ahead(b) - least;
    if (da >= 0) kept.corners[kept.size++] = a;
    if ((da >= 0) != (db >= 0)) kept.corners[kept.size++] = a + (b - a) * (da / (da - db));
  }
  return kept;
}

// The pixels of the picture a shape or a patch could touch: the box round its corners. What lies
// off the picture is off the screen: only the part on it needs hiding.
struct PixelBounds {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;

  void Add(float x, float y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // The picture's pixels [x0, x1] x [y0, y1] inside the bounds.
  struct Pixels {
    int x0, x1, y0, y1;
  };
  Pixels OnPicture() const {
    return {static_cast<int>(std::clamp(std::floor(minX), 0.0f, float(OcclusionBuffer::kWidth))),
            static_cast<int>(std::clamp(maxX, -1.0f, float(OcclusionBuffer::kWidth - 1))),
            static_cast<int>(std::clamp(std::floor(minY), 0.0f, float(OcclusionBuffer::kHeight))),
            static_cast<int>(std::clamp(maxY, -1.0f, float(OcclusionBuffer::kHeight - 1)))};
  }
  template <typename Test>
  bool All(Test test) const {
    const Pixels r = OnPicture();
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x)
        if (!test(x, y)) return false;
    return true;
  }
};

}  // namespace

void OcclusionBuffer::Begin(const Mat4& viewProjection) {
  viewProjection_ = viewProjection;
  nearness_.assign(static_cast<size_t>(kWidth * kHeight), 0);
  middleCovered_.assign(static_cast<size_t>(kWidth * kHeight), 0);
}

float OcclusionBuffer::Row(int r, Vec3 p) const {
  const Mat4& m = viewProjection_;
  return m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3);
}

bool OcclusionBuffer::Project(Vec3 p, Projected& out) const {
  const float w = Ahead(p);
  if (w <= kNearest) return false;
  out = {(Row(0, p) / w * 0.5f + 0.5f) * kWidth, (Row(1, p) / w * 0.5f + 0.5f) * kHeight, 1 / w};
  return true;
}

// Over a flat face the nearness 1/w is an affine function of the picture position; the widest
// triangle of the fan from the first corner fixes it best.
OcclusionBuffer::Nearness OcclusionBuffer::Nearness::Of(std::span<const Projected> p) {
  size_t widest = 1;
  double area = 0;
  auto cross = [&](size_t i) {
    return (double(p[i].x) - p[0].x) * (double(p[i + 1].y) - p[0].y) -
           (double(p[i].y) - p[0].y) * (double(p[i + 1].x) - p[0].x);
  };
  for (size_t i = 1; i + 1 < p.size(); ++i)
    if (std::fabs(cross(i)) > std::fabs(area)) area = cross(i), widest = i;
  Nearness n{p[0].x, p[0].y, p[0].inverse, 0, 0, area};
  if (area == 0) return n;
  const Projected &o = p[0], &u = p[widest], &v = p[widest + 1];
  const double ax = double(u.x) - o.x, ay = double(u.y) - o.y, bx = double(v.x) - o.x, by = double(v.y) - o.y;
  const double du = double(u.inverse) - o.inverse, dv = double(v.inverse) - o.inverse;
  n.dx = (du * by - dv * ay) / area, n.dy = (dv * ax - du * bx) / area;
  return n;
}

// The edge functions ex x + ey y + e0 of a convex polygon on the picture, positive inside; `area`
// is its fitted nearness's, whose sign tells which way round the corners go.
OcclusionBuffer::Edges OcclusionBuffer::Edges::Of(std::span<const Projected> p, double area) {
  const double sign = area > 0 ? 1.0 : -1.0;
  Edges edges;
  edges.count = p.size();
  for (size_t e = 0; e < p.size(); ++e) {
    const Projected &a = p[e], &b = p[(e + 1) % p.size()];
    edges.ex[e] = -sign * (double(b.y) - a.y), edges.ey[e] = sign * (double(b.x) - a.x);
    edges.e0[e] = -(edges.ex[e] * a.x + edges.ey[e] * a.y);
  }
  return edges;
}

// A face reaching behind the eye (the floor under the player, a wall beside her) hides with the
// part of it in front of the near plane.
void OcclusionBuffer::AddFace(const std::array<Vec3, 4>& corners) {
  const Polygon front = KeepAhead(std::span<const Vec3>(corners), [this](Vec3 p) { return Ahead(p); }, kClipNear);
  if (front.size < 3) return;
  std::array<Projected, Polygon::kMost> p;
  for (size_t i = 0; i < front.size; ++i) Project(front.corners[i], p[i]);
  const std::span<const Projected> corner(p.data(), front.size);
  const Nearness plane = Nearness::Of(corner);
  if (std::fabs(plane.area) < kSmallestFace) return;
  const double dx = plane.dx, dy = plane.dy;
  static_assert(Polygon::kMost <= Edges::kMost);
  const Edges edge = Edges::Of(corner, plane.area);
  const auto &ex = edge.ex, &ey = edge.ey, &e0 = edge.e0;  // not bindings: lambdas capture these
  const size_t edges = edge.count;
  double minY = p[0].y, maxY = p[0].y;
  for (const Projected& a : corner) minY = std::min(minY, double(a.y)), maxY = std::max(maxY, double(a.y));
  // The whole-pixel corners inside the face on the line y: x strictly between lo and hi.
  auto span = [&](double y, double& lo, double& hi) {
    lo = -1e9, hi = 1e9;
    for (size_t e = 0; e < edges; ++e) {
      double c = ey[e] * y + e0[e];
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
  const double farX = dx > 0 ? 0.0 : 1.0, farY = dy > 0 ? 0.0 : 1.0;
  const int y0 = static_cast<int>(std::clamp(std::ceil(minY), 0.0, double(kHeight))),
            y1 = static_cast<int>(std::clamp(std::floor(maxY), 0.0, double(kHeight)));
  double lo0, hi0;
  span(y0, lo0, hi0);
  for (int y = y0; y < y1; ++y) {
    double lo1, hi1;
    span(y + 1, lo1, hi1);
    const int first = static_cast<int>(std::clamp(std::floor(std::max(lo0, lo1)) + 1, 0.0, double(kWidth)));
    const int last = static_cast<int>(std::clamp(std::ceil(std::min(hi0, hi1)) - 2, -1.0, double(kWidth - 1)));
    float* line = &nearness_[static_cast<size_t>(y * kWidth)];
    for (int x = first; x <= last; ++x) {
      const auto farthest = static_cast<float>(plane.At(x + farX, y + farY));
      if (farthest > line[x]) line[x] = farthest;
    }
    lo0 = lo1, hi0 = hi1;
  }
  // The pixels whose middle the face covers, at any depth, for the sky.
  const int m0 = static_cast<int>(std::clamp(std::ceil(minY - 0.5), 0.0, double(kHeight))),
            m1 = static_cast<int>(std::clamp(std::floor(maxY - 0.5), -1.0, double(kHeight - 1)));
  for (int y = m0; y <= m1; ++y) {
    double lo, hi;
    span(y + 0.5, lo, hi);
    const int first = static_cast<int>(std::clamp(std::floor(lo - 0.5) + 1, 0.0, double(kWidth)));
    const int last = static_cast<int>(std::clamp(std::ceil(hi - 0.5) - 1, -1.0, double(kWidth - 1)));
    if (first <= last)
      std::fill(middleCovered_.begin() + y * kWidth + first, middleCovered_.begin() + y * kWidth + last + 1, 1);
  }
}

// Pixel by pixel over those the triangle touches: a pixel lies wholly outside an edge when the
// edge's function is negative even at the pixel's corner furthest inside. The triangle's nearest
// point within a pixel lies at the pixel's corner the nearness rises towards, and no point of it is
// nearer than its nearest corner. A sliver, whose nearness and edges its corners do not fix, is
// judged by that nearest corner over the box round it.
bool OcclusionBuffer::FaceHidden(const std::array<Vec3, 3>& corners) const {
  std::array<Projected, 3> p;
  PixelBounds bounds;
  float nearest = 0;
  for (size_t i = 0; i < 3; ++i) {
    if (!Project(corners[i], p[i])) return false;
    bounds.Add(p[i].x, p[i].y);
    nearest = std::max(nearest, p[i].inverse);
  }
  auto behind = [&](int x, int y, float own) { return nearness_[static_cast<size_t>(y * kWidth + x)] > own; };
  const Nearness plane = Nearness::Of(p);
  if (std::fabs(plane.area) < kSmallestSlope) return bounds.All([&](int x, int y) { return behind(x, y, nearest); });
  const Edges edge = Edges::Of(p, plane.area);
  const auto &ex = edge.ex, &ey = edge.ey, &e0 = edge.e0;
  const size_t edges = edge.count;
  const double nearX = plane.dx > 0 ? 1.0 : 0.0, nearY = plane.dy > 0 ? 1.0 : 0.0;
  const PixelBounds::Pixels r = bounds.OnPicture();
  for (int y = r.y0; y <= r.y1; ++y) {
    double lo = r.x0, hi = r.x1;
    for (size_t e = 0; e < edges; ++e) {
      const double c = ey[e] * (y + (ey[e] > 0 ? 1.0 : 0.0)) + e0[e];
      if (ex[e] > 0)
        lo = std::max(lo, std::ceil(-c / ex[e] - 1));
      else if (ex[e] < 0)
        hi = std::min(hi, std::floor(-c / ex[e]));
      else if (c < 0)
        hi = lo - 1;
    }
    if (!(lo <= hi)) continue;  // also when an edge's slope is too steep to be a number
    for (int x = static_cast<int>(lo); x <= static_cast<int>(hi); ++x)
      if (!behind(x, y, std::min(nearest, static_cast<float>(plane.At(x + nearX, y + nearY))))) return false;
  }
  return true;
}

bool OcclusionBuffer::Hidden(std::span<const Vec3> corners) const {
  PixelBounds bounds;
  float nearest = 0;
  for (const Vec3& corner : corners) {
    Projected p;
    if (!Project(corner, p)) return false;
    bounds.Add(p.x, p.y);
    nearest = std::max(nearest, p.inverse);
  }
  return bounds.All([&](int x, int y) { return nearness_[static_cast<size_t>(y * kWidth + x)] > nearest; });
}

// The sky lies beyond every face, so any face covering a pixel wholly hides it there. Its
// directions are clipped to those ahead of the eye, so a patch reaching round beside the player
// is judged by the part of it on screen.
bool OcclusionBuffer::SkyHidden(const std::array<Vec3, 3>& directions) const {
  const Mat4& m = viewProjection_;
  auto along = [&m](int r) {
    return [&m, r](Vec3 d) { return m.at(r, 0) * d.x + m.at(r, 1) * d.y + m.at(r, 2) * d.z; };
  };
  std::array<Vec3, 3> unit;
  for (size_t i = 0; i < 3; ++i) unit[i] = directions[i].Normalized();
  const Polygon ahead = KeepAhead(std::span<const Vec3>(unit), along(3), kNearest);
  if (ahead.size < 3) return false;
  PixelBounds bounds;
  for (size_t i = 0; i < ahead.size; ++i) {
    const Vec3 d = ahead.corners[i];
    const float w = along(3)(d);
    bounds.Add((along(0)(d) / w * 0.5f + 0.5f) * kWidth, (along(1)(d) / w * 0.5f + 0.5f) * kHeight);
  }
  return bounds.All([&](int x, int y) { return middleCovered_[static_cast<size_t>(y * kWidth + x)] != 0; });
}

void OcclusionBuffer::AddCover(float minX, float minY, float maxX, float maxY) {
  // The whole pixels inside, [first, last] along one axis: those from `low` to `high`, or with
  // their middle between.
  auto span = [](float low, float high, int limit, bool byMiddle, int& first, int& last) {
    const float lo = byMiddle ? low - 0.5f : low, hi = byMiddle ? high - 0.5f : high - 1;
    first = static_cast<int>(std::clamp(std::ceil(lo), 0.0f, float(limit)));
    last = static_cast<int>(std::clamp(std::floor(hi), -1.0f, float(limit - 1)));
  };
  // Pixels wholly inside hide at any depth; pixels whose middle is inside hide the sky.
  for (bool byMiddle : {false, true}) {
    int x0, x1, y0, y1;
    span(minX, maxX, kWidth, byMiddle, x0, x1);
    span(minY, maxY, kHeight, byMiddle, y0, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const size_t at = static_cast<size_t>(y * kWidth + x);
        if (byMiddle)
          middleCovered_[at] = 1;
        else
          nearness_[at] = std::numeric_limits<float>::max();
      }
  }
}

void CullHidden(SceneFrame& frame, OcclusionBuffer& buffer) {
  if (!frame.hasCamera) return;
  buffer.Begin(frame.projection * frame.view);
  bool any = false;
  if (frame.viewPixels.x > 0 && frame.viewPixels.y > 0) {
    const float sx = OcclusionBuffer::kWidth / frame.viewPixels.x, sy = OcclusionBuffer::kHeight / frame.viewPixels.y;
    for (const Rect& r : frame.screenCovers) {
      buffer.AddCover(r.min.x * sx, r.min.y * sy, r.max.x * sx, r.max.y * sy);
      any = true;
    }
  }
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

// Leaving out shapes hidden behind big ones before they cost the renderer anything. The faces of
// the big opaque boxes and planes on screen (walls, shelves, the floor) are drawn on the CPU into a
// coarse picture of depths; a shape is hidden when every pixel of the picture its box could touch
// lies wholly behind such a face. Conservative: a face marks only the pixels it covers entirely,
// each at the farthest depth it has there, so a shape that shows anywhere, if only through a gap
// or past an edge, is kept.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"

namespace eng {

struct SceneFrame;

class OcclusionBuffer {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 90;

  void Begin(const Mat4& viewProjection);
  bool begun() const { return !nearness_.empty(); }
  // A flat, convex face (corners in order round it) that hides what lies behind it.
  void AddFace(const std::array<Vec3, 4>& corners);
  // A rectangle of the picture drawn over everything (opaque UI on the screen): it hides all.
  void AddCover(float minX, float minY, float maxX, float maxY);
  // A shape by the corners of its box in the world (or of any hull round it).
  bool Hidden(std::span<const Vec3> corners) const;
  // A triangle of a shape drawn in part (the floor beyond a shelf, a counter's body under its
  // top), judged pixel by pixel at its own depth there: two faces a few centimetres apart tell
  // apart where their boxes would overlap.
  bool FaceHidden(const std::array<Vec3, 3>& corners) const;
  // A patch of sky, by the directions to its corners: hidden where faces, at any depth, cover the
  // middle of every pixel of the picture it could touch. Where faces meet (a wall under the
  // ceiling) neither covers the pixels of the seam wholly, yet nothing shows through; a crack
  // narrower than a pixel of the picture shows the clear colour, the sky's horizon, instead. A
  // patch reaching round beside the eye is judged by the part of it ahead.
  bool SkyHidden(const std::array<Vec3, 3>& directions) const;

 private:
  struct Projected {
    float x, y;     // picture pixels, y up
    float inverse;  // 1 / the distance along the view: larger is nearer
  };
  // The nearness over a flat face's picture: o + dx (x - ox) + dy (y - oy). `area` is twice the
  // signed area of the triangle that fixes it (zero: not fixed).
  struct Nearness {
    double ox, oy, o, dx, dy, area;
    static Nearness Of(std::span<const Projected> corners);
    double At(double x, double y) const { return o + dx * (x - ox) + dy * (y - oy); }
  };
  struct Edges {
    static constexpr size_t kMost = 8;  // a quad cut by one plane
    std::array<double, kMost> ex, ey, e0;
    size_t count = 0;
    static Edges Of(std::span<const Projected> corners, double area);
  };
  bool Project(Vec3 p, Projected& out) const;
  float Row(int r, Vec3 p) const;  // of the view-projection, applied to p
  float Ahead(Vec3 p) const { return Row(3, p); }  // the clip w: the distance along the view

  Mat4 viewProjection_;
  // Per pixel, how near the nearest face covering it wholly is at its farthest (1 / distance);
  // 0 where no face covers it.
  std::vector<float> nearness_;
  std::vector<uint8_t> middleCovered_;  // per pixel, whether a face covers its middle
};

// Drops the frame's opaque and see-through shapes that lie wholly behind its big opaque boxes and
// planes (those spanning at least kOccluderPixels on screen).
void CullHidden(SceneFrame& frame, OcclusionBuffer& buffer);

inline constexpr float kOccluderPixels = 32;

}  // namespace eng

/*
 * Builds the 4x4 transform, projection and view matrices and computes their products and inverses.
 * The basic builders start from a default Mat4, which is the identity, and write just the entries
 * that differ, so anything left unset is already the 0 or 1 it should be. LookAt goes through
 * View, which multiplies Rotate by Translate, while TRS writes its entries directly. The point and
 * vector helpers share the Vec4 product and differ in the w they feed in and what they do with the
 * w that comes out.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace eng {

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

// Expects a unit quaternion; nothing here normalises it. A 90 degree turn about Y, y = w = 0.7071,
// gives at(0, 2) = 1, so +Z turns to +X.
Mat4 Mat4::Rotate(const Quat& q) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  Mat4 r;
  r.at(0, 0) = 1 - 2 * (y * y + z * z);
  r.at(0, 1) = 2 * (x * y - w * z);
  r.at(0, 2) = 2 * (x * z + w * y);
  r.at(1, 0) = 2 * (x * y + w * z);
  r.at(1, 1) = 1 - 2 * (x * x + z * z);
  r.at(1, 2) = 2 * (y * z - w * x);
  r.at(2, 0) = 2 * (x * z - w * y);
  r.at(2, 1) = 2 * (y * z + w * x);
  r.at(2, 2) = 1 - 2 * (x * x + y * y);
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

Mat4 Mat4::TRS(Vec3 t, const Quat& rotation, Vec3 s) {
  Mat4 r = Rotate(rotation);
  for (int row = 0; row < 3; ++row) {
    // Scale acts before rotation, so each factor multiplies a whole column; scaling rows would
    // stretch along the parent's axes.
    r.at(row, 0) *= s.x;
    r.at(row, 1) *= s.y;
    r.at(row, 2) *= s.z;
  }
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  // Cotangent of half the angle: 90 degrees gives f = 1. The two planes must differ and aspect
  // must not be 0.
  float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  Mat4 r;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  r.at(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  r.at(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
  // Puts -z into w for the later divide, so at(3, 3) must lose its identity 1. With near 1 and far
  // 3, z = -1 gives (2 - 3) / 1 = -1 and z = -3 gives (6 - 3) / 3 = 1.
  r.at(3, 2) = -1;
  r.at(3, 3) = 0;
  return r;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Mat4 r;
  r.at(0, 0) = 2 / (right - left);
  r.at(1, 1) = 2 / (top - bottom);
  r.at(2, 2) = -2 / (farPlane - nearPlane);
  r.at(0, 3) = -(right + left) / (right - left);
  r.at(1, 3) = -(top + bottom) / (top - bottom);
  r.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Mat4 Mat4::View(Vec3 position, const Quat& rotation) {
  // The inverse of the camera's pose, then Z flipped so the camera looks down -Z.
  Mat4 r = Rotate(rotation.Inverse()) * Translate(-position);
  // Negating the row changes the resulting Z alone: a point 5 ahead of an unrotated camera ends at
  // z = -5.
  for (int column = 0; column < 4; ++column) r.at(2, column) = -r.at(2, column);
  return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) { return View(eye, Quat::LookRotation(target - eye, up)); }

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
      r.at(row, column) = sum;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  auto row = [&](int i) { return at(i, 0) * v.x + at(i, 1) * v.y + at(i, 2) * v.z + at(i, 3) * v.w; };
  return {row(0), row(1), row(2), row(3)};
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  Vec4 r = *this * Vec4(p, 1);
  // A point with w near 0 has no finite image; the factor 0 returns the zero vector instead of
  // infinities.
  float inv = std::fabs(r.w) > 1e-12f ? 1.0f / r.w : 0.0f;
  return r.xyz() * inv;
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const { return (*this * Vec4(p, 1)).xyz(); }

// With w = 0 the translation column drops out, but scale still applies, so a unit vector may
// change length.
Vec3 Mat4::MultiplyVector(Vec3 v) const { return (*this * Vec4(v, 0)).xyz(); }

Mat4 Mat4::InverseAffine() const {
  // The upper 3x3 by its adjugate, the translation by the inverted 3x3.
  float a = at(0, 0), b = at(0, 1), c = at(0, 2);
  float d = at(1, 0), e = at(1, 1), f = at(1, 2);
  float g = at(2, 0), h = at(2, 1), i = at(2, 2);
  // These cofactors are already transposed, so they go into the inverse in place.
  float c00 = e * i - f * h, c01 = c * h - b * i, c02 = b * f - c * e;
  float c10 = f * g - d * i, c11 = a * i - c * g, c12 = c * d - a * f;
  float c20 = d * h - e * g, c21 = b * g - a * h, c22 = a * e - b * d;
  float det = a * c00 + b * c10 + c * c20;
  if (std::fabs(det) < 1e-20f) return Identity();
  float s = 1.0f / det;
  Mat4 r;
  const float inv[3][3] = {
      {c00 * s, c01 * s, c02 * s}, {c10 * s, c11 * s, c12 * s}, {c20 * s, c21 * s, c22 * s}};
  Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) r.at(row, column) = inv[row][column];
    // The old offset must pass through the inverted 3x3: scale 2 with t.x = 6 gives -3.
    r.at(row, 3) = -(inv[row][0] * t.x + inv[row][1] * t.y + inv[row][2] * t.z);
  }
  return r;
}

Mat4 Mat4::Inverse() const {
  // Cofactor expansion by 2x2 sub-determinants of the top and bottom row pairs.
  const float* a = m;
  // Groups of four in m are columns, yet the row formula holds, because the inverse of a transpose
  // is the transpose of the inverse. It needs a and b in the same layout.
  float s0 = a[0] * a[5] - a[4] * a[1], s1 = a[0] * a[6] - a[4] * a[2], s2 = a[0] * a[7] - a[4] * a[3];
  float s3 = a[1] * a[6] - a[5] * a[2], s4 = a[1] * a[7] - a[5] * a[3], s5 = a[2] * a[7] - a[6] * a[3];
  float c5 = a[10] * a[15] - a[14] * a[11], c4 = a[9] * a[15] - a[13] * a[11];
  float c3 = a[9] * a[14] - a[13] * a[10], c2 = a[8] * a[15] - a[12] * a[11];
  float c1 = a[8] * a[14] - a[12] * a[10], c0 = a[8] * a[13] - a[12] * a[9];
  float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // The limit is absolute, so a uniform scale of 1e-7 in all four diagonal entries also counts as
  // singular.
  if (std::fabs(det) < 1e-20f) return Identity();
  float k = 1.0f / det;
  Mat4 r;
  float* b = r.m;
  b[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) * k;
  b[1] = (-a[1] * c5 + a[2] * c4 - a[3] * c3) * k;
  b[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) * k;
  b[3] = (-a[9] * s5 + a[10] * s4 - a[11] * s3) * k;
  b[4] = (-a[4] * c5 + a[6] * c2 - a[7] * c1) * k;
  b[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) * k;
  b[6] = (-a[12] * s5 + a[14] * s2 - a[15] * s1) * k;
  b[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) * k;
  b[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) * k;
  b[9] = (-a[0] * c4 + a[1] * c2 - a[3] * c0) * k;
  b[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) * k;
  b[11] = (-a[8] * s4 + a[9] * s2 - a[11] * s0) * k;
  b[12] = (-a[4] * c3 + a[5] * c1 - a[6] * c0) * k;
  b[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) * k;
  b[14] = (-a[12] * s3 + a[13] * s1 - a[14] * s0) * k;
  b[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) * k;
  return r;
}

bool NearlyEqual(const Mat4& a, const Mat4& b, float eps) {
  for (int i = 0; i < 16; ++i)
    if (!NearlyEqual(a.m[i], b.m[i], eps)) return false;
  return true;
}

}  // namespace eng

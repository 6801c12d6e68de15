// 4x4 float matrices for rendering and cameras, stored column-major (m[column * 4 + row]) so
// data() goes straight to glUniformMatrix4fv. Points are column vectors: M * p.
//
// View space follows OpenGL: the camera sits at the origin looking down -Z with Y up. The world
// looks along +Z, so View() and LookAt() flip Z; Perspective() and Ortho() produce OpenGL clip
// space (depth -1..1).
#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr Vec3 xyz() const { return {x, y, z}; }
  constexpr bool operator==(const Vec4&) const = default;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  constexpr float& at(int row, int column) { return m[column * 4 + row]; }
  constexpr float at(int row, int column) const { return m[column * 4 + row]; }
  const float* data() const { return m; }

  static constexpr Mat4 Identity() { return {}; }
  static Mat4 Translate(Vec3 t);
  static Mat4 Rotate(const Quat& q);
  static Mat4 Scale(Vec3 s);
  // Scale first, then rotation, then translation: the local-to-parent matrix of a transform.
  static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);

  // Vertical field of view in degrees; width / height aspect.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  // World to view space for a camera at `position` with world rotation `rotation`.
  static Mat4 View(Vec3 position, const Quat& rotation);
  // World to view space for a camera at `eye` looking at `target`.
  static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;

  // Full projective transform of a point (divides by w).
  Vec3 MultiplyPoint(Vec3 p) const;
  // Affine transform of a point (ignores the bottom row).
  Vec3 MultiplyPoint3x4(Vec3 p) const;
  // Transform of a direction (no translation).
  Vec3 MultiplyVector(Vec3 v) const;

  // Inverse of a matrix whose bottom row is 0 0 0 1 (any TRS, views).
  Mat4 InverseAffine() const;
  // Inverse of any invertible matrix; the identity when it is singular.
  Mat4 Inverse() const;

  bool operator==(const Mat4&) const = default;
};

bool NearlyEqual(const Mat4& a, const Mat4& b, float eps = 1e-4f);

}  // namespace eng

/*
 * Checks the 4x4 matrices against independent ways of reaching the same result: separate factors,
 * quaternion rotation, inverses and hand-worked projection points. Shared constants supply one
 * general pose. The view and projection tests fix the conventions that rendering depends on: the
 * camera looks down minus Z, and visible depth maps to -1 at the near plane and 1 at the far
 * plane.
 */
#include <gtest/gtest.h>

#include "engine/math/Mat4.h"

namespace {

using eng::Mat4;
using eng::Quat;
using eng::Vec3;
using eng::Vec4;

const Vec3 kT{1, -2, 3};
const Quat kR = Quat::Euler(30, 45, 60);
// The scale differs per axis, so applying scale and rotation in the wrong order gives a visibly
// different matrix.
const Vec3 kS{2, 0.5f, 3};

TEST(Mat4, TrsScalesThenRotatesThenMoves) {
  Mat4 m = Mat4::TRS(kT, kR, kS);
  EXPECT_TRUE(eng::NearlyEqual(m, Mat4::Translate(kT) * Mat4::Rotate(kR) * Mat4::Scale(kS)));
  Vec3 p{0.3f, -1, 2};
  EXPECT_TRUE(eng::NearlyEqual(m.MultiplyPoint3x4(p), kT + kR * Vec3::Scale(kS, p)));
  // A direction is scaled and rotated but not moved, so kT is absent here.
  EXPECT_TRUE(eng::NearlyEqual(m.MultiplyVector(p), kR * Vec3::Scale(kS, p)));
  // Column-major storage: the translation is in elements 12..14.
  EXPECT_EQ(m.data()[12], kT.x);
  EXPECT_EQ(m.data()[14], kT.z);
}

TEST(Mat4, RotationMatchesTheQuaternion) {
  const Quat rotations[] = {Quat::Identity(), Quat::Euler(0, 90, 0), Quat::Euler(-20, 170, 5), kR};
  for (const Quat& q : rotations)
    for (Vec3 v : {Vec3::Right(), Vec3::Up(), Vec3::Forward(), Vec3{1, 2, 3}})
      EXPECT_TRUE(eng::NearlyEqual(Mat4::Rotate(q).MultiplyVector(v), q * v));
}

TEST(Mat4, InversesUndoTheMatrix) {
  Mat4 trs = Mat4::TRS(kT, kR, kS);
  EXPECT_TRUE(eng::NearlyEqual(trs * trs.InverseAffine(), Mat4::Identity()));
  EXPECT_TRUE(eng::NearlyEqual(trs.Inverse(), trs.InverseAffine()));
  // The perspective part makes this matrix non-affine, so only the general Inverse is tested on
  // it, with a looser tolerance for the larger rounding error.
  Mat4 clip = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 100) * Mat4::View({4, 1, -2}, kR);
  EXPECT_TRUE(eng::NearlyEqual(clip * clip.Inverse(), Mat4::Identity(), 1e-3f));
  EXPECT_TRUE(eng::NearlyEqual(clip.Inverse() * clip, Mat4::Identity(), 1e-3f));
  // A zero scale on Y flattens space and cannot be undone. Both inverses then return the identity
  // instead of dividing by a zero determinant.
  Mat4 singular = Mat4::Scale({1, 0, 1});
  EXPECT_EQ(singular.Inverse(), Mat4::Identity());
  EXPECT_EQ(singular.InverseAffine(), Mat4::Identity());
}

TEST(Mat4, ViewPutsTheCameraAtTheOriginLookingDownMinusZ) {
  Vec3 eye{3, 2, 1};
  Quat look = Quat::Euler(15, 120, 0);
  Mat4 view = Mat4::View(eye, look);
  EXPECT_TRUE(eng::NearlyEqual(view.MultiplyPoint3x4(eye), Vec3::Zero()));
  // World forward is plus Z but the view looks down minus Z, so a point 5 units ahead lands at z =
  // -5.
  EXPECT_TRUE(eng::NearlyEqual(view.MultiplyPoint3x4(eye + look * Vec3::Forward() * 5), {0, 0, -5}));
  EXPECT_TRUE(eng::NearlyEqual(view.MultiplyVector(look * Vec3::Up()), Vec3::Up()));
  EXPECT_TRUE(eng::NearlyEqual(view.MultiplyVector(look * Vec3::Right()), Vec3::Right()));
  Vec3 target{-1, 0, 4};
  EXPECT_TRUE(eng::NearlyEqual(Mat4::LookAt(eye, target), Mat4::View(eye, Quat::LookRotation(target - eye))));
  float distance = Vec3::Distance(eye, target);
  EXPECT_TRUE(eng::NearlyEqual(Mat4::LookAt(eye, target).MultiplyPoint3x4(target), {0, 0, -distance}));
}

TEST(Mat4, PerspectiveMapsTheFrustumToTheClipCube) {
  float nearPlane = 0.5f, farPlane = 50, aspect = 2;
  Mat4 p = Mat4::Perspective(90, aspect, nearPlane, farPlane);
  // Points in front of the camera have negative z in view space, hence the minus signs on the
  // plane distances.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -nearPlane}).z, -1, 1e-5f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -farPlane}).z, 1, 1e-4f);
  // With a 90 degree vertical field the top edge at depth d is at height d.
  Vec3 corner = p.MultiplyPoint({10 * aspect, 10, -10});
  // The point is {20, 10, -10}. At depth 10 the half height is 10 and aspect 2 makes the half
  // width 20, so it lands on the corner at x = y = 1.
  EXPECT_NEAR(corner.x, 1, 1e-5f);
  EXPECT_NEAR(corner.y, 1, 1e-5f);
  Vec4 clip = p * Vec4(Vec3{0, 0, -7}, 1);
  // Before the divide, w carries the distance in front of the camera, here 7.
  EXPECT_NEAR(clip.w, 7, 1e-5f);
}

TEST(Mat4, OrthoMapsTheBoxToTheClipCube) {
  Mat4 o = Mat4::Ortho(0, 1920, 0, 1080, -1, 1);
  EXPECT_TRUE(eng::NearlyEqual(o.MultiplyPoint({0, 0, 0}), {-1, -1, 0}));
  EXPECT_TRUE(eng::NearlyEqual(o.MultiplyPoint({1920, 1080, 0}), {1, 1, 0}));
  // The centre of the box maps to 0 on X and Y. Z is flipped: -1 in the input comes out as 1.
  EXPECT_TRUE(eng::NearlyEqual(o.MultiplyPoint({960, 540, -1}), {0, 0, 1}));
}

}  // namespace

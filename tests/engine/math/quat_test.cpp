/*
 * Checks quaternion rotations by turning known axes and reading angles back. The tests fix the
 * order in which Euler angles are applied, the range in which they are returned, the forward axis
 * used for looking along a direction, and the path taken when interpolating.
 */
#include <gtest/gtest.h>

#include "engine/math/Quat.h"

namespace {

using eng::Quat;
using eng::Vec3;

TEST(Quat, EulerAppliesZThenXThenY) {
  // Z first turns X onto Y; X then turns Y onto Z; Y then turns Z onto X.
  Vec3 v = Quat::Euler(90, 90, 90) * Vec3::Right();
  EXPECT_TRUE(eng::NearlyEqual(v, Vec3::Right())) << v.x << " " << v.y << " " << v.z;
  EXPECT_TRUE(eng::NearlyEqual(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right()));
  // A positive turn about X tips forward downwards.
  EXPECT_TRUE(eng::NearlyEqual(Quat::Euler(90, 0, 0) * Vec3::Forward(), -Vec3::Up()));
}

TEST(Quat, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, -90, 0}, {0, 270, 0}},   {{10, 20, 30}, {10, 20, 30}}, {{-10, 0, 0}, {350, 0, 0}},
      {{0, 450, 0}, {0, 90, 0}},    {{0, 0, -45}, {0, 0, 315}},   {{30, 200, 100}, {30, 200, 100}},
  };
  for (const Case& c : cases) {
    // Angles wrap into one turn: -90 reads back as 270, and 450 as 90.
    Vec3 e = Quat::Euler(c.in).EulerAngles();
    EXPECT_TRUE(eng::NearlyEqual(e, c.out, 0.01f)) << c.in.x << "," << c.in.y << "," << c.in.z << " -> " << e.x
                                                    << "," << e.y << "," << e.z;
  }
}

TEST(Quat, LookRotationPointsForwardAlongTheDirection) {
  Vec3 dir = Vec3{1, 0.5f, -2}.Normalized();
  EXPECT_TRUE(eng::NearlyEqual(Quat::LookRotation(dir) * Vec3::Forward(), dir));
  // Looking straight up is the special case, since the direction is parallel to the usual up axis
  // and leaves no sideways axis to derive.
  EXPECT_TRUE(eng::NearlyEqual(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up()));
}

TEST(Quat, SlerpTakesTheShortWay) {
  Quat a = Quat::Euler(0, 350, 0), b = Quat::Euler(0, 10, 0);
  // From 350 to 10 degrees the short way is 20 degrees through 0; the long way would give 180 at
  // the middle.
  EXPECT_NEAR(Quat::Slerp(a, b, 0.5f).EulerAngles().y, 0.0f, 0.01f);
}

}  // namespace

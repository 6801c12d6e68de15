/*
 * Checks the easing functions, the punch oscillation and keyed curves by sampling them. Properties
 * that must hold for every ease are tested by looping over the name table, and selected formulas
 * are pinned by exact points. Shape rules such as overshoot, the number of swings and rising or
 * falling stretches are found by scanning many samples and tracking extremes or the previous
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/Easing.h"

namespace {

using eng::Curve;
using eng::CurveInterpolation;
using eng::Ease;

TEST(Easing, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (const auto& [ease, name] : eng::EaseNames()) {
    // Compared without tolerance: an animation must start and finish exactly on its end values,
    // not a rounding error away.
    EXPECT_EQ(eng::Evaluate(ease, 0.0f), 0.0f) << name;
    EXPECT_EQ(eng::Evaluate(ease, 1.0f), 1.0f) << name;
    // Outside [0, 1] the progress is clamped.
    EXPECT_EQ(eng::Evaluate(ease, -0.5f), 0.0f) << name;
    EXPECT_EQ(eng::Evaluate(ease, 1.5f), 1.0f) << name;
  }
}

TEST(Easing, NamesCoverEveryCurveOnce) {
  std::set<int> seen;
  std::set<std::string> names;
  for (const auto& [ease, name] : eng::EaseNames()) {
    seen.insert(static_cast<int>(ease));
    names.insert(name);
  }
  // Works because the values run from 0 without gaps and InOutBounce is last. An ease added after
  // it needs this line changed.
  EXPECT_EQ(seen.size(), static_cast<size_t>(Ease::InOutBounce) + 1);
  // Sets drop duplicates, so two curves sharing a name would make this set smaller.
  EXPECT_EQ(names.size(), seen.size());
  EXPECT_TRUE(names.count("OutQuad"));
}

TEST(Easing, DefaultIsOutQuad) { EXPECT_EQ(eng::kDefaultEase, Ease::OutQuad); }

TEST(Easing, KnownValues) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const float kHalfSqrt2 = std::sqrt(0.5f);
  // Points that can be worked out by hand. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, InOutQuad at
  // 0.25 is 2 * 0.0625 = 0.125, and InExpo at 0.5 is 2 to the power -5 = 0.03125. OutBounce first
  // touches 1 at 1 / 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::InSine, 0.5f, 1 - kHalfSqrt2},
      {Ease::OutSine, 0.5f, kHalfSqrt2},   {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)}, {Ease::OutBounce, 1 / 2.75f, 1.0f},
      {Ease::InOutBack, 0.5f, 0.5f},       {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(eng::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(Easing, BackAndElasticOvershoot) {
  // Both start at the opposite end of the normal range, so the samples must push them past 0 and
  // 1.
  float lowest = 1, highest = 0;
  for (int i = 1; i < 100; ++i) {
    float t = i / 100.0f;
    lowest = std::min(lowest, eng::Evaluate(Ease::InBack, t));
    highest = std::max(highest, eng::Evaluate(Ease::OutBack, t));
    highest = std::max(highest, eng::Evaluate(Ease::OutElastic, t));
  }
  EXPECT_LT(lowest, -0.05f);
  EXPECT_GT(highest, 1.05f);
}

TEST(Easing, PunchSwingsAndDiesOut) {
  // Ten swings to alternate sides: nine crossings of rest inside (0, 1).
  int crossings = 0;
  float previous = 0, highest = 0, lowest = 0;
  for (int i = 1; i < 4000; ++i) {
    float v = eng::easing::Punch(i / 4000.0f, 10, 1.0f);
    // A crossing is a change of sign between neighbouring samples. The first sample is skipped
    // because the starting 0 has no side.
    if (i > 1 && (v > 0) != (previous > 0)) ++crossings;
    highest = std::max(highest, v);
    lowest = std::min(lowest, v);
    previous = v;
  }
  EXPECT_EQ(crossings, 9);
  EXPECT_GT(highest, 0.9f);
  EXPECT_LT(lowest, -0.8f);  // elasticity 1: the swings past rest go nearly as far
  EXPECT_EQ(eng::easing::Punch(0.0f, 10, 1.0f), 0.0f);
  EXPECT_EQ(eng::easing::Punch(1.0f, 10, 1.0f), 0.0f);
  // With elasticity 0 the motion returns to rest without swinging past it, so no sample is
  // negative.
  for (int i = 1; i < 1000; ++i) EXPECT_GE(eng::easing::Punch(i / 1000.0f, 10, 0.0f), 0.0f);
}

TEST(Curve, LinearJoinsTheKeys) {
  Curve c{{{0, 0}, {0.5f, 1}, {1, 0.5f}}, CurveInterpolation::Linear};
  // Halfway between the keys 0 and 1 gives 0.5. At 0.75, halfway from 1 down to 0.5, the result is
  // 0.75.
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 0.75f);
  // Before the first key and after the last the end values hold.
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 0.5f);
}

TEST(Curve, SmoothPassesThroughKeysWithoutOvershoot) {
  // A hump: up to a peak and down onto 1, as a lift-and-land motion uses.
  Curve c{{{0, 0}, {0.4f, 1.5f}, {1, 1}}, CurveInterpolation::Smooth};
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.4f), 1.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1.0f);
  float previous = c.Evaluate(0);
  for (int i = 1; i <= 100; ++i) {
    float t = i / 100.0f;
    float v = c.Evaluate(t);
    // The peak key is the highest value allowed; a plain spline through these keys could bulge
    // above it.
    EXPECT_LE(v, 1.5f + 1e-5f) << t;
    EXPECT_GE(v, -1e-5f) << t;
    // Rising to the peak, falling after it.
    if (t <= 0.4f) {
      EXPECT_GE(v, previous - 1e-6f) << t;
    } else {
      EXPECT_LE(v, previous + 1e-6f) << t;
    }
    previous = v;
  }
  // 0.2 is halfway to the peak at 0.4, where a straight line would give 1.5 / 2 = 0.75.
  EXPECT_NE(c.Evaluate(0.2f), 0.75f);  // curved, not the straight line
}

TEST(Curve, EmptyIsTheIdentityAndOddKeysDoNotBreakIt) {
  // Without keys the input comes back unchanged, and a single key gives its value everywhere.
  EXPECT_FLOAT_EQ(Curve{}.Evaluate(0.3f), 0.3f);
  Curve single{{{0.5f, 2}}, CurveInterpolation::Smooth};
  EXPECT_FLOAT_EQ(single.Evaluate(0.1f), 2.0f);
  EXPECT_FLOAT_EQ(single.Evaluate(0.9f), 2.0f);
  // Two keys at 0.5 form a segment of zero width, where a division by the width would not be
  // finite. Past it both keys are 3, so the curve is flat.
  Curve repeated{{{0, 0}, {0.5f, 1}, {0.5f, 3}, {1, 3}}, CurveInterpolation::Smooth};
  EXPECT_TRUE(std::isfinite(repeated.Evaluate(0.5f)));
  EXPECT_FLOAT_EQ(repeated.Evaluate(0.75f), 3.0f);
}

}  // namespace

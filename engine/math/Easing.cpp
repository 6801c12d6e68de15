// The easing formulas, their names, and the keyframed curve.
#include "engine/math/Easing.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Eased progress comes from closed formulas that Evaluate picks from a table by the value of Ease,
// after settling the ends itself. Most families follow one pattern: Out is In mirrored, 1 - In(1 -
// t), and InOut squeezes In into the first half and Out into the second, meeting at 0.5. Curve is
// separate from these formulas: it finds the two keys around a time and interpolates between them,
// taking its slopes from SmoothSlope.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;           // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;     // period 0.3 of the elastic curves
// With the factor 20 used in InOutElastic, one period lasts 4.5 / 20 = 0.225 of t.
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float InPow(float t, int n) { return Pow(t, n); }
// InPow mirrored: for n = 2 and t = 0.5 it gives 0.75 where InPow gives 0.25.
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
float InOutPow(float t, int n) {
  // For n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both branches reach 0.5 in the
  // middle.
  return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(-2 * t + 2, n) / 2;
}
}  // namespace

namespace easing {

float Linear(float t) { return t; }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }
float InQuad(float t) { return InPow(t, 2); }
float OutQuad(float t) { return OutPow(t, 2); }
float InOutQuad(float t) { return InOutPow(t, 2); }
float InCubic(float t) { return InPow(t, 3); }
float OutCubic(float t) { return OutPow(t, 3); }
float InOutCubic(float t) { return InOutPow(t, 3); }
float InQuart(float t) { return InPow(t, 4); }
float OutQuart(float t) { return OutPow(t, 4); }
float InOutQuart(float t) { return InOutPow(t, 4); }
float InQuint(float t) { return InPow(t, 5); }
float OutQuint(float t) { return OutPow(t, 5); }
float InOutQuint(float t) { return InOutPow(t, 5); }

// The formula alone would give 2^-10, about 0.001, at t = 0, so the start is returned as an exact
// 0.
float InExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
float InOutExpo(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

// The max keeps the root real when t lies slightly outside [0, 1]; a negative argument would give
// NaN.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1))); }
float InOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                  : (std::sqrt(std::max(0.0f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
}

// The squared term wins at first and pulls the curve below 0: t = 0.5 gives about -0.088.
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float OutBack(float t) {
  float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
  if (t < 0.5f) return (2 * t) * (2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2;
  float u = 2 * t - 2;
  return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

float InElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // A sine whose swing grows as 2^(10t - 10). The shift 10.75 makes the sine -1 at t = 1, so the
  // formula runs into 1 without a jump at the guard above.
  return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
}
float OutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
}
float InOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  float s = std::sin((20 * t - 11.125f) * kElasticInOut);
  // At t = 0.5 the sine is -1 and the power is 1, so both branches give 0.5 and join.
  return t < 0.5f ? -(std::exp2(20 * t - 10) * s) / 2 : (std::exp2(-20 * t + 10) * s) / 2 + 1;
}

float OutBounce(float t) {
  // Four parabolas with the same steepness. As n equals d * d, the first arc reaches 1 exactly at
  // t = 1 / d, about 0.364.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Moves t to the middle of the arc, its lowest point. This arc dips to 0.75 and is back at 1
    // on both edges, since n * (0.5 / d)^2 = 0.25; the later arcs dip to 0.9375 and 0.984375.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) {
  return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

float Punch(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  // Each swing is half a sine period. With vibrato 2 and elasticity 0.5, t = 0.75 gives a sine of
  // -1, scaled to -0.5 and then by the remaining 0.25 to -0.125.
  float swing = std::sin(kPi * static_cast<float>(vibrato) * t);
  if (swing < 0) swing *= elasticity;
  return swing * (1 - t);
}

}  // namespace easing

namespace {
using EaseFunction = float (*)(float);

// Indexed by the value of Ease, in the order of its declaration.
constexpr EaseFunction kFunctions[] = {
    easing::Linear,
    easing::InSine,    easing::OutSine,    easing::InOutSine,
    easing::InQuad,    easing::OutQuad,    easing::InOutQuad,
    easing::InCubic,   easing::OutCubic,   easing::InOutCubic,
    easing::InQuart,   easing::OutQuart,   easing::InOutQuart,
    easing::InQuint,   easing::OutQuint,   easing::InOutQuint,
    easing::InExpo,    easing::OutExpo,    easing::InOutExpo,
    easing::InCirc,    easing::OutCirc,    easing::InOutCirc,
    easing::InBack,    easing::OutBack,    easing::InOutBack,
    easing::InElastic, easing::OutElastic, easing::InOutElastic,
    easing::InBounce,  easing::OutBounce,  easing::InOutBounce,
};
constexpr int kEaseCount = static_cast<int>(sizeof(kFunctions) / sizeof(kFunctions[0]));
// Catches a missing or extra entry, but not two entries in the wrong order.
static_assert(kEaseCount == static_cast<int>(Ease::InOutBounce) + 1, "one function per Ease");
}  // namespace

// The first test is written as a negation so that NaN also gives 0. A value outside the
// enumeration falls back to linear progress.
float Evaluate(Ease ease, float t) {
  // The ends are exact, so a finished tween lands exactly on its end value.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  int index = static_cast<int>(ease);
  return index >= 0 && index < kEaseCount ? kFunctions[index](t) : t;
}

const std::vector<std::pair<Ease, std::string>>& EaseNames() {
  // Built on the first call and kept, so the returned reference stays valid. Each name is paired
  // with its value, so the order is free, but no check reports a missing entry.
  static const std::vector<std::pair<Ease, std::string>> names = {
      {Ease::Linear, "Linear"},
      {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
      {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
      {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
      {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
      {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},     {Ease::InOutQuint, "InOutQuint"},
      {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
      {Ease::InCirc, "InCirc"},       {Ease::OutCirc, "OutCirc"},       {Ease::InOutCirc, "InOutCirc"},
      {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},       {Ease::InOutBack, "InOutBack"},
      {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
      {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
  };
  return names;
}

namespace {
// The slope of a smooth curve at key k: the weighted harmonic mean of the slopes on either side
// (Fritsch and Butland), zero where the curve turns, one-sided at the ends. Keeps each piece
// monotone between its keys.
float SmoothSlope(const std::vector<CurveKey>& keys, size_t k) {
  // Keys that share a time count as flat, which avoids a division by zero.
  auto slope = [&](size_t i) {
    float dt = keys[i + 1].time - keys[i].time;
    return dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
  };
  // slope(0) reads two keys; the caller gets here only from a piece between two keys.
  if (k == 0) return slope(0);
  if (k + 1 == keys.size()) return slope(k - 1);
  float before = slope(k - 1), after = slope(k);
  if (before * after <= 0) return 0;
  float h0 = keys[k].time - keys[k - 1].time, h1 = keys[k + 1].time - keys[k].time;
  // With keys one unit apart and slopes 1 and 3 this gives 6 / 4 = 1.5, below the plain mean of 2.
  // The slope of the shorter side weighs more.
  return 3 * (h0 + h1) / ((2 * h1 + h0) / before + (h1 + 2 * h0) / after);
}
}  // namespace

float Curve::Evaluate(float time) const {
  if (keys.empty()) return time;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const CurveKey& a = keys[i];
    const CurveKey& b = keys[i + 1];
    // Takes the first piece that ends at or after `time`. Where two keys share a time, that exact
    // time gives the earlier key's value, and later times start from the other key, which makes a
    // step.
    if (time > b.time) continue;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (time - a.time) / span;
    if (interpolation == CurveInterpolation::Linear) return a.value + (b.value - a.value) * u;
    // Cubic Hermite between the two keys.
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // The slopes are per unit of time while u runs from 0 to 1, hence the factor span. At u = 0
    // only h00 is 1 and at u = 1 only h01, so the curve meets both keys.
    return h00 * a.value + h10 * span * SmoothSlope(keys, i) + h01 * b.value +
           h11 * span * SmoothSlope(keys, i + 1);
  }
  // Reached past the last key, also when there is just one.
  return keys.back().value;
}

}  // namespace eng

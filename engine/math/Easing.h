// Easing curves: plain functions of t in [0, 1] that return the eased progress (0 at the start,
// 1 at the end; back and elastic curves overshoot in between), the `Ease` names that scene data
// uses for them, the punch shape, and `Curve`, a keyframed curve authored in data.
// Depends on nothing but <cmath>.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Moves, rotations and fades that name no easing use this one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace easing {
float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);

// A swing around rest that dies out linearly: `vibrato` swings over [0, 1], to alternate sides
// (the first to the positive side), those to the negative side scaled by `elasticity` (1: as
// far as the positive ones, 0: never past rest). Exactly 0 at t = 0 and t = 1.
float Punch(float t, int vibrato, float elasticity);
}  // namespace easing

// The eased progress of `t` (clamped to [0, 1]) along the named curve.
float Evaluate(Ease ease, float t);

// Every curve with its name as scene data writes it ("OutQuad", ...).
const std::vector<std::pair<Ease, std::string>>& EaseNames();

enum class CurveInterpolation { Linear, Smooth };

struct CurveKey {
  float time = 0;
  float value = 0;
};

// A curve through key points given in increasing time. Linear joins the keys with straight
// lines; Smooth passes through every key with a monotone cubic, so it never overshoots between
// two keys and a key higher or lower than both neighbours is the curve's peak or dip there.
// Before the first key and after the last the curve holds their values; a curve without keys
// is the straight line value = time.
struct Curve {
  std::vector<CurveKey> keys;
  CurveInterpolation interpolation = CurveInterpolation::Smooth;

  float Evaluate(float time) const;
};

}  // namespace eng

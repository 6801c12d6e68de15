// Scene data names for the tween library's component, enumerations and curve records.
#include "engine/tween/TweenTypes.h"

#include "engine/math/Easing.h"
#include "engine/tween/TweenAnimation.h"

namespace eng {

// Gives the tween component, its enumerations and the curve records the names by which scene data
// reaches them. Each enumerator is paired with a string and each field or method with a member
// pointer, so a C++ member can be renamed freely, while changing a string breaks data that uses
// the old one. The enumerations and records are registered ahead of the component.
void RegisterTweenTypes(data::ComponentRegistry& registry) {
  using tween::LoopType;
  using tween::TweenAnimation;
  using tween::TweenKind;
  // The pairs come from the easing code's own function, so there is no second list here to keep in
  // step.
  registry.Enum<Ease>(EaseNames());
  registry.Enum<LoopType>({{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"},
                           {LoopType::Incremental, "Incremental"}});
  // A new enumerator needs its own pair here before scene data can name it.
  registry.Enum<TweenKind>({{TweenKind::Move, "Move"},
                            {TweenKind::LocalMove, "LocalMove"},
                            {TweenKind::Rotate, "Rotate"},
                            {TweenKind::LocalRotate, "LocalRotate"},
                            {TweenKind::Scale, "Scale"},
                            {TweenKind::PunchScale, "PunchScale"}});
  registry.Enum<CurveInterpolation>(
      {{CurveInterpolation::Linear, "Linear"}, {CurveInterpolation::Smooth, "Smooth"}});
  // A key is registered ahead of Curve, whose keys field is made of them.
  registry.Record<CurveKey>("CurveKey").Field("time", &CurveKey::time).Field("value", &CurveKey::value);
  registry.Record<Curve>("Curve").Field("keys", &Curve::keys).Field("interpolation", &Curve::interpolation);
  registry.Register<TweenAnimation>("TweenAnimation")
      .Field("kind", &TweenAnimation::kind)
      .Field("target", &TweenAnimation::target)
      .Field("endValue", &TweenAnimation::endValue)
      .Field("duration", &TweenAnimation::duration)
      .Field("delay", &TweenAnimation::delay)
      .Field("ease", &TweenAnimation::ease)
      .Field("loops", &TweenAnimation::loops)
      .Field("loopType", &TweenAnimation::loopType)
      .Field("relative", &TweenAnimation::relative)
      .Field("isFrom", &TweenAnimation::isFrom)
      .Field("autoPlay", &TweenAnimation::autoPlay)
      .Field("realTime", &TweenAnimation::realTime)
      .Field("vibrato", &TweenAnimation::vibrato)
      .Field("elasticity", &TweenAnimation::elasticity)
      .Field("onComplete", &TweenAnimation::onComplete)
      .Method("Play", &TweenAnimation::Play)
      .Method("Pause", &TweenAnimation::Pause)
      .Method("Restart", &TweenAnimation::Restart)
      .Method("Rewind", &TweenAnimation::Rewind)
      .Method("Complete", &TweenAnimation::Complete)
      .Method("Kill", &TweenAnimation::Kill);
}

}  // namespace eng

// The pooled record of one tween or sequence: its settings, where its playback stands, what it
// is bound to, its driver and its callbacks. Internal to the tween library.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/Object.h"
#include "engine/math/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDrivers.h"

namespace eng::tween::detail {

inline constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

// Fields used every frame come first, so advancing a tween touches few cache lines.
struct TweenSlot {
  uint32_t generation = 1;  // changes each time the slot is freed, so old handles go inert
  bool alive = false;       // false once killed; the slot is freed when the current pass ends
  uint32_t parent = kNoParent;  // the sequence that plays this tween

  // Settings.
  float duration = 0;  // one pass of a tween; a sequence's pass is its timeline
  float delay = 0;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool customEase = false;  // `curve` instead of `ease`
  bool realTime = false;
  bool autoKill = true;
  bool relative = false;
  FromMode from = FromMode::None;

  // Playback.
  bool paused = false;
  bool started = false;  // OnStart ran and the start value was read
  bool completed = false;
  int64_t sinceFrame = 0;  // the frame it was made in; it first advances in the next one
  double position = 0;     // seconds since play began, the delay included

  // Bindings: the tween ends silently when one of these objects is destroyed.
  bool hasTarget = false;
  bool hasLink = false;
  Ref<Object> target;
  Ref<Object> link;

  Driver driver;
  std::function<void()> onUpdate;

  // Used now and then.
  std::function<void()> onStart, onComplete, onKill;
  Curve curve;

  float Eased(float t) const { return customEase ? curve.Evaluate(t) : Evaluate(ease, t); }
  SequenceTimeline* timeline() { return std::get_if<SequenceTimeline>(&driver); }
  const SequenceTimeline* timeline() const { return std::get_if<SequenceTimeline>(&driver); }
  double PassLength() const { return timeline() ? timeline()->duration : duration; }
  double TotalLength() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + PassLength() * loops;
  }
};

}  // namespace eng::tween::detail

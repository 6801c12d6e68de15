// Building the described tween and passing the controls on to it.
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace eng::tween {

namespace {
template <class V>
TweenOf<V> FromIfAsked(const TweenOf<V>& tween, bool relative, bool isFrom) {
  // The relative flag goes in before From, because the manager reads it at once when it swaps the
  // ends. With the target at 5 and an end value of 2, a relative from-tween runs from 7 to 5, an
  // absolute one from 2 to 5.
  tween.SetRelative(relative);
  if (isFrom) tween.From();
  return tween;
}
}  // namespace

void TweenAnimation::Start() {
  if (tween_.IsActive()) return;  // code played it already
  tween_ = Build();
  // Build has already put a from-tween on its start value, so a paused one holds the target there.
  if (!autoPlay) tween_.Pause();
}

void TweenAnimation::OnDestroy() { tween_.Kill(); }

// Play and Restart build a missing tween through Ensure; the other controls act on the handle as
// it is.
void TweenAnimation::Play() { Ensure().Play(); }
void TweenAnimation::Pause() { tween_.Pause(); }
void TweenAnimation::Restart() { Ensure().Restart(); }
void TweenAnimation::Rewind() { tween_.Rewind(); }
void TweenAnimation::Complete() { tween_.Complete(); }
void TweenAnimation::Kill() { tween_.Kill(); }

const Tween& TweenAnimation::Ensure() {
  if (!tween_.IsActive()) tween_ = Build();
  return tween_;
}

Tween TweenAnimation::Build() {
  Transform& t = target ? target->transform() : transform();
  Tween made;
  switch (kind) {
    case TweenKind::Move: made = FromIfAsked(Move(t, endValue, duration), relative, isFrom); break;
    case TweenKind::LocalMove: made = FromIfAsked(LocalMove(t, endValue, duration), relative, isFrom); break;
    case TweenKind::Rotate:
      made = FromIfAsked(Rotate(t, Quat::Euler(endValue), duration), relative, isFrom);
      break;
    case TweenKind::LocalRotate:
      made = FromIfAsked(LocalRotate(t, Quat::Euler(endValue), duration), relative, isFrom);
      break;
    case TweenKind::Scale: made = FromIfAsked(Scale(t, endValue, duration), relative, isFrom); break;
    case TweenKind::PunchScale: made = PunchScale(t, endValue, duration, vibrato, elasticity); break;
  }
  if (kind != TweenKind::PunchScale) made.SetEase(ease);
  // With auto-kill on, the tween would end on completion and Rewind would have nothing to act on.
  // The link ends it once this component is gone, which matters because the callback captures
  // this.
  made.SetDelay(delay)
      .SetLoops(loops, loopType)
      .SetUpdate(realTime)
      .SetAutoKill(false)
      .SetLink(this)
      .OnComplete([this] { onComplete.Invoke(); });
  return made;
}

}  // namespace eng::tween

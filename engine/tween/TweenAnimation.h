// A tween described in scene data and played when code (or a scene event) asks for it, such as
// a roller shutter's opening. The tween is made on the first frame, paused unless `autoPlay`,
// and stays until the component goes, so it can be played, rewound and restarted any number of
// times. A from-animation puts its target on the start value on that first frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Easing.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"

namespace eng::tween {

enum class TweenKind { Move, LocalMove, Rotate, LocalRotate, Scale, PunchScale };

class TweenAnimation : public Component {
 public:
  TweenKind kind = TweenKind::Move;
  Ref<GameObject> target;  // the object animated; empty: this one
  // The end position, the end rotation as Euler degrees, the end scale, or the punch amount.
  Vec3 endValue;
  float duration = 1;
  float delay = 0;
  Ease ease = kDefaultEase;  // punches always swing linearly in time
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  bool isFrom = false;
  bool autoPlay = false;
  bool realTime = false;  // ignores the time scale
  int vibrato = 10;       // punch only
  float elasticity = 1;   // punch only
  Event<> onComplete;

  // Plays from where it stands (a completed animation stays complete; Restart plays it again).
  void Play();
  void Pause();
  void Restart();
  void Rewind();
  void Complete();
  void Kill();
  const Tween& tween() const { return tween_; }

  void Start() override;
  void OnDestroy() override;

 private:
  // The tween, made again if it was killed.
  const Tween& Ensure();
  Tween Build();

  Tween tween_;
};

}  // namespace eng::tween

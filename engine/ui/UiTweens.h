// Tweens of UI values: the opacity of a group and the fill amount of an image. Each is bound to
// its component and ends silently when that is destroyed; the settings of Tween.h apply.
//
//   tween::Fade(*screenFader, 1.0f, 0.5f).From(0.0f);
//   tween::FillAmount(*loadingFiller, 1.0f, loadingFillTime).From(0.0f).OnComplete(...);
#pragma once

#include "engine/tween/Tween.h"

namespace eng {
class CanvasGroup;
class Image;
}  // namespace eng

namespace eng::tween {

TweenOf<float> Fade(CanvasGroup& group, float to, float duration);
TweenOf<float> FillAmount(Image& image, float to, float duration);

}  // namespace eng::tween

// UI tweens through the tween library's getter and setter tweens.
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace eng::tween {

TweenOf<float> Fade(CanvasGroup& group, float to, float duration) {
  CanvasGroup* g = &group;
  return To(g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, duration);
}

TweenOf<float> FillAmount(Image& image, float to, float duration) {
  Image* i = &image;
  return To(i, [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, to, duration);
}

}  // namespace eng::tween

// Opacity groups: combining their switches down the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// Combines the opacity groups around an object by walking up its parents and folding each enabled
// group into one State. A disabled group changes nothing; nested alphas of 0.5 and 0.5 give 0.25.
CanvasGroup::State CanvasGroup::State::Within(const CanvasGroup& group) const {
  if (!group.enabled()) return *this;
  return {alpha * group.alpha, interactable && group.interactable, blocksRaycasts && group.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::EffectiveFor(const GameObject& object) {
  State state;
  const GameObject* top = nullptr;
  // The outermost canvas is found first because a nested one must not end the second walk. With no
  // canvas, that walk runs to the top of the hierarchy.
  for (const GameObject* g = &object; g; g = g->parent())
    if (g->GetComponent<Canvas>()) top = g;
  for (const GameObject* g = &object; g; g = g->parent()) {
    if (auto* group = g->GetComponent<CanvasGroup>()) state = state.Within(*group);
    if (g == top) break;
  }
  return state;
}

void CanvasGroup::Awake() { RectTransform::Of(*gameObject()).group_ = this; }

}  // namespace eng

// An opacity group: the alpha, interactable and blocksRaycasts switches of an element and
// everything beneath it. Effective values combine down the hierarchy: alphas multiply, and
// interactable and blocking hold only where every enclosing group allows them.
//
// A blocking group is hit-testable over its own rectangle, whatever its alpha and whether or
// not anything inside it would take a press: a full-screen cover swallows every touch while
// it blocks. A group that does not block lets presses through to what lies beneath, its
// children included.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    State Within(const CanvasGroup& group) const;
  };
  // The combined state of every enabled group from `object` up to its root canvas.
  static State EffectiveFor(const GameObject& object);

  void Awake() override;
};

}  // namespace eng

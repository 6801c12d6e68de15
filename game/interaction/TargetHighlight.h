// Shows the player what the interaction button will use: while the button offers an
// interactable, that thing's shapes are tinted toward `tint` by `amount`, and they get their own
// colours back as soon as the button offers something else or nothing. The shapes are those of
// the interactable's object and below it or, for an invisible interaction volume (the counter's
// till), of the nearest object above it that has any.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/ShapeRenderer.h"
#include "game/interaction/GenericInteract.h"

namespace game {

class TargetHighlight : public eng::Component {
 public:
  eng::Color tint{1.0f, 0.85f, 0.2f, 1};
  float amount = 0.45f;

  // The interactable whose shapes are tinted now, or null.
  const GenericInteract* highlighted() const { return target_.get(); }

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Highlight(GenericInteract* target);
  void Restore();

  struct Tinted {
    eng::Ref<eng::ShapeRenderer> shape;
    eng::Color own;
  };
  eng::Ref<GenericInteract> target_;
  std::vector<Tinted> tinted_;
};

}  // namespace game

// Tinting the interactable the interaction button offers.
#include "game/interaction/TargetHighlight.h"

#include "game/interaction/ActionRecieverInteract.h"

namespace game {

namespace {

// The interactable's shapes, or those of the nearest object above it that has any.
std::vector<eng::ShapeRenderer*> ShapesOf(const eng::GameObject& object) {
  for (const eng::GameObject* g = &object; g; g = g->parent()) {
    auto shapes = g->GetComponentsInChildren<eng::ShapeRenderer>();
    if (!shapes.empty()) return shapes;
  }
  return {};
}

}  // namespace

void TargetHighlight::LateUpdate() {
  const ActionRecieverInteract* button = ActionRecieverInteract::Instance();
  GenericInteract* offered = nullptr;
  if (button && button->interectBtn && button->interectBtn->gameObject()->activeInHierarchy())
    offered = button->currentlyInteractedWith.get();
  if (offered != target_.get()) Highlight(offered);
}

void TargetHighlight::OnDisable() { Highlight(nullptr); }

void TargetHighlight::Highlight(GenericInteract* target) {
  Restore();
  target_ = target;
  if (!target) return;
  for (eng::ShapeRenderer* shape : ShapesOf(*target->gameObject())) {
    tinted_.push_back({shape, shape->color});
    shape->color = eng::Color::Lerp(shape->color, {tint.r, tint.g, tint.b, shape->color.a}, amount);
  }
}

void TargetHighlight::Restore() {
  for (const Tinted& t : tinted_)
    if (t.shape) t.shape->color = t.own;
  tinted_.clear();
}

}  // namespace game

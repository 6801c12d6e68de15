// Interactables: scene objects with a collider that the player uses through the shared
// interaction button. Using one raises its action event; level scripts and managers add their
// callbacks to it and switch interactables on and off as the story needs. A disabled component
// is neither targeted nor used.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class GenericInteract : public eng::Component {
 public:
  // Listeners from scene data run first, then those added through SetOnActionPerfom.
  eng::Event<> OnActionPerform;

  // Does nothing while the component is disabled.
  virtual void PerformAction();
  // Adds a callback; nothing ever removes one, so adding the same one twice runs it twice.
  void SetOnActionPerfom(std::function<void()> callback);
  // The whole object: visible and targetable, or neither.
  void SetActive(bool v);
  // Only the object's own collider: a disabled one leaves the object visible but untargetable.
  void EnableForInteraction(bool v);
};

// Its own type only so that scenes can tell animated interactables apart; it acts like the base.
class Interact_Animatable : public GenericInteract {};

}  // namespace game

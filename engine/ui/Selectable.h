// The base of controls that react to presses (buttons, toggles): the interactable switch, the
// pressed state and the tint the renderer applies to the control's target graphic.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Graphic;

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Its own switch and every enclosing opacity group's.
  bool IsInteractable() const;
  // Held down by a pointer that pressed it while it was interactable.
  bool pressed() const { return pressed_ && IsInteractable(); }
  // The colour multiplier for `targetGraphic` in the current state.
  Color tint() const;

  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace eng

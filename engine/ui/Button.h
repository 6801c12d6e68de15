// A button: a click (press and release over it) while interactable raises `onClick`.
// Listeners from scene data are persistent; `onClick.RemoveAllListeners()` removes only the
// ones added by code.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable {
 public:
  Event<> onClick;

  void OnPointerClick(const PointerEventData&) override;
  // A click from a key or a game controller: like a tap, only while the button is shown and
  // interactable.
  void Press();
};

}  // namespace eng

// A toggle: a click while interactable flips `isOn` and raises `onValueChanged` with the new
// value. Its `graphic` (the check mark) is enabled exactly while it is on.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Graphic;

class Toggle : public Selectable {
 public:
  // Writing the field directly (as scene data does) notifies no one; SetIsOn does.
  bool isOn = false;
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnPointerClick(const PointerEventData&) override;

 private:
  void ShowGraphic();
};

}  // namespace eng

// Toggles: value changes and the check mark.
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace eng {

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  // Raised after `isOn` and the graphic are updated, so listeners see the new state.
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowGraphic();
}

// Brings the graphic in line with an `isOn` that was written directly.
void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn);
}

}  // namespace eng

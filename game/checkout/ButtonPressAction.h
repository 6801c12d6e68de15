// The wait for one press of a checkout button that the caller has already shown: a click runs
// `callback` inside the click (so hiding the button and starting the next effect happen at once)
// and the wait ends in the next frame. Only the wait's own listener is added and removed, so
// listeners the button already has (its click sound) stay; the listener also goes when the
// wait is ended early with its owner.
#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace game {

eng::Routine ButtonPressAction(eng::Ref<eng::Button> button, std::function<void()> callback);

// The endless 1 -> 1.25 scale pulse of a button that waits for its press, bound to the button's
// object. A pulse still running in `pulse` is killed first, and the scale put back, so pulses
// never pile up on one button.
void StartButtonPulse(eng::Button& button, eng::tween::Tween& pulse);

}  // namespace game

// The typewriter the speech bubbles, the instruction panel and the phone call share: text
// appears one character per rendered frame, whatever the frame rate.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// Appends `text` to `label` one character (a whole UTF-8 sequence) at a time, waiting for the
// end of the frame after each one, the last included. Ends early if the label goes.
eng::Routine TypeCharacters(eng::Ref<eng::Text> label, std::string text);

}  // namespace game

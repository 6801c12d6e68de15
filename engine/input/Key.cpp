// Display names of the keys, in the order of the enumeration.
#include "engine/input/Key.h"

#include <array>

namespace eng {

namespace {

// Turns a key's numeric value into text by indexing one table, so a key added to the enumeration
// needs its name at the same position here.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Up", "Down", "Left", "Right",
    "Space", "Enter", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

}  // namespace

std::string_view KeyName(Key key) {
  // The index is checked on both sides because a Key can be cast from any integer; values out of
  // range read as "None".
  int index = static_cast<int>(key);
  return index >= 0 && index < kKeyCount ? kNames[static_cast<size_t>(index)] : kNames[0];
}

}  // namespace eng

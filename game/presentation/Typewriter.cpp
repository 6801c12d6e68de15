// Typing text out one UTF-8 character per rendered frame.
#include "game/presentation/Typewriter.h"

#include <cstddef>

namespace game {

namespace {

// Bytes of the UTF-8 sequence that starts at `at`; a stray byte counts as one character.
size_t CharacterLength(const std::string& text, size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return at + length <= text.size() ? length : text.size() - at;
}

}  // namespace

eng::Routine TypeCharacters(eng::Ref<eng::Text> label, std::string text) {
  for (size_t at = 0; at < text.size();) {
    if (!label) co_return;
    size_t length = CharacterLength(text, at);
    label->text.append(text, at, length);
    at += length;
    co_await eng::WaitForEndOfFrame{};
  }
}

}  // namespace game

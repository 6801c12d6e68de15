// The UI's fonts: DejaVu Sans and DejaVu Sans Bold from Debian's fonts-dejavu-core, found at run
// time and baked into the UI atlas (UiAtlas) with stb_truetype. The font set is also the text
// metrics the UI lays text out with (UiSystem::SetTextMetrics), so drawing, layout and link
// hit-testing measure the same advances.
//
// A Text's `font` picks the face: a name containing "Bold" is DejaVu Sans Bold, anything else
// (the empty default too) DejaVu Sans. A character that was not baked (outside Latin-1 and a few
// marks such as dashes, quotes, the euro and the ellipsis) shows, and measures, as '?'.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/TextLayout.h"

namespace eng {

struct FontFiles {
  std::filesystem::path regular, bold;
};

// Looks in the usual font folders; false with `error` saying what is missing and which Debian
// package provides it.
bool FindDejaVuFonts(FontFiles& out, std::string& error);

// A glyph in the atlas. Offsets and advance are in em units (times the font size gives canvas
// units) from the pen on the baseline, y up; u and v are atlas pixels, v down.
struct BakedGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float advance = 0;
};

class FontFace {
 public:
  // In em units; descent is negative.
  float ascent = 0.8f, descent = -0.2f, lineGap = 0;

  const BakedGlyph& Glyph(char32_t c) const;
  void Set(char32_t c, const BakedGlyph& glyph);

 private:
  std::array<BakedGlyph, 256> latin_{};
  std::array<bool, 256> hasLatin_{};
  std::unordered_map<char32_t, BakedGlyph> others_;
};

class FontSet final : public TextMetrics {
 public:
  FontFace regular, bold;

  const FontFace& FaceFor(std::string_view font) const;
  float Advance(std::string_view font, char32_t character, float fontSize) const override;
  float LineHeight(std::string_view font, float fontSize) const override;
};

// The characters every face is baked with.
std::u32string BakedCharacters();

}  // namespace eng

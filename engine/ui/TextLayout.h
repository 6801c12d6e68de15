// Text layout shared by drawing and hit-testing: lines (explicit breaks, word wrap), alignment,
// and one box per character, measured through a TextMetrics model. The renderer installs the
// metrics of its real fonts (UiSystem::SetTextMetrics); until then an approximate model stands in,
// so links can be hit-tested headless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/Rect.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// A range of characters (code points, not bytes) that acts as a link.
struct TextLink {
  std::string id;
  int start = 0;
  int length = 0;
  bool Covers(int index) const { return index >= start && index < start + length; }
};

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Horizontal advance of one character, in the text's own units. An empty font name is the
  // default font.
  virtual float Advance(std::string_view font, char32_t character, float fontSize) const = 0;
  virtual float LineHeight(std::string_view font, float fontSize) const = 0;
};

// Every character half the font size wide, lines 1.2 font sizes apart.
class ApproximateTextMetrics final : public TextMetrics {
 public:
  float Advance(std::string_view, char32_t, float fontSize) const override { return 0.5f * fontSize; }
  float LineHeight(std::string_view, float fontSize) const override { return 1.2f * fontSize; }
};

struct TextStyle {
  std::string_view font;
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
};

struct GlyphBox {
  int index = 0;  // code point index in the text
  char32_t character = 0;
  Rect box;       // relative to the bottom-left corner of the text's rectangle, y up
};

struct TextLayout {
  std::vector<GlyphBox> glyphs;  // line breaks get no box
  int lineCount = 0;
  float lineHeight = 0;
};

std::u32string DecodeUtf8(std::string_view text);

// Lays `text` out in a rectangle of `size`. Wrapping breaks at the last space that fits, or
// inside a word longer than the line.
TextLayout LayoutText(std::string_view text, const TextStyle& style, Vec2 size, const TextMetrics& metrics);

}  // namespace eng

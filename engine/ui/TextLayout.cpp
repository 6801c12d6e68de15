// Text layout: UTF-8 decoding, greedy word wrap and alignment into character boxes.
#include "engine/ui/TextLayout.h"

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Half-open: `end` is one past the last character.
struct LineRange {
  int begin, end;
};

// Horizontal and vertical alignment as fractions: 0 left/bottom, 0.5 centre, 1 right/top.
Vec2 AlignmentFractions(TextAnchor a) {
  // Relies on the enum's order, three per row from the top: MiddleRight is 5, giving 5 % 3 = 2 and
  // so x = 1, and 5 / 3 = 1 and so y = 0.5.
  int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// With advances of 10 and a width of 50, "ab cdef" overflows at 'e' (50 + 10), breaks after the
// space and yields the ranges 0-3 and 3-7.
std::vector<LineRange> BreakLines(const std::u32string& text, const std::vector<float>& advances, float width,
                                  bool wrap) {
  std::vector<LineRange> lines;
  const int n = static_cast<int>(text.size());
  int start = 0, lastSpace = -1;
  float x = 0;
  for (int i = 0; i < n; ++i) {
    char32_t c = text[static_cast<size_t>(i)];
    if (c == U'\n') {
      lines.push_back({start, i});
      start = i + 1;
      x = 0;
      lastSpace = -1;
      continue;
    }
    float advance = advances[static_cast<size_t>(i)];
    // A space never forces a break, so it may hang past the edge. `i > start` keeps at least one
    // character on a line, however narrow the width.
    if (wrap && c != U' ' && i > start && x + advance > width) {
      int breakAt = lastSpace >= start ? lastSpace + 1 : i;
      lines.push_back({start, breakAt});
      start = breakAt;
      lastSpace = -1;
      x = 0;
      // The characters between the break and `i` move to the new line, so their advances are
      // counted again.
      for (int k = breakAt; k < i; ++k) x += advances[static_cast<size_t>(k)];
    }
    if (c == U' ') lastSpace = i;
    x += advance;
  }
  // Empty text, or text ending in a line break, still yields a last, empty line.
  lines.push_back({start, n});
  return lines;
}

// Trailing spaces are left out so that centred and right-aligned lines align by their visible
// ends.
float LineWidth(const std::u32string& text, const std::vector<float>& advances, LineRange line) {
  int end = line.end;
  while (end > line.begin && text[static_cast<size_t>(end - 1)] == U' ') --end;
  float width = 0;
  for (int i = line.begin; i < end; ++i) width += advances[static_cast<size_t>(i)];
  return width;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The first byte's leading bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {  // a stray or cut-off sequence
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the first byte's payload bits: for C3 A9, C3 & 1F = 3, and 3 shifted by 6
    // with 29 added gives U+00E9.
    char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = valid && (next >> 6) == 0x2;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(valid ? c : kReplacement);
    // After a bad sequence only one byte is skipped, so a valid character starting right behind it
    // is still decoded.
    i += valid ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, Vec2 size, const TextMetrics& metrics) {
  std::u32string chars = DecodeUtf8(text);
  std::vector<float> advances(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) advances[i] = metrics.Advance(style.font, chars[i], style.fontSize);

  TextLayout layout;
  layout.lineHeight = metrics.LineHeight(style.font, style.fontSize);
  std::vector<LineRange> lines = BreakLines(chars, advances, size.x, style.wrap);
  layout.lineCount = static_cast<int>(lines.size());

  Vec2 align = AlignmentFractions(style.alignment);
  float blockHeight = layout.lineHeight * static_cast<float>(lines.size());
  // The y of the first line's top edge: two lines of 20 centred in a height of 100 start at 40 +
  // 60 * 0.5 = 70. Upper-aligned text that is too tall overflows at the bottom.
  float top = blockHeight + (size.y - blockHeight) * align.y;
  for (const LineRange& line : lines) {
    float x = (size.x - LineWidth(chars, advances, line)) * align.x;
    for (int i = line.begin; i < line.end; ++i) {
      float advance = advances[static_cast<size_t>(i)];
      layout.glyphs.push_back({i, chars[static_cast<size_t>(i)], {{x, top - layout.lineHeight}, {x + advance, top}}});
      x += advance;
    }
    top -= layout.lineHeight;
  }
  return layout;
}

}  // namespace eng

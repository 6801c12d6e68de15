// A UI text label: the text, its font, size, colour, alignment and wrapping, and link ranges
// that can be hit-tested against a screen point.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Text : public Graphic {
 public:
  Text() { color = Color::Black(); }

  std::string text;
  std::string font;  // empty: the default font
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  std::vector<TextLink> links;

  TextStyle style() const { return {font, fontSize, alignment, wrap}; }
  // Laid out in the label's rectangle with the world's text metrics.
  TextLayout Layout() const;
  // The link under a screen point (pixels), or null. Screen-space canvases only.
  const TextLink* LinkAt(Vec2 screenPoint) const;
};

}  // namespace eng

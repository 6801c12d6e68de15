// A UI text label: the text, its font, size, colour, alignment and wrapping, and link ranges
// that can be hit-tested against a screen point and are drawn as links.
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
  // Links are drawn in this colour and underlined, so a player sees what can be tapped.
  Color linkColor{0.08f, 0.38f, 0.85f, 1};

  TextStyle style() const { return {font, fontSize, alignment, wrap}; }
  // Laid out in the label's rectangle with the world's text metrics.
  TextLayout Layout() const;
  // The link under a screen point (pixels), or null. Screen-space canvases only.
  const TextLink* LinkAt(Vec2 screenPoint) const;
};

}  // namespace eng

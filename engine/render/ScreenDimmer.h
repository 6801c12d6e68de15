// A see-through colour laid over the whole screen (a popup's dimming): folded into the colours of
// what lies beneath it instead of blended over every pixel. Blending is linear, so a colour c
// seen through it shows as c (1 - a) + d a whether it is dimmed before or after it is blended.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"

namespace eng {

struct ScreenDimmer {
  Color color;  // its alpha is how much it dims

  // An opaque or blended colour beneath it; its own alpha is kept.
  Color Over(Color c) const {
    const float keep = 1 - color.a;
    return {c.r * keep + color.r * color.a, c.g * keep + color.g * color.a, c.b * keep + color.b * color.a, c.a};
  }
  // A light added on top of such a colour (the sun's glow in the sky) keeps only its share.
  Color Faded(Color c) const { return {c.r * (1 - color.a), c.g * (1 - color.a), c.b * (1 - color.a), c.a}; }
  // The same on 8-bit channels (red, green, blue; alpha is left).
  void Over(uint8_t* rgb) const {
    const float keep = 1 - color.a, dim[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i)
      rgb[i] = static_cast<uint8_t>(std::lround(static_cast<float>(rgb[i]) * keep + dim[i] * 255.0f * color.a));
  }
};

}  // namespace eng

// The UI's pictures, drawn at start-up as alpha masks (white shapes that the image colour tints),
// so the repository holds no image files. The names an Image's `sprite` may use:
//   RoundedPanel (also UISprite, Background)  a rounded rectangle whose corners keep their size
//                                             however the image is stretched (sliced)
//   Circle (also Knob)  a disc        Ring     a circle outline     BubbleTail  a speech bubble's tail
//   Play  Pause  Close  Check  Arrow  Home  Restart  Settings  Star  Cash  Sound  Music   icons
//   Carton  Loaf  Can  CerealBox  Jar  Bottle  SnackBag  Jug  EggBox   goods, each with its label
//                                             band left see-through, so a tinted picture shows it
// An empty name is a plain rectangle; so is an unknown one (the renderer says so once).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct SpriteMask {
  std::vector<std::string> names;  // the first is its own name, the rest aliases
  int size = 0;                    // width and height in pixels
  int border = 0;                  // pixels kept unstretched at each edge; 0: stretched whole
  std::vector<uint8_t> alpha;      // size * size coverage values, top row first
};

// Every picture: the panels and icons, then the goods.
std::vector<SpriteMask> DrawSprites();
// The goods pictures alone.
std::vector<SpriteMask> DrawGoodsSprites();

}  // namespace eng

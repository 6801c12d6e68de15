// One alpha texture for everything the UI draws, built once at start-up: a white corner for plain
// rectangles, the sprite set (Sprites.h) in rows along the top, and below it the glyphs of both fonts
// baked at a size of kBakeSize pixels per em. Pixel rows run top to bottom. The texture is only as
// tall as its content needs (a power of two, so its mipmaps halve evenly), which saves memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/ui/Rect.h"

namespace eng {

class UiAtlas {
 public:
  static constexpr int kWidth = 2048;
  static constexpr int kMaxHeight = 1024;  // room to pack in: twice what the glyphs take
  static constexpr float kBakeSize = 48;

  struct Sprite {
    Rect pixels;       // in the atlas, y down
    float border = 0;  // pixels kept unstretched at each edge
    bool solidMiddle = false;  // every pixel inside the border wholly opaque (a panel's body)
  };

  // Draws the sprites and, with `fonts`, bakes the fonts; false with `error` when a font file
  // cannot be read or does not fit.
  bool Build(const FontFiles* fonts, std::string& error);

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Rows of the texture, known once it is built.
  int height() const { return height_; }
  // Once the pixels are in a texture, the memory can go; sprites and fonts stay.
  void DropPixels() { std::vector<uint8_t>().swap(pixels_); }
  // The sprite of that name or alias, or null.
  const Sprite* FindSprite(std::string_view name) const;
  // The centre of the fully covered corner, in atlas pixels.
  Vec2 whitePixel() const { return {1, 1}; }
  // Null until fonts were baked.
  const std::shared_ptr<const FontSet>& fonts() const { return fonts_; }

 private:
  int PlaceSprites();
  // Sets `bottom` to the row below the lowest glyph.
  bool BakeFonts(const FontFiles& files, int top, int& bottom, std::string& error);
  // Keeps the rows down to `bottom`, rounded up to a power of two.
  void Crop(int bottom);

  std::vector<uint8_t> pixels_;
  int height_ = kMaxHeight;
  std::unordered_map<std::string, Sprite> sprites_;
  std::shared_ptr<const FontSet> fonts_;
};

// The atlas with the DejaVu fonts found on this system; null with `error` when they are missing
// or do not read. Touches no OpenGL, so it may be made on another thread.
std::unique_ptr<UiAtlas> MakeUiAtlas(std::string& error);

}  // namespace eng

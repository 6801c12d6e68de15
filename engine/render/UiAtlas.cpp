// Building the UI atlas: sprites on shelves along the top, glyphs packed below by stb_truetype.
#include "engine/render/UiAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/core/RegularFile.h"
#include "engine/render/Sprites.h"

namespace eng {

namespace {

// Lays out one single-channel image that holds a white block, the sprites and the glyphs, and
// records where each of them landed. MakeUiAtlas finds the font files and calls Build, which
// clears the old state, places the sprites, and passes the first free row to BakeFonts. That order
// matters, since the glyph packer takes the whole area below that row. Failures come back as false
// or null with the reason in `error`.
constexpr int kWhiteSize = 4;
constexpr int kGap = 2;
constexpr int kGlyphPadding = 4;  // keeps neighbours apart in the smaller mipmap levels

// `info` points into `bytes`, so the bytes must stay alive and unchanged for as long as `info` is
// used.
struct LoadedFont {
  std::string bytes;
  stbtt_fontinfo info{};
};

bool Load(const std::filesystem::path& file, LoadedFont& out, std::string& error) {
  constexpr size_t kMaxFontBytes = size_t{32} << 20;
  if (!ReadRegularFile(file, out.bytes, kMaxFontBytes).ok || out.bytes.empty()) {
    error = "cannot read font file " + file.string();
    return false;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(out.bytes.data());
  // A single font starts at offset 0. A font collection gives another offset and unrecognised data
  // gives -1, so both are refused here.
  if (stbtt_GetFontOffsetForIndex(bytes, 0) != 0 || !stbtt_InitFont(&out.info, bytes, 0)) {
    error = "font file " + file.string() + " is not a TrueType font";
    return false;
  }
  return true;
}

// The characters the font has a glyph for.
std::vector<int> Available(const stbtt_fontinfo& info) {
  std::vector<int> out;
  for (char32_t c : BakedCharacters())
    if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) out.push_back(static_cast<int>(c));
  return out;
}

// Metrics are stored for a font size of 1, so users multiply by their own size: with 2048 units to
// the em, an ascent of 1024 becomes 0.5.
void ReadMetrics(const stbtt_fontinfo& info, FontFace& face) {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float em = stbtt_ScaleForMappingEmToPixels(&info, 1);
  face.ascent = static_cast<float>(ascent) * em;
  face.descent = static_cast<float>(descent) * em;
  face.lineGap = static_cast<float>(gap) * em;
}

// Returns the row below the lowest glyph.
int StoreGlyphs(const std::vector<int>& characters, const std::vector<stbtt_packedchar>& packed, int top,
                FontFace& face) {
  const float s = 1.0f / UiAtlas::kBakeSize;
  int bottom = top;
  for (size_t i = 0; i < characters.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    bottom = std::max(bottom, p.y1 + top);
    face.Set(
        static_cast<char32_t>(characters[i]),
        {static_cast<float>(p.x0), static_cast<float>(p.y0 + top), static_cast<float>(p.x1),
         static_cast<float>(p.y1 + top), p.xoff * s, -p.yoff2 * s, p.xoff2 * s, -p.yoff * s, p.xadvance * s});
  }
  return bottom;
}

bool SolidInsideBorder(const SpriteMask& mask) {
  if (mask.border <= 0 || 2 * mask.border >= mask.size) return false;
  for (int row = mask.border; row < mask.size - mask.border; ++row)
    for (int column = mask.border; column < mask.size - mask.border; ++column)
      if (mask.alpha[static_cast<size_t>(row * mask.size + column)] != 255) return false;
  return true;
}

}  // namespace

bool UiAtlas::Build(const FontFiles* fonts, std::string& error) {
  pixels_.assign(static_cast<size_t>(kWidth) * kMaxHeight, 0);
  height_ = kMaxHeight;
  sprites_.clear();
  fonts_.reset();
  int bottom = PlaceSprites();
  if (fonts && !BakeFonts(*fonts, bottom + kGap, bottom, error)) return false;
  Crop(bottom + kGlyphPadding);
  return true;
}

void UiAtlas::Crop(int bottom) {
  while (height_ / 2 >= bottom) height_ /= 2;
  pixels_.resize(static_cast<size_t>(kWidth) * height_);
  pixels_.shrink_to_fit();
}

const UiAtlas::Sprite* UiAtlas::FindSprite(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : &it->second;
}

int UiAtlas::PlaceSprites() {
  for (int y = 0; y < kWhiteSize; ++y)
    std::memset(&pixels_[static_cast<size_t>(y * kWidth)], 255, kWhiteSize);
  int x = kWhiteSize + kGap, top = 0, bottom = kWhiteSize;
  for (const SpriteMask& mask : DrawSprites()) {
    if (x + mask.size > kWidth) {  // the shelf is full: start another below it
      x = 0;
      top = bottom + kGap;
    }
    for (int row = 0; row < mask.size; ++row)
      std::copy_n(&mask.alpha[static_cast<size_t>(row * mask.size)], mask.size,
                  &pixels_[static_cast<size_t>((top + row) * kWidth + x)]);
    Sprite sprite{{{static_cast<float>(x), static_cast<float>(top)},
                   {static_cast<float>(x + mask.size), static_cast<float>(top + mask.size)}},
                  static_cast<float>(mask.border), SolidInsideBorder(mask)};
    for (const std::string& name : mask.names) sprites_[name] = sprite;
    x += mask.size + kGap;
    bottom = std::max(bottom, top + mask.size);
  }
  return bottom;
}

bool UiAtlas::BakeFonts(const FontFiles& files, int top, int& bottom, std::string& error) {
  LoadedFont regular, bold;
  if (!Load(files.regular, regular, error) || !Load(files.bold, bold, error)) return false;
  auto set = std::make_shared<FontSet>();
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, &pixels_[static_cast<size_t>(top * kWidth)], kWidth, kMaxHeight - top, kWidth,
                       kGlyphPadding, nullptr)) {
    error = "cannot start packing glyphs";
    return false;
  }
  bool fitted = true;
  for (auto [font, face] : {std::pair{&regular, &set->regular}, std::pair{&bold, &set->bold}}) {
    std::vector<int> characters = Available(font->info);
    std::vector<stbtt_packedchar> packed(characters.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(kBakeSize);
    range.array_of_unicode_codepoints = characters.data();
    range.num_chars = static_cast<int>(characters.size());
    range.chardata_for_range = packed.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(font->bytes.data());
    fitted = stbtt_PackFontRanges(&pack, bytes, 0, &range, 1) != 0 && fitted;
    ReadMetrics(font->info, *face);
    bottom = std::max(bottom, StoreGlyphs(characters, packed, top, *face));
  }
  stbtt_PackEnd(&pack);
  if (!fitted) {
    error =
        "the glyphs of " + files.regular.string() + " and " + files.bold.string() + " do not fit the atlas";
    return false;
  }
  fonts_ = std::move(set);
  return true;
}

std::unique_ptr<UiAtlas> MakeUiAtlas(std::string& error) {
  FontFiles files;
  auto atlas = std::make_unique<UiAtlas>();
  if (!FindDejaVuFonts(files, error) || !atlas->Build(&files, error)) return nullptr;
  return atlas;
}

}  // namespace eng

// Font files and the font set's glyph tables and metrics.
#include "engine/render/Fonts.h"

#include <system_error>

namespace eng {

namespace {

constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                        "/usr/share/fonts/dejavu", "/usr/local/share/fonts"};

// Takes the first hit in the listed order, so an earlier folder wins. On failure `out` keeps its
// old value.
bool Find(const char* file, std::filesystem::path& out, std::string& error) {
  std::string looked;
  for (const char* folder : kFontFolders) {
    std::filesystem::path candidate = std::filesystem::path(folder) / file;
    // With an error code the check does not throw: a folder that cannot be read counts as a miss.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) {
      out = candidate;
      return true;
    }
    looked += looked.empty() ? folder : std::string(", ") + folder;
  }
  error = std::string("font file ") + file + " not found (looked in " + looked +
          "); install the Debian package fonts-dejavu-core";
  return false;
}

}  // namespace

bool FindDejaVuFonts(FontFiles& out, std::string& error) {
  // A missing regular face ends the search, so `error` names only the first missing file. If only
  // the bold one is missing, `out.regular` is already set despite the false result.
  return Find("DejaVuSans.ttf", out.regular, error) && Find("DejaVuSans-Bold.ttf", out.bold, error);
}

const BakedGlyph& FontFace::Glyph(char32_t c) const {
  if (c < 256 && hasLatin_[c]) return latin_[c];
  if (c >= 256)
    if (auto it = others_.find(c); it != others_.end()) return it->second;
  // Needs '?' to have been Set; until then this is a zeroed glyph with no advance.
  return latin_['?'];
}

void FontFace::Set(char32_t c, const BakedGlyph& glyph) {
  if (c < 256) {
    latin_[c] = glyph;
    hasLatin_[c] = true;
  } else {
    others_[c] = glyph;
  }
}

const FontFace& FontSet::FaceFor(std::string_view font) const {
  return font.find("Bold") != std::string_view::npos ? bold : regular;
}

float FontSet::Advance(std::string_view font, char32_t character, float fontSize) const {
  return FaceFor(font).Glyph(character).advance * fontSize;
}

float FontSet::LineHeight(std::string_view font, float fontSize) const {
  const FontFace& face = FaceFor(font);
  // Descent is negative, so subtracting it adds: the default 0.8, -0.2 and 0 at size 20 give 20.
  return (face.ascent - face.descent + face.lineGap) * fontSize;
}

std::u32string BakedCharacters() {
  std::u32string out;
  // The gap from 127 to 159 is control characters, which have nothing to draw.
  for (char32_t c = 32; c < 127; ++c) out.push_back(c);
  for (char32_t c = 160; c < 256; ++c) out.push_back(c);
  out += U"\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u20AC\u2190\u2192\u2605\u2713";
  return out;
}

}  // namespace eng

#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/UiAtlas.h"

namespace {

// Rows are stored one after another, so on a 64-pixel mask (3, 2) is element 2 * 64 + 3 = 131.
// Nothing checks x and y: both must lie in 0 to size - 1.
uint8_t At(const eng::SpriteMask& s, int x, int y) { return s.alpha[static_cast<size_t>(y * s.size + x)]; }

// A picture may carry several names and matches on any of them. The result is null when none
// match, and dangles once `all` is destroyed or reallocated, so don't pass a temporary.
const eng::SpriteMask* Find(const std::vector<eng::SpriteMask>& all, const std::string& name) {
  for (const auto& s : all)
    for (const auto& n : s.names)
      if (n == name) return &s;
  return nullptr;
}

TEST(Sprites, NamesAreUniqueAndEveryPictureShowsSomething) {
  auto sprites = eng::DrawSprites();
  std::set<std::string> names;
  for (const auto& s : sprites) {
    ASSERT_EQ(s.alpha.size(), static_cast<size_t>(s.size * s.size));
    // insert reports false for a name already in the set, whether from an earlier picture or twice
    // in this one.
    for (const auto& n : s.names) EXPECT_TRUE(names.insert(n).second) << n << " twice";
    size_t covered = 0;
    for (uint8_t a : s.alpha) covered += a > 127;
    double share = static_cast<double>(covered) / static_cast<double>(s.alpha.size());
    EXPECT_GT(share, 0.05) << s.names[0];
    EXPECT_LT(share, 0.95) << s.names[0];
  }
  for (const char* wanted :
       {"RoundedPanel", "UISprite", "Circle", "Knob", "Ring", "BubbleTail", "Play", "Pause", "Close", "Check",
        "Arrow", "Home", "Restart", "Settings", "Star", "Cash", "Sound", "Music", "Carton", "Loaf", "Can",
        "CerealBox", "Jar", "Bottle", "SnackBag", "Jug", "EggBox"})
    EXPECT_TRUE(names.count(wanted)) << wanted;
}

TEST(Sprites, TheDiscAndThePanelAreSolidInsideAndClearAtTheCorners) {
  auto sprites = eng::DrawSprites();
  for (const char* name : {"Circle", "RoundedPanel"}) {
    const eng::SpriteMask* s = Find(sprites, name);
    ASSERT_TRUE(s) << name;
    int last = s->size - 1, mid = s->size / 2;
    EXPECT_EQ(At(*s, mid, mid), 255) << name;
    for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
      EXPECT_EQ(At(*s, x, y), 0) << name;
  }
  // The panel stretches with fixed corners; the disc stretches whole.
  EXPECT_GT(Find(sprites, "RoundedPanel")->border, 0);
  EXPECT_EQ(Find(sprites, "Circle")->border, 0);
  // The panel's edges are solid between its corners, so a stretched middle has no seams.
  const eng::SpriteMask* panel = Find(sprites, "RoundedPanel");
  // Row 1 is one pixel in from the edge, and the limit of 200 accepts a slightly soft pixel there.
  EXPECT_GT(At(*panel, panel->size / 2, 1), 200);
}

TEST(Sprites, TheRingIsHollow) {
  auto sprites = eng::DrawSprites();
  const eng::SpriteMask* ring = Find(sprites, "Ring");
  int mid = ring->size / 2;
  EXPECT_EQ(At(*ring, mid, mid), 0);
  EXPECT_EQ(At(*ring, mid, ring->size / 16), 255);
}

// Goods are told apart by outline: any two differ over a good share of what either covers.
TEST(Sprites, EveryTwoGoodsPicturesDifferClearly) {
  const auto goods = eng::DrawGoodsSprites();
  ASSERT_EQ(goods.size(), 9u);
  for (size_t i = 0; i < goods.size(); ++i)
    for (size_t j = i + 1; j < goods.size(); ++j) {
      // Pixels covered in both masks count in `either` alone. Two masks of 100 pixels sharing 60
      // give 80 / 140 = 0.57 and pass; sharing 90 gives 20 / 110 = 0.18 and fails. The same k
      // indexes both masks, so they must be equal in size.
      size_t either = 0, differ = 0;
      for (size_t k = 0; k < goods[i].alpha.size(); ++k) {
        bool a = goods[i].alpha[k] > 127, b = goods[j].alpha[k] > 127;
        either += a || b;
        differ += a != b;
      }
      EXPECT_GT(static_cast<double>(differ) / static_cast<double>(either), 0.25)
          << goods[i].names[0] << " and " << goods[j].names[0];
    }
}

// The label band is a see-through gap inside the outline: somewhere along the middle column (or
// row) covered pixels lie on both sides of a clear run.
TEST(Sprites, EveryGoodsPictureLeavesItsLabelSeeThrough) {
  for (const auto& s : eng::DrawGoodsSprites()) {
    auto hasGap = [&s](bool column) {
      // The clear margin before the outline leaves the state at 0, and the one after it meets no
      // further covered pixel, so neither passes for a gap.
      int state = 0;  // 0 outside, 1 in the outline, 2 in a gap after it
      for (int i = 0; i < s.size; ++i) {
        bool covered = column ? At(s, s.size / 2, i) > 127 : At(s, i, s.size / 2) > 127;
        if (covered && state == 2) return true;
        if (covered) state = 1;
        else if (state == 1) state = 2;
      }
      return false;
    };
    EXPECT_TRUE(hasGap(true) || hasGap(false)) << s.names[0];
  }
}

TEST(Sprites, TheAtlasHoldsEveryPictureApartWithinItsBounds) {
  eng::UiAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Build(nullptr, error)) << error;
  std::vector<eng::Rect> placed;
  for (const auto& s : eng::DrawSprites()) {
    const eng::UiAtlas::Sprite* sprite = atlas.FindSprite(s.names[0]);
    ASSERT_TRUE(sprite) << s.names[0];
    const eng::Rect r = sprite->pixels;
    EXPECT_GE(r.min.x, 0);
    EXPECT_LE(r.max.x, eng::UiAtlas::kWidth) << s.names[0];
    EXPECT_LE(r.max.y, atlas.height()) << s.names[0];
    EXPECT_EQ(r.width(), s.size);
    for (const eng::Rect& other : placed)
      EXPECT_FALSE(r.min.x < other.max.x && other.min.x < r.max.x && r.min.y < other.max.y && other.min.y < r.max.y)
          << s.names[0] << " overlaps another picture";
    placed.push_back(r);
    // The atlas holds the picture's own pixels.
    const int mid = s.size / 2;
    EXPECT_EQ(atlas.pixels()[static_cast<size_t>((static_cast<int>(r.min.y) + mid) * eng::UiAtlas::kWidth +
                                                 static_cast<int>(r.min.x) + mid)],
              At(s, mid, mid))
        << s.names[0];
  }
}

// The texture keeps only the rows its pictures and glyphs need, at a power-of-two height so its
// mipmaps halve evenly, and every glyph lies within it.
TEST(Sprites, TheAtlasIsAsTallAsItsGlyphsNeedAndNoTaller) {
  std::string error;
  auto atlas = eng::MakeUiAtlas(error);
  ASSERT_TRUE(atlas) << error;
  const int height = atlas->height();
  EXPECT_EQ(height & (height - 1), 0) << height;
  EXPECT_EQ(atlas->pixels().size(), static_cast<size_t>(eng::UiAtlas::kWidth) * static_cast<size_t>(height));
  float lowest = 0;
  for (const eng::FontFace* face : {&atlas->fonts()->regular, &atlas->fonts()->bold})
    for (char32_t c : eng::BakedCharacters()) {
      const eng::BakedGlyph& g = face->Glyph(c);
      EXPECT_LE(g.v1, static_cast<float>(height)) << static_cast<uint32_t>(c);
      lowest = std::max(lowest, g.v1);
    }
  EXPECT_GT(lowest, static_cast<float>(height / 2));
  EXPECT_LT(height, eng::UiAtlas::kMaxHeight);
}

}  // namespace

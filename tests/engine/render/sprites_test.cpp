#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <set>

namespace {

uint8_t At(const eng::SpriteMask& s, int x, int y) { return s.alpha[static_cast<size_t>(y * s.size + x)]; }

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
    for (const auto& n : s.names) EXPECT_TRUE(names.insert(n).second) << n << " twice";
    size_t covered = 0;
    for (uint8_t a : s.alpha) covered += a > 127;
    double share = static_cast<double>(covered) / static_cast<double>(s.alpha.size());
    EXPECT_GT(share, 0.05) << s.names[0];
    EXPECT_LT(share, 0.95) << s.names[0];
  }
  for (const char* wanted :
       {"RoundedPanel", "UISprite", "Circle", "Knob", "Ring", "BubbleTail", "Play", "Pause", "Close", "Check",
        "Arrow", "Home", "Restart", "Settings", "Star", "Cash", "Sound", "Music"})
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
  EXPECT_GT(At(*panel, panel->size / 2, 1), 200);
}

TEST(Sprites, TheRingIsHollow) {
  auto sprites = eng::DrawSprites();
  const eng::SpriteMask* ring = Find(sprites, "Ring");
  int mid = ring->size / 2;
  EXPECT_EQ(At(*ring, mid, mid), 0);
  EXPECT_EQ(At(*ring, mid, ring->size / 16), 255);
}

}  // namespace

/*
 * Checks text layout, the lookup of links under a point and UTF-8 decoding. The link tests build a
 * label, give it links as a start index and a length in characters, and probe screen points
 * computed from the known character and line sizes. The remaining tests call the layout and
 * decoding functions directly, with a box size and metrics of their own, so they need no canvas.
 * Layout boxes have y pointing up, so the first line has the highest values.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using eng::TextAnchor;
using eng::Vec2;

// With the approximate metrics a 20-unit font gives 10-unit characters and 24-unit lines.
class TextLinkTest : public test::UiTest {
 protected:
  // A 400 x 100 label whose bottom-left corner is at (100, 200) on the reference screen.
  eng::Text* MakeLabel(const std::string& content, TextAnchor alignment = TextAnchor::UpperLeft) {
    auto* canvas = MakeCanvas("Canvas");
    auto* rect = MakeRect(canvas, "Privacy", {}, {400, 100});
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {100, 200};
    auto* label = rect->gameObject()->AddComponent<eng::Text>();
    label->text = content;
    label->fontSize = 20;
    label->alignment = alignment;
    return label;
  }
  // The screen point in the middle of character `index` of `line` (top-left aligned text).
  static Vec2 CharAt(int index, int line = 0) { return {100 + 10.0f * index + 5, 300 - 24.0f * line - 12}; }
};

TEST_F(TextLinkTest, FindsTheLinkUnderThePoint) {
  auto* label = MakeLabel("Read our Privacy Policy now");
  // Start 9 and length 14 cover characters 9 to 22. The probes sit on both ends and on the
  // characters just outside them.
  label->links.push_back({"privacy", 9, 14});
  ASSERT_NE(label->LinkAt(CharAt(9)), nullptr);
  EXPECT_EQ(label->LinkAt(CharAt(9))->id, "privacy");
  EXPECT_NE(label->LinkAt(CharAt(22)), nullptr);
  EXPECT_EQ(label->LinkAt(CharAt(8)), nullptr);   // the space before it
  EXPECT_EQ(label->LinkAt(CharAt(23)), nullptr);  // the space after it
  EXPECT_EQ(label->LinkAt(CharAt(10, 1)), nullptr);  // below the only line
  EXPECT_EQ(label->LinkAt({50, 288}), nullptr);      // left of the label
}

TEST_F(TextLinkTest, FollowsTheLinkOntoAWrappedLine) {
  // 40 characters fit on a line: "terms" starts the second line.
  auto* label = MakeLabel("By playing you agree to all of these the terms of use");
  // The label is 400 wide, so characters 0 to 39 fill the first line. The space at 40, where the
  // line breaks, still counts, which puts "terms" at 41.
  label->links.push_back({"terms", 41, 5});
  EXPECT_EQ(label->Layout().lineCount, 2);
  EXPECT_EQ(label->LinkAt(CharAt(39)), nullptr);
  ASSERT_NE(label->LinkAt(CharAt(0, 1)), nullptr);
  EXPECT_EQ(label->LinkAt(CharAt(0, 1))->id, "terms");
}

TEST_F(TextLinkTest, CountsCharactersNotBytes) {
  auto* label = MakeLabel("Caf\xC3\xA9 policy");
  // The accented letter takes two bytes, so "policy" starts at character 5 but at byte 6. If bytes
  // were counted, the link would begin on the space and the first check below would fail.
  label->links.push_back({"policy", 5, 6});
  EXPECT_EQ(label->LinkAt(CharAt(4)), nullptr);
  ASSERT_NE(label->LinkAt(CharAt(5)), nullptr);
}

TEST_F(TextLinkTest, UsesTheInstalledMetrics) {
  struct Wide final : eng::TextMetrics {
    float Advance(std::string_view, char32_t, float size) const override { return size; }
    float LineHeight(std::string_view, float size) const override { return size; }
  };
  auto* label = MakeLabel("ab link");
  label->links.push_back({"x", 3, 4});
  // Installed after the label has its text, so the lookup has to use the metrics of the UI system
  // and not the default ones.
  world().Service<eng::UiSystem>().SetTextMetrics(std::make_shared<Wide>());
  EXPECT_NE(label->LinkAt({100 + 20 * 3 + 10, 290}), nullptr);
  EXPECT_EQ(label->LinkAt(CharAt(3)), nullptr);  // where the approximate model would put it
}

struct AlignCase {
  TextAnchor alignment;
  Vec2 firstGlyphMin;  // "abcd" (40 x 24) in a 400 x 100 rectangle
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << "alignment " << static_cast<int>(c.alignment); }

class TextAlignTest : public test::UiTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheBlockByItsAlignment) {
  eng::ApproximateTextMetrics metrics;
  eng::TextStyle style{"", 20, GetParam().alignment, true};
  eng::TextLayout layout = eng::LayoutText("abcd", style, {400, 100}, metrics);
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_EQ(layout.glyphs[0].box.min, GetParam().firstGlyphMin);
}

// The free space around the block is 400 - 40 = 360 across and 100 - 24 = 76 up. Left and lower
// alignments take none of it, centred ones half (180, 38), right and upper ones all of it.
INSTANTIATE_TEST_SUITE_P(Cases, TextAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, {0, 76}},
                                           AlignCase{TextAnchor::MiddleCenter, {180, 38}},
                                           AlignCase{TextAnchor::LowerRight, {360, 0}},
                                           AlignCase{TextAnchor::UpperRight, {360, 76}}));

TEST(TextLayout, BreaksAtSpacesAndInsideOverlongWords) {
  eng::ApproximateTextMetrics metrics;
  eng::TextStyle style{"", 20, TextAnchor::UpperLeft, true};
  // Works out the line of the character at a source index from the top of its box: a top of 76
  // gives (100 - 76) / 24 = 1. Adding 0.5 before the cast rounds to the nearest line, and -1 means
  // that the character has no glyph.
  auto lineOf = [](const eng::TextLayout& layout, int index) {
    for (auto& g : layout.glyphs)
      if (g.index == index) return static_cast<int>((100 - g.box.max.y) / layout.lineHeight + 0.5f);
    return -1;
  };
  // 5 characters per 50-unit line.
  eng::TextLayout words = eng::LayoutText("ab cd ef", style, {50, 100}, metrics);
  EXPECT_EQ(words.lineCount, 2);
  EXPECT_EQ(lineOf(words, 3), 0);  // "ab cd" fits exactly
  EXPECT_EQ(lineOf(words, 6), 1);
  eng::TextLayout longWord = eng::LayoutText("abcdefghij", style, {50, 100}, metrics);
  EXPECT_EQ(longWord.lineCount, 2);
  EXPECT_EQ(lineOf(longWord, 5), 1);
  // A newline breaks the line even with wrapping off, and it gets no glyph itself, which leaves
  // two glyphs for three characters.
  eng::TextLayout breaks = eng::LayoutText("a\nb", {"", 20, TextAnchor::UpperLeft, false}, {50, 100}, metrics);
  EXPECT_EQ(breaks.lineCount, 2);
  EXPECT_EQ(breaks.glyphs.size(), 2u);
  eng::TextLayout unwrapped = eng::LayoutText("abcdefghij", {"", 20, TextAnchor::UpperLeft, false}, {50, 100}, metrics);
  EXPECT_EQ(unwrapped.lineCount, 1);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenSequences) {
  EXPECT_EQ(eng::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
  // A sequence cut off by the end of the text becomes one replacement character. In the next check
  // the byte after the broken start is ordinary text and has to be kept, not swallowed with it.
  EXPECT_EQ(eng::DecodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));
  EXPECT_EQ(eng::DecodeUtf8("\xC3(b"), (std::u32string{0xFFFD, U'(', U'b'}));
}

}  // namespace

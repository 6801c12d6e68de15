// A panel fitted to its label: as tall as the label's lines at its width, plus the margins
// between the two, and never below its least height.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/FitToText.h"
#include "engine/ui/Text.h"

namespace {

// With the approximate metrics a 20-unit font gives 10-unit characters and 24-unit lines; the
// label is 180 wide inside its 200-wide panel, so 18 characters make a line.
class FitToTextTest : public test::UiTest {};

TEST_F(FitToTextTest, ThePanelTakesTheHeightOfTheLabelsLines) {
  struct Case {
    const char* name;
    std::string text;
    float height;  // lines x 24 + 20 of margins, at least 50
  };
  const Case cases[] = {
      {"one short line keeps the least height", "Hello", 50},
      {"two lines", "A line that wraps once", 2 * 24 + 20},
      {"four lines", "Great! ill be waiting for you in the cash counter. Happy", 4 * 24 + 20},
      {"an explicit break", "one\ntwo\nthree", 3 * 24 + 20},
  };
  auto* canvas = MakeCanvas("Canvas");
  auto* panel = MakeRect(canvas, "Bubble", {}, {200, 50});
  auto* label = MakeRect(panel->gameObject(), "Message", {}, {-20, -20});
  label->anchorMin = {0, 0};
  label->anchorMax = {1, 1};
  auto* text = label->gameObject()->AddComponent<eng::Text>();
  text->fontSize = 20;
  auto* fit = panel->gameObject()->AddComponent<eng::FitToText>();
  fit->text = text;
  fit->minHeight = 50;
  for (const Case& c : cases) {
    text->text = c.text;
    Frames(1);
    EXPECT_FLOAT_EQ(panel->sizeDelta.y, c.height) << c.name;
    const eng::TextLayout layout = text->Layout();
    EXPECT_LE(static_cast<float>(layout.lineCount) * layout.lineHeight, label->placement().size.y + 1e-3f) << c.name;
  }
}

}  // namespace

/*
 * Checks button listeners, toggles and partly filled images. The interactive tests queue taps with
 * script() and play them with Frames(); a tap takes two frames, press then release, so Frames(2)
 * completes one click. Toggle changes are collected by a listener the fixture adds, while the fill
 * cases question the image directly, without a scene or frames.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Toggle.h"

namespace {

using eng::Rect;

class ControlsTest : public test::UiTest {};

TEST_F(ControlsTest, RemoveAllListenersKeepsTheSceneListeners) {
  auto* canvas = MakeCanvas("Canvas");
  auto* button = MakeButton(canvas, "Next", {});
  std::vector<std::string> calls;
  button->onClick.AddPersistentListener([&calls] { calls.push_back("scene"); });
  button->onClick.AddListener([&calls] { calls.push_back("code"); });
  // The persistent listener has to outlive this call. Its "scene" entry also proves that the tap
  // landed, so the zero in clicks_ means the counter was removed, not that the button was missed.
  button->onClick.RemoveAllListeners();  // also the fixture's counter
  script().Tap(Centre());
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
  EXPECT_EQ(clicks_["Next"], 0);
}

TEST_F(ControlsTest, ListenerAddedDuringTheClickRunsFromTheNextClick) {
  auto* canvas = MakeCanvas("Canvas");
  auto* button = MakeButton(canvas, "Scan", {});
  int late = 0;
  // The first click only registers the inner listener, so late stays 0. The second runs it once
  // and registers another, which again has to wait, so late ends at 1 and not 2.
  button->onClick.AddListener([button, &late] { button->onClick.AddListener([&late] { ++late; }); });
  script().Tap(Centre()).Tap(Centre());
  Frames(2);
  EXPECT_EQ(late, 0);
  Frames(2);
  EXPECT_EQ(late, 1);
}

class ToggleTest : public test::UiTest {
 protected:
  eng::Toggle* MakeToggle() {
    auto* canvas = MakeCanvas("Canvas");
    auto* g = MakeImage(canvas, "Sound", {}, {100, 100})->gameObject();
    auto* check = MakeImage(g, "Check", {}, {50, 50});
    auto* toggle = g->AddComponent<eng::Toggle>();
    toggle->graphic = check;
    toggle->onValueChanged.AddListener([this](bool on) { changes_.push_back(on); });
    return toggle;
  }
  std::vector<bool> changes_;
};

TEST_F(ToggleTest, ClicksFlipTheValueAndReportIt) {
  auto* toggle = MakeToggle();
  script().Tap(Centre()).Tap(Centre());
  Frames(2);
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(toggle->graphic->enabled());
  Frames(2);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(toggle->graphic->enabled());
  EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
}

// The toggle starts off, so of the three SetIsOn calls only the middle one changes anything and is
// reported. The silent setter adds no entry but still has to hide the check mark.
TEST_F(ToggleTest, SettingTheValueNotifiesOnlyOnChange) {
  auto* toggle = MakeToggle();
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes_, (std::vector<bool>{true}));
  EXPECT_FALSE(toggle->graphic->enabled());
}

TEST_F(ToggleTest, NonInteractableToggleKeepsItsValue) {
  auto* toggle = MakeToggle();
  toggle->interactable = false;
  script().Tap(Centre());
  Frames(2);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_TRUE(changes_.empty());
}

struct FillCase {
  eng::ImageType type;
  eng::FillMethod method;
  int origin;
  float amount;
  Rect expected;
};

void PrintTo(const FillCase& c, std::ostream* os) {
  *os << "type " << static_cast<int>(c.type) << ", method " << static_cast<int>(c.method) << ", origin " << c.origin
      << ", amount " << c.amount;
}

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, ShowsTheFilledPart) {
  eng::Image image;
  image.type = GetParam().type;
  image.fillMethod = GetParam().method;
  image.fillOrigin = GetParam().origin;
  image.fillAmount = GetParam().amount;
  EXPECT_EQ(image.VisiblePart({{100, 10}, {300, 50}}), GetParam().expected);
}

using eng::FillMethod;
using eng::ImageType;
// The rectangle is 200 x 40, so a quarter horizontally is 50 units: 100 to 150 from origin 0, 250
// to 300 from origin 1. Half vertically is 20 units. Amounts are clamped to 0..1: 1.5 shows
// everything and -1 leaves zero width at the left edge. A Simple image ignores the amount.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillTest,
    ::testing::Values(FillCase{ImageType::Simple, FillMethod::Horizontal, 0, 0.25f, {{100, 10}, {300, 50}}},
                      FillCase{ImageType::Filled, FillMethod::Horizontal, 0, 0.25f, {{100, 10}, {150, 50}}},
                      FillCase{ImageType::Filled, FillMethod::Horizontal, 1, 0.25f, {{250, 10}, {300, 50}}},
                      FillCase{ImageType::Filled, FillMethod::Vertical, 0, 0.5f, {{100, 10}, {300, 30}}},
                      FillCase{ImageType::Filled, FillMethod::Vertical, 1, 0.5f, {{100, 30}, {300, 50}}},
                      FillCase{ImageType::Filled, FillMethod::Horizontal, 0, 1.5f, {{100, 10}, {300, 50}}},
                      FillCase{ImageType::Filled, FillMethod::Horizontal, 0, -1, {{100, 10}, {100, 50}}}));

}  // namespace

/*
 * Checks how rectangles resolve from anchors, pivot, size and transforms to canvas units, screen
 * pixels and world points. Panels are built in code and their rectangles read straight away,
 * without playing any frames, so the layout has to follow the current field values on each query.
 * The last tests walk the hierarchy instead, checking which objects count as drawn and how nested
 * groups combine. Coordinates start at the bottom-left corner with y pointing up.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/UiWalk.h"

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vec2;
using eng::Vec3;

// The tolerance of a hundredth is needed for scales such as 2/3, where the expected values are
// rounded to two decimals.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-2f);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-2f);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-2f);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-2f);
}

struct LayoutCase {
  std::string name;
  float parentScale;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec3 localPosition;
  float localScale;
  Rect expected;  // canvas units
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectLayoutTest : public test::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The parent is an 800 x 400 panel in the middle of the canvas: (560, 340) to (1360, 740).
TEST_P(RectLayoutTest, ResolvesAnchorsPivotAndSizeThroughTheParent) {
  const LayoutCase& c = GetParam();
  auto* canvas = MakeCanvas("Canvas");
  auto* panel = MakeRect(canvas, "Panel", {}, {800, 400});
  panel->transform().localScale = Vec3::One() * c.parentScale;
  auto* child = MakeRect(panel->gameObject(), "Child", c.anchoredPosition, c.sizeDelta);
  child->anchorMin = c.anchorMin;
  child->anchorMax = c.anchorMax;
  child->pivot = c.pivot;
  // Comes on top of the anchored placement rather than replacing it, so the cases that leave it
  // zero are placed by their anchors alone.
  child->transform().localPosition = c.localPosition;
  child->transform().localScale = Vec3::One() * c.localScale;
  ExpectRect(child->canvasRect(), c.expected);
  ExpectRect(child->screenRect(), c.expected);  // the reference screen: one pixel per unit
}

// In TopRightCorner the anchor is the panel corner (1360, 740); moved by (-10, -20) the pivot lies
// at (1350, 720), and a size of 100 x 50 reaches back to (1250, 670). With stretched anchors
// sizeDelta is added to the anchor span: 800 - 40 = 760 wide. InsideAScaledParent doubles the
// panel about its centre to (160, 140)-(1760, 940), and the child's offset and size double with
// it, so its pivot lies at (1740, 900).
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"TopRightCorner", 1, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {}, 1,
                   {{1250, 670}, {1350, 720}}},
        LayoutCase{"StretchedWithMargins", 1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -20}, {}, 1,
                   {{580, 350}, {1340, 730}}},
        LayoutCase{"BottomBar", 1, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 60}, {}, 1, {{560, 350}, {1360, 410}}},
        LayoutCase{"MovedAndScaledByItsTransform", 1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100},
                   {0, -240, 0}, 0.5f, {{935, 275}, {985, 325}}},
        LayoutCase{"InsideAScaledParent", 2, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {}, 1,
                   {{1540, 800}, {1740, 900}}}),
    [](const auto& info) { return info.param.name; });

struct ScreenCase {
  std::string name;
  int width, height;
  Vec2 canvasSize;
  Rect cornerButton;  // screen pixels of a 200 x 100 button in the top-right corner
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenScalingTest : public test::UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenScalingTest, ExpandsTheReferenceResolutionToTheScreen) {
  const ScreenCase& c = GetParam();
  eng::Screen::SetSize(c.width, c.height);
  auto* canvas = MakeCanvas("Canvas");
  auto* corner = MakeRect(canvas, "Corner", {}, {200, 100});
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  auto* cover = MakeRect(canvas, "Cover", {}, {});
  cover->FillParent();

  Vec2 size = canvas->GetComponent<eng::Canvas>()->rootPlacement().size;
  EXPECT_NEAR(size.x, c.canvasSize.x, 1e-2f);
  EXPECT_NEAR(size.y, c.canvasSize.y, 1e-2f);
  ExpectRect(corner->screenRect(), c.cornerButton);
  ExpectRect(cover->screenRect(), {{0, 0}, {static_cast<float>(c.width), static_cast<float>(c.height)}});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenScalingTest,
    ::testing::Values(ScreenCase{"Reference", 1920, 1080, {1920, 1080}, {{1720, 980}, {1920, 1080}}},
                      ScreenCase{"DoubleSize", 3840, 2160, {1920, 1080}, {{3440, 1960}, {3840, 2160}}},
                      ScreenCase{"WidePhone", 2400, 1080, {2400, 1080}, {{2200, 980}, {2400, 1080}}},
                      ScreenCase{"SquarishSmall", 1280, 1024, {1920, 1536}, {{1146.67f, 957.33f}, {1280, 1024}}}),
    [](const auto& info) { return info.param.name; });

// From here on the fixture is used through TEST_F: these tests run once, without a parameter, and
// must not call GetParam().
TEST_F(RectLayoutTest, WorldSpaceCanvasLiesInItsObjectsPlane) {
  auto* canvasObject = MakeCanvas("Bubble");
  canvasObject->GetComponent<eng::Canvas>()->renderMode = eng::RenderMode::WorldSpace;
  canvasObject->transform().localPosition = {10, 2, 0};
  canvasObject->transform().localScale = Vec3::One() * 0.01f;
  canvasObject->GetComponent<RectTransform>()->sizeDelta = {200, 100};
  auto* label = MakeRect(canvasObject, "Label", {50, 0}, {100, 50});

  ExpectRect(label->canvasRect(), {{100, 25}, {200, 75}});
  auto corners = label->worldCorners();
  // The order is bottom-left, top-left, top-right, bottom-right. The label spans 0 to 100 units
  // right of the canvas centre and 25 up and down; at scale 0.01 around (10, 2) that is x 10 to 11
  // and y 1.75 to 2.25.
  const Vec3 expected[] = {{10, 1.75f, 0}, {10, 2.25f, 0}, {11, 2.25f, 0}, {11, 1.75f, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(eng::NearlyEqual(corners[i], expected[i])) << "corner " << i;
}

TEST_F(RectLayoutTest, ObjectWithoutRectStretchesOverItsParent) {
  auto* canvas = MakeCanvas("Canvas");
  auto* panel = MakeRect(canvas, "Panel", {100, 0}, {400, 200});
  // Holder has no RectTransform of its own. Inner must still find the panel's rectangle through
  // it, not an empty one.
  auto* holder = eng::GameObject::Create("Holder", panel->gameObject());
  auto* inner = MakeRect(holder, "Inner", {}, {});
  inner->FillParent();
  ExpectRect(inner->canvasRect(), panel->canvasRect());
}

TEST_F(RectLayoutTest, DrawOrderWalkCombinesGroupsAndSkipsHiddenSubtrees) {
  auto* canvas = MakeCanvas("Canvas");
  auto* panel = MakeRect(canvas, "Panel", {}, {100, 100})->gameObject();
  panel->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
  auto* inner = MakeRect(panel, "Inner", {}, {50, 50})->gameObject();
  auto* innerGroup = inner->AddComponent<eng::CanvasGroup>();
  innerGroup->alpha = 0.5f;
  innerGroup->interactable = false;
  MakeRect(inner, "Leaf", {}, {10, 10});
  MakeRect(panel, "Hidden", {}, {10, 10})->gameObject()->SetActive(false);
  auto* popup = MakeCanvas("Popup");
  popup->SetParent(panel);
  // Disabling a nested canvas drops its whole subtree from the walk, so neither Popup nor InPopup
  // may appear among the names.
  popup->GetComponent<eng::Canvas>()->SetEnabled(false);
  MakeRect(popup, "InPopup", {}, {10, 10});
  MakeRect(canvas, "Last", {}, {10, 10});

  std::vector<std::string> names;
  std::vector<float> alphas;
  // Starts as true so that the check below also fails if the walk never reaches Leaf.
  bool leafInteractable = true;
  eng::VisitInDrawOrder(*canvas->GetComponent<eng::Canvas>(), [&](const eng::UiNode& node) {
    names.push_back(node.object->name());
    alphas.push_back(node.group.alpha);
    if (node.object->name() == "Leaf") leafInteractable = node.group.interactable;
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Panel", "Inner", "Leaf", "Last"}));
  // Alphas multiply down the tree: 0.5 x 0.5 = 0.25 for Inner and, unchanged, for Leaf, while Last
  // is outside both groups and stays at 1. These fractions are exact in float, so plain equality
  // works.
  EXPECT_EQ(alphas, (std::vector<float>{1, 0.5f, 0.25f, 0.25f, 1}));
  EXPECT_FALSE(leafInteractable);
  // The lookup from a single object, here Leaf, has to agree with what the walk gathered on its
  // way down.
  EXPECT_FLOAT_EQ(eng::CanvasGroup::EffectiveFor(*inner->transform().GetChild(0)->gameObject()).alpha, 0.25f);
}

TEST_F(RectLayoutTest, DrawnMeansActiveUnderEnabledCanvasesAndNotFadedOut) {
  auto* canvas = MakeCanvas("Canvas");
  auto* popup = MakeCanvas("Popup");
  popup->SetParent(canvas);
  auto* button = MakeButton(popup, "Close", {})->gameObject();
  auto* loose = eng::GameObject::Create("NotUi");
  EXPECT_TRUE(eng::IsDrawn(*button));
  // An active object with no canvas above it does not count as drawn.
  EXPECT_FALSE(eng::IsDrawn(*loose));

  popup->GetComponent<eng::Canvas>()->SetEnabled(false);
  EXPECT_FALSE(eng::IsDrawn(*button));
  popup->GetComponent<eng::Canvas>()->SetEnabled(true);
  auto* group = popup->AddComponent<eng::CanvasGroup>();
  group->alpha = 0;
  EXPECT_FALSE(eng::IsDrawn(*button));
  group->alpha = 0.1f;
  EXPECT_TRUE(eng::IsDrawn(*button));
  // Deactivates the outer canvas; the button's own canvas is only nested in it and remains
  // enabled.
  canvas->SetActive(false);
  EXPECT_FALSE(eng::IsDrawn(*button));
}

}  // namespace

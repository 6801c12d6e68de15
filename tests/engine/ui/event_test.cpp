/*
 * Plays scripted touches and mouse input against small canvases and checks which object takes a
 * press and what it hears afterwards. The script is a queue: script() appends steps and Frames()
 * plays them, so the frame counts have to match the queued steps. Clicks are counted by button
 * name in clicks_, while events() is asked about the press itself, which a blocking cover can take
 * without any click. Later tests change the hierarchy, the canvas state or the screen size between
 * steps, so the hit test must not rely on what it found earlier.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using eng::Vec2;

class PressTest : public test::UiTest {};

// The first tap, at +40, lies on both buttons and the second, at -80, on the lower one alone. This
// needs a default button at least 160 wide, so that -80 is still on Beneath, but not over 260,
// where Above, centred at +50, would reach it too.
TEST_F(PressTest, PressGoesToTheTopMostButtonOnly) {
  auto* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Beneath", {});
  MakeButton(canvas, "Above", {50, 0});  // later sibling: drawn last, on top
  script().Tap(Centre() + Vec2{40, 0}).Wait(1).Tap(Centre() - Vec2{80, 0});
  Frames(2);
  EXPECT_EQ(clicks_["Above"], 1);
  EXPECT_EQ(clicks_["Beneath"], 0);
  Frames(3);  // where only the lower one lies
  EXPECT_EQ(clicks_["Beneath"], 1);
  EXPECT_EQ(clicks_["Above"], 1);
}

TEST_F(PressTest, HigherSortingOrderWinsWhateverTheCreationOrder) {
  auto* top = MakeCanvas("Top", 5);
  auto* bottom = MakeCanvas("Bottom", 0);
  MakeButton(top, "OnTop", {});
  MakeButton(bottom, "Below", {});
  script().Tap(Centre());
  Frames(2);
  EXPECT_EQ(clicks_["OnTop"], 1);
  EXPECT_EQ(clicks_["Below"], 0);
}

// The icon lies on top and takes the hit but handles no presses, so the press has to climb to the
// nearest ancestor that does.
TEST_F(PressTest, PressOnAChildGraphicReachesTheButtonAboveIt) {
  auto* canvas = MakeCanvas("Canvas");
  auto* button = MakeButton(canvas, "Button", {}, {400, 200});
  MakeImage(button->gameObject(), "Icon", {}, {50, 50});
  script().Tap(Centre());
  Frames(2);
  EXPECT_EQ(clicks_["Button"], 1);
}

TEST_F(PressTest, NonHitTestableThingsLetThePressThrough) {
  auto* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Target", {});
  // This and the two objects after it are later siblings of Target and cover it at the centre.
  // Each is left out of the hit test for a different reason, so one failing rule is enough to keep
  // the click from Target.
  MakeImage(canvas, "Decoration", {}, {300, 300})->raycastTarget = false;
  MakeButton(canvas, "Inactive", {})->gameObject()->SetActive(false);
  auto* passing = MakeCover(canvas);
  passing->blocksRaycasts = false;
  MakeButton(passing->gameObject(), "InsidePassingGroup", {});
  script().Tap(Centre());
  Frames(2);
  EXPECT_EQ(clicks_["Target"], 1);
  EXPECT_EQ(clicks_["InsidePassingGroup"], 0);
}

struct BlockedCase {
  std::string name;
  bool buttonInteractable;
  bool groupInteractable;
};

void PrintTo(const BlockedCase& c, std::ostream* os) { *os << c.name; }

class NonInteractableTest : public test::UiTest, public ::testing::WithParamInterface<BlockedCase> {};

// A greyed-out control takes the press and does nothing: no click, and nothing beneath reacts.
TEST_P(NonInteractableTest, PassesNothing) {
  auto* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Beneath", {});
  auto* panel = MakeRect(canvas, "Panel", {}, {600, 600})->gameObject();
  panel->AddComponent<eng::CanvasGroup>()->interactable = GetParam().groupInteractable;
  auto* button = MakeButton(panel, "Greyed", {});
  button->interactable = GetParam().buttonInteractable;
  // Press and release are queued apart so that the state can be checked while the finger is still
  // down. The press counts as on UI although the button itself never becomes pressed.
  script().Press(Centre());
  Frames(1);
  EXPECT_TRUE(events().IsPressOnUI());
  EXPECT_FALSE(button->pressed());
  script().Release();
  Frames(1);
  EXPECT_EQ(clicks_["Greyed"], 0);
  EXPECT_EQ(clicks_["Beneath"], 0);
  // Holds in both cases: a group that is not interactable greys the button just as its own flag
  // does.
  EXPECT_EQ(button->tint(), button->disabledColor);
}

INSTANTIATE_TEST_SUITE_P(Cases, NonInteractableTest,
                         ::testing::Values(BlockedCase{"Button", false, true}, BlockedCase{"Group", true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PressTest, BlockingCoverSwallowsEveryPressBeneathIt) {
  auto* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Play", {});
  auto* fader = MakeCanvas("Fader", 10);
  auto* cover = MakeCover(fader);  // alpha 0: invisible, still blocking
  script().Tap(Centre()).Tap({5, 5});
  Frames(2);
  EXPECT_EQ(clicks_["Play"], 0);
  // This is the release frame of the first tap; the press still counts as on UI until that frame
  // is over.
  EXPECT_TRUE(events().IsPressOnUI());
  Frames(2);
  EXPECT_TRUE(events().IsPressOnUI());  // empty corner, nothing inside takes it: swallowed all the same

  cover->blocksRaycasts = false;
  script().Tap(Centre());
  Frames(2);
  EXPECT_EQ(clicks_["Play"], 1);
}

TEST_F(PressTest, DisabledCanvasIsNeitherDrawnNorHit) {
  auto* popup = MakeCanvas("Popup", 3);
  MakeButton(popup, "Close", {});
  auto* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Play", {});
  popup->GetComponent<eng::Canvas>()->SetEnabled(false);
  script().Tap(Centre());
  Frames(2);
  EXPECT_EQ(clicks_["Close"], 0);
  EXPECT_EQ(clicks_["Play"], 1);
  EXPECT_EQ(world().Service<eng::UiSystem>().CanvasesInDrawOrder().size(), 1u);
}

TEST_F(PressTest, ClickNeedsTheReleaseOverTheSameButton) {
  auto* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "A", {-300, 0});
  MakeButton(canvas, "B", {300, 0});
  // A drag of n moves takes n + 2 frames: the press, the moves and the release. Hence 7 frames
  // here and 5 for the drag of 3 below.
  script().Drag(Centre() - Vec2{300, 0}, Centre() + Vec2{300, 0}, 5);
  Frames(7);
  EXPECT_EQ(clicks_["A"], 0);
  EXPECT_EQ(clicks_["B"], 0);
  script().Drag(Centre() - Vec2{300, 0}, Centre() - Vec2{250, 20}, 3);  // wobbles, stays on A
  Frames(5);
  EXPECT_EQ(clicks_["A"], 1);
}

TEST_F(PressTest, CanceledTouchClicksNothing) {
  auto* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "A", {});
  // The cancel comes while the finger is still over the button, where an ordinary release would
  // have clicked.
  script().Press(Centre()).TouchCancel(0);
  Frames(2);
  EXPECT_EQ(clicks_["A"], 0);
}

// What game code sees in Update: the UI has already handled the input of the frame.
struct WorldClicker : eng::Component {
  eng::EventSystem* events = nullptr;
  eng::Input* input = nullptr;
  const std::map<std::string, int>* clicks = nullptr;
  std::vector<std::string> seen;
  void Update() override {
    std::string s;
    if (input->pointerDown()) s += events->IsPressOnUI() ? "down-on-ui" : "down-in-world";
    // The map is const here, so at() is used, which throws if "A" has no entry. MakeButton has to
    // have entered the name with a zero count before the first frame.
    if (input->pointerUp()) s += "up:clicks=" + std::to_string(clicks->at("A"));
    if (!s.empty()) seen.push_back(s);
  }
};

TEST_F(PressTest, UiHandlesThePressBeforeTheWorldSeesIt) {
  auto* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "A", {});
  auto* clicker = eng::GameObject::Create("World")->AddComponent<WorldClicker>();
  clicker->events = &events();
  clicker->input = &input();
  clicker->clicks = &clicks_;
  script().Tap(Centre()).Tap({50, 50});
  Frames(4);
  // The count is already 1 in the frame of the first release, so the click ran before this Update.
  // The second tap misses the button and leaves it at 1.
  EXPECT_EQ(clicker->seen, (std::vector<std::string>{"down-on-ui", "up:clicks=1", "down-in-world", "up:clicks=1"}));
}

TEST_F(PressTest, PressStateLastsFromDownFrameToUpFrame) {
  auto* canvas = MakeCanvas("Canvas");
  auto* button = MakeButton(canvas, "A", {});
  script().Press(Centre()).Wait(1).Release();
  std::string seen;
  // Each frame adds three marks and a space: press on UI, button pressed, pointer over UI. In the
  // third frame, the release, the button has let go ("-") while the press still counts as on UI
  // ("P"). The fourth has no press left, yet the pointer still rests over the button.
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    seen += events().IsPressOnUI() ? "P" : "-";
    seen += button->pressed() ? "p" : "-";
    seen += events().IsPointerOverUI() ? "o " : "- ";
  }
  EXPECT_EQ(seen, "Ppo Ppo P-o --o ");
  EXPECT_EQ(events().pressedObject(0), nullptr);
}

TEST_F(PressTest, TwoFingersPressTwoButtonsAtOnce) {
  auto* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Left", {-500, 0});
  MakeButton(canvas, "Right", {500, 0});
  // SameFrame() puts the second touch into the frame of the first, so one frame shows both
  // presses. The touches then end in separate frames and in reverse order, which must not mix up
  // their targets.
  script().TouchBegin(0, Centre() - Vec2{500, 0}).SameFrame().TouchBegin(1, Centre() + Vec2{500, 0});
  script().TouchEnd(1).TouchEnd(0);
  Frames(1);
  EXPECT_EQ(events().pressedObject(0)->name(), "Left");
  EXPECT_EQ(events().pressedObject(1)->name(), "Right");
  Frames(2);
  EXPECT_EQ(clicks_["Left"], 1);
  EXPECT_EQ(clicks_["Right"], 1);
}

// A component with the pointer interface, as an on-screen stick would have.
struct DragRecorder : eng::Component, eng::PointerHandler {
  std::vector<std::string> events;
  void OnPointerDown(const eng::PointerEventData& e) override { Note("down", e.position); }
  void OnDrag(const eng::PointerEventData& e) override { Note("drag", e.delta); }
  void OnPointerUp(const eng::PointerEventData& e) override { Note("up", e.position - e.pressPosition); }
  void OnPointerClick(const eng::PointerEventData&) override { events.push_back("click"); }
  // The casts cut off fractions, so the expected strings need whole steps: (60, -30) over 3 moves
  // gives (20, -10) each. Drags note the movement since the last event, the release the whole way
  // from the press position.
  void Note(const char* what, Vec2 v) {
    events.push_back(std::string(what) + "(" + std::to_string(static_cast<int>(v.x)) + "," +
                     std::to_string(static_cast<int>(v.y)) + ")");
  }
};

class PointerInterfaceTest : public test::UiTest, public ::testing::WithParamInterface<eng::ScriptedInput::Device> {};

TEST_P(PointerInterfaceTest, HandlerGetsDownDragUpAndClick) {
  device_ = GetParam();
  auto* canvas = MakeCanvas("Canvas");
  auto* pad = MakeImage(canvas, "Pad", {}, {400, 400})->gameObject()->AddComponent<DragRecorder>();
  script().Drag(Centre(), Centre() + Vec2{60, -30}, 3);
  Frames(5);
  EXPECT_EQ(pad->events, (std::vector<std::string>{"down(960,540)", "drag(20,-10)", "drag(20,-10)", "drag(20,-10)",
                                                   "up(60,-30)", "click"}));
}

INSTANTIATE_TEST_SUITE_P(Devices, PointerInterfaceTest,
                         ::testing::Values(eng::ScriptedInput::Device::Touch, eng::ScriptedInput::Device::Mouse),
                         [](const auto& info) {
                           return info.param == eng::ScriptedInput::Device::Touch ? "Touch" : "Mouse";
                         });

TEST_F(PressTest, HandlerDestroyedDuringThePressIsLeftAlone) {
  auto* canvas = MakeCanvas("Canvas");
  auto* button = MakeButton(canvas, "A", {});
  script().Press(Centre()).Wait(1).Release();
  Frames(1);
  // The button goes while the finger still holds it, so the release has to find its target gone.
  // The count lives in the fixture and can be read afterwards; button must not be used any more.
  world().Destroy(button->gameObject());
  Frames(3);
  EXPECT_EQ(clicks_.at("A"), 0);
}

TEST_F(PressTest, HierarchyChangesBetweenPressesAreSeen) {
  auto* canvas = MakeCanvas("Canvas");
  auto* old = MakeButton(canvas, "Old", {});
  MakeButton(canvas, "Under", {});
  script().Tap(Centre());
  Frames(2);
  EXPECT_EQ(clicks_["Under"], 1);

  world().DestroyImmediate(canvas->transform().GetChild(1)->gameObject());
  MakeButton(canvas, "New", {});  // takes the destroyed button's place among the children
  auto* moved = MakeRect(canvas, "Panel", {}, {10, 10})->gameObject();
  old->gameObject()->SetParent(moved, false);  // now the top-most, in a new parent
  script().Tap(Centre());
  Frames(2);
  EXPECT_EQ(clicks_["Old"], 1);
  EXPECT_EQ(clicks_["New"], 0);

  // Old goes with its parent, which uncovers New. The tap must neither reach the destroyed button
  // nor be lost.
  world().DestroyImmediate(moved);
  script().Tap(Centre());
  Frames(2);
  EXPECT_EQ(clicks_["New"], 1);
}

TEST_F(PressTest, PressesScaleWithTheScreen) {
  eng::Screen::SetSize(3840, 2160);
  auto* canvas = MakeCanvas("Canvas");
  auto* corner = MakeButton(canvas, "Corner", {}, {200, 100});
  auto* rect = corner->gameObject()->GetComponent<eng::RectTransform>();
  // Pins the button to the top-right corner. The canvas stays 1920 x 1080 units at two pixels
  // each, so the 200 x 100 button covers x 3440 to 3840 and y 1960 to 2160 in pixels. The first
  // tap is inside; the second would hit only on a 1920 x 1080 screen.
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
  script().Tap({3800, 2100}).Tap({1900, 1050});
  Frames(2);
  EXPECT_EQ(clicks_["Corner"], 1);
  Frames(2);
  EXPECT_EQ(clicks_["Corner"], 1);  // the reference position is no longer the corner
}

}  // namespace

// What the bot takes for seen: only what a player could see and press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/PlayerView.h"
#include "engine/ui/MovementStick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "game/presentation/DialogueBox.h"

namespace {

using app::bot::PlayerView;

class PlayerViewTest : public test::UiTest {
 protected:
  // Runs one frame before looking, so objects and changes made since the last frame have been
  // through an update. A test calls it again after changing the scene.
  PlayerView Look() {
    Frames(1);
    PlayerView view;
    view.Look(world());
    return view;
  }

  // Hangs a text object of 300 by 60 under the parent; its name becomes the last part of the path
  // the view reports.
  eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text) {
    auto* label = MakeRect(parent, name, {}, {300, 60})->gameObject()->AddComponent<eng::Text>();
    label->text = text;
    return label;
  }
};

TEST_F(PlayerViewTest, OnlyButtonsThatAPressWouldReachAreSeen) {
  auto* hud = MakeCanvas("Hud");
  MakeButton(hud, "Open", {-600, 0});
  MakeButton(hud, "Covered", {0, 0});
  MakeButton(hud, "Idle", {600, 0})->interactable = false;
  MakeButton(hud, "Hidden", {0, 300})->gameObject()->SetActive(false);
  // The zero alpha sits on the parent, while the button under it stays active and interactable, so
  // the view has to take a parent's fading into account.
  auto* faded = MakeRect(hud, "Faded", {0, -300}, {200, 100})->gameObject();
  faded->AddComponent<eng::CanvasGroup>()->alpha = 0;
  MakeButton(faded, "Gone", {});
  auto* popup = MakeCanvas("Popup", 5);
  // The panel reaches 200 either side of the centre, so it lies over the middle of Covered at (0,
  // 0) but leaves Open at x -600 free.
  MakeImage(popup, "Panel", {0, 0}, {400, 300});

  PlayerView view = Look();
  std::vector<std::string> seen;
  for (const auto& b : view.buttons()) seen.push_back(b.path);
  EXPECT_EQ(seen, std::vector<std::string>{"Hud/Open"});
  ASSERT_NE(view.Button("Open"), nullptr);
  // Positions are offsets from the middle of the screen at (960, 540), so -600 across gives 960 -
  // 600 = 360.
  EXPECT_EQ(view.Button("Open")->centre, (eng::Vec2{360, 540}));
  EXPECT_EQ(view.Button("pen"), nullptr) << "names match whole";

  // Only the canvas component is switched off; the popup's objects remain active and must still
  // stop covering the button.
  popup->GetComponent<eng::Canvas>()->SetEnabled(false);
  view = Look();
  EXPECT_NE(view.Button("Hud/Covered"), nullptr) << "uncovered once the popup is hidden";
}

// The bot walks by pressing the stick where it is drawn, so a stick it cannot reach is not seen.
TEST_F(PlayerViewTest, TheMovementStickIsSeenWhereItIsDrawnWithItsKnob) {
  auto* controls = MakeCanvas("Controls");
  auto* base = MakeImage(controls, "Stick", {-700, -280}, {300, 300})->gameObject();
  auto* stick = base->AddComponent<eng::MovementStick>();
  auto* knob = MakeRect(base, "Knob", {}, {120, 120});
  stick->knob = knob;
  knob->anchoredPosition = {40, 30};

  PlayerView view = Look();
  ASSERT_NE(view.stick(), nullptr);
  EXPECT_EQ(view.stick()->centre, (eng::Vec2{260, 260}));
  EXPECT_FLOAT_EQ(view.stick()->reach, 0.9f * 150);
  EXPECT_EQ(view.stick()->knob, (eng::Vec2{300, 290}));

  auto* cover = MakeCanvas("Dialogue", 5);
  MakeImage(cover, "Panel", {-700, -280}, {400, 400});
  EXPECT_EQ(Look().stick(), nullptr) << "under a panel a press does not reach it";
  cover->SetActive(false);
  base->SetActive(false);
  EXPECT_EQ(Look().stick(), nullptr) << "hidden";
}

TEST_F(PlayerViewTest, TextsOnScreenAndInTheWorldWithSpeechBubblesMarked) {
  auto* hud = MakeCanvas("Hud");
  Label(hud, "Message", "Set the tag to Opened!");
  Label(hud, "Empty", "");
  auto* sign = MakeCanvas("Sign");
  sign->GetComponent<eng::Canvas>()->renderMode = eng::RenderMode::WorldSpace;
  Label(sign, "Label", "STORAGE");
  auto* customer = eng::GameObject::Create("Customer");
  customer->AddComponent<game::DialogueBox>();
  auto* bubble = MakeCanvas("Bubble");
  // The canvas becomes a child of the object with the dialogue box, which puts Customer in the
  // path below and sets this text apart from the sign's.
  bubble->SetParent(customer);
  bubble->GetComponent<eng::Canvas>()->renderMode = eng::RenderMode::WorldSpace;
  Label(bubble, "Line", "Hey There!");

  PlayerView view = Look();
  EXPECT_EQ(view.ScreenText("Hud/Message"), "Set the tag to Opened!");
  ASSERT_EQ(view.screenTexts().size(), 1u) << "empty labels show nothing";
  // The size is asserted, not just expected, because the lines below index both entries; they also
  // rely on the sign coming first.
  ASSERT_EQ(view.worldTexts().size(), 2u);
  EXPECT_EQ(view.worldTexts()[0].text, "STORAGE");
  EXPECT_FALSE(view.worldTexts()[0].speech);
  EXPECT_EQ(view.worldTexts()[1].path, "Customer/Bubble/Line");
  EXPECT_TRUE(view.worldTexts()[1].speech);
}

// A "*" in a path stands for any child: the first shown match in sibling order.
TEST_F(PlayerViewTest, AStarInAPathFindsTheFirstShownChild) {
  auto* shelf = eng::GameObject::Create("Shelf");
  for (const char* name : {"Spot0", "Spot1", "Spot2"}) {
    auto* spot = eng::GameObject::Create(name, shelf);
    eng::GameObject::Create("Highlight", spot)->SetActive(false);
  }
  struct Case {
    std::vector<int> lit;
    const char* found;  // the spot whose highlight is found, or empty
  };
  for (const Case& c : {Case{{}, ""}, Case{{2}, "Spot2"}, Case{{1, 2}, "Spot1"}}) {
    SCOPED_TRACE(c.found);
    for (int i = 0; i < 3; ++i) shelf->GetChild(i)->GetChild(0)->SetActive(false);
    for (int i : c.lit) shelf->GetChild(i)->GetChild(0)->SetActive(true);
    eng::GameObject* found = app::bot::FindShown(world(), "Shelf/*/Highlight");
    EXPECT_EQ(found ? found->parent()->name() : "", c.found);
  }
  shelf->GetChild(1)->SetActive(false);
  EXPECT_EQ(app::bot::FindShown(world(), "Shelf/*")->name(), "Spot0");
  EXPECT_EQ(app::bot::FindShown(world(), "Shelf/Spot1"), nullptr) << "a hidden object is not seen";
}

}  // namespace

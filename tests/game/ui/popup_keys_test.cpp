// Escape (the Android back key, a controller's B) and Enter (a controller's A) on the popups of
// the menu and the gameplay scene.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/presentation/InstructionBox.h"
#include "game/presentation/CinCamHandler.h"
#include "game/ui/LevelCompletePopup.h"
#include "GameFlowTest.h"

namespace {

using eng::Canvas;
using eng::Key;

// Sends single key presses to the menu and gameplay scenes and checks which popup reacts. Press
// runs a few frames after the key so that its effect is visible when it returns. OpenGameplay also
// lifts the cover that hides the scene when it opens, so the keys are tested in the state in which
// play begins.
class PopupKeysTest : public test::GameFlowTest {
 protected:
  void Press(Key key) {
    script().KeyPress(key);
    Frames(3);
  }
  bool Shown(const char* canvas) { return Get<Canvas>(canvas)->enabled(); }
  void OpenGameplay() {
    LoadScene(kGameplay);
    Frames(1);
    game::CinCamHandler::Instance()->ShowScreenShift();
    Seconds(0.75);
  }
};

// One key on one menu popup, with whether the popup stays open and how many rating events the key
// causes.
struct MenuCase {
  const char* name;
  const char* popup;  // opened by its menu button first
  const char* button;
  Key key;
  bool staysShown;
  int designEvents;  // "Rate Us Btn Clicked" sent
};

class MenuPopupKeys : public PopupKeysTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuPopupKeys, ActOnTheTopMostPopup) {
  // Marks the privacy popup as already seen. Otherwise it would open by itself on this first run
  // and could take the key in place of the popup under test.
  eng::Prefs::SetString("PrivacyPolicyShown", "true");
  LoadScene(kMenu);
  Frames(1);
  Tap(GetParam().button);
  ASSERT_TRUE(Shown(GetParam().popup));
  Press(GetParam().key);
  // Compares with the expected state instead of assuming a close, because Enter on the rate popup
  // presses its button and leaves it open.
  EXPECT_EQ(Shown(GetParam().popup), GetParam().staysShown);
  EXPECT_EQ(Count("design \"Rate Us Btn Clicked\""), GetParam().designEvents);
}

// Only the Enter case expects an event: Escape must close the rate popup without counting as a
// rating.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuPopupKeys,
    ::testing::Values(
        MenuCase{"EscapeClosesPrivacy", "PrivacyPolicyPopup", "MenuCanvas/PrivacyPolicyBtn", Key::Escape, false, 0},
        MenuCase{"EscapeClosesSettings", "SettingPopup", "MenuCanvas/SettingBtn", Key::Escape, false, 0},
        MenuCase{"EscapeClosesRate", "RatePopup", "MenuCanvas/RateBtn", Key::Escape, false, 0},
        MenuCase{"EnterRates", "RatePopup", "MenuCanvas/RateBtn", Key::Enter, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupKeysTest, EscapeInTheMenuWithoutAPopupDoesNothing) {
  eng::Prefs::SetString("PrivacyPolicyShown", "true");
  LoadScene(kMenu);
  Frames(1);
  Press(Key::Escape);
  EXPECT_EQ(ActiveScene(), kMenu);
  for (const char* popup : {"PrivacyPolicyPopup", "SettingPopup", "RatePopup"}) EXPECT_FALSE(Shown(popup)) << popup;
}

TEST_F(PopupKeysTest, EscapeInPlayPausesAndAgainResumes) {
  OpenGameplay();
  Press(Key::Escape);
  EXPECT_TRUE(Shown("PausePopup"));
  EXPECT_EQ(world().time().timeScale(), 0.0f);
  // The same key now finds the pause popup open and closes it, which also brings the time scale
  // back to 1.
  Press(Key::Escape);
  EXPECT_FALSE(Shown("PausePopup"));
  EXPECT_EQ(world().time().timeScale(), 1.0f);
}

TEST_F(PopupKeysTest, EnterInPlayPressesTheInteractionButtonOnlyWhileItIsShown) {
  OpenGameplay();
  int presses = 0;
  auto* button = Get<eng::Button>("Presentation/HudCanvas/Interaction/InteractBtn");
  // The listener writes to a local variable, so it is only valid until this test ends.
  button->onClick.AddListener([&] { ++presses; });
  Press(Key::Enter);
  EXPECT_EQ(presses, 0) << "hidden until something can be used";
  // Shown by hand, without walking up to something usable; the key only needs the button to be
  // active.
  button->gameObject()->SetActive(true);
  Press(Key::Enter);
  EXPECT_EQ(presses, 1);
}

TEST_F(PopupKeysTest, TheLevelCompletePopupIgnoresEscapeAndTakesEnterAsNext) {
  OpenGameplay();
  Get<game::LevelCompletePopup>("LevelCompletePopup")->ShowLevelComplete(1000);
  Press(Key::Escape);
  EXPECT_TRUE(Shown("LevelCompletePopup"));
  EXPECT_FALSE(Shown("PausePopup")) << "a popup is open, so no pause";
  Press(Key::Enter);
  // Enter reached the Next button, and exactly once, although Press runs several frames.
  EXPECT_EQ(Count("design \"Level Complete Next Press\""), 1);
}

// Each kind of Next in play: Escape leaves it up with no pause behind it, Enter presses it once
// it shows (the instruction faces show theirs after typing), as a tap would.
TEST_F(PopupKeysTest, EnterPressesTheNextShownAndEscapeOpensNoPauseBehindIt) {
  struct Case {
    const char* name;
    const char* panel;  // what is up
    std::function<void()> show;
    std::function<bool()> pressed;
  };
  OpenGameplay();
  auto* instructions = Get<game::InstructionBox>("Presentation/HudCanvas/InstructionBox");
  auto* levels = game::LevelManager::Instance();
  const Case cases[] = {
      {"instruction bar", "Presentation/HudCanvas/InstructionBox/InstructionBar",
       [&] { instructions->ShowInstructionBar("Walk to the door"); },
       [&] { return instructions->nextButtonPressed; }},
      {"manager's notes", "Presentation/HudCanvas/InstructionBox/InstructionPanel",
       [&] { instructions->ShowInstructionBox("Open the store"); },
       [&] { return instructions->nextButtonPressed; }},
      {"dialogue", "GameUI/DialogueNextBtn", [&] { levels->EnableDialogueNextBtn(true); },
       [&] { return levels->nextDialogue; }},
  };
  for (const Case& c : cases) {
    levels->nextDialogue = false;
    c.show();
    Seconds(3);  // typed, its Next shown
    Press(Key::Escape);
    EXPECT_FALSE(Shown("PausePopup")) << c.name;
    EXPECT_TRUE(Find(c.panel)->activeInHierarchy()) << c.name;
    EXPECT_FALSE(c.pressed()) << c.name;
    Press(Key::Enter);
    EXPECT_TRUE(c.pressed()) << c.name;
    levels->EnableDialogueNextBtn(false);
  }
}

TEST_F(PopupKeysTest, EscapeWhileTheLoadingScreenIsUpOpensNoPause) {
  OpenGameplay();
  // Starts the loading screen, and the key follows while the load is still running. A pause here
  // would set the time scale to 0.
  game::GameManager::Instance()->GoBackHome();
  Press(Key::Escape);
  EXPECT_FALSE(Shown("PausePopup"));
  EXPECT_EQ(world().time().timeScale(), 1.0f);
}

}  // namespace

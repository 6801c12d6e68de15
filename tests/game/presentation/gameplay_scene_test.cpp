// The presentation parts of the real gameplay scene as a player meets them: the opening cover,
// the instruction panel, the interaction button and the phone call, pressed through the screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "game/interaction/ActionRecieverInteract.h"
#include "game/presentation/CellPhoneConversation.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/InstructionBox.h"
#include "game/ui/GameFlowTest.h"

namespace {

using game::CinCamHandler;

// Loads the gameplay scene for each test and finds its objects by path, so a renamed or moved
// object in the scene breaks these tests. Presses go through Tap at the screen, which means that
// whatever lies on top of a button can swallow them.
class GameplayScene : public test::GameFlowTest {
 protected:
  void SetUp() override {
    WriteLevelTemplates(1);
    LoadScene(kGameplay);
    Frames(1);
  }
  // Tests that tap need this first, because the opening cover takes the touches. 0.75 s is a
  // little longer than a delay of 0.2 s and a fade of 0.5 s together.
  void Reveal() {
    CinCamHandler::Instance()->ShowScreenShift();
    Seconds(0.75);
  }
  // Takes the parents into account, so a button that is on inside a closed panel counts as
  // inactive. So does a path that finds no object.
  bool Active(const std::string& path) {
    eng::GameObject* g = Find(path);
    return g && g->activeInHierarchy();
  }
  // Waits for the object at `path` to show, then taps it.
  void TapWhenShown(const std::string& path) {
    // A failed ASSERT leaves just this helper: the tap is skipped, but the calling test carries on
    // with its next statement.
    ASSERT_GE(FramesUntil([&] { return Active(path); }, 600), 0) << path;
    Tap(path);
  }

  static constexpr const char* kPanel = "Presentation/HudCanvas/InstructionBox";
  static constexpr const char* kPhone = "Presentation/HudCanvas/PhoneCall";
};

TEST_F(GameplayScene, OpensFullyCoveredAndSwallowsTouchesUntilRevealed) {
  auto* cover = Get<eng::CanvasGroup>("Presentation/FadeCanvas/ScreenCover");
  EXPECT_FLOAT_EQ(cover->alpha, 1);
  EXPECT_TRUE(cover->blocksRaycasts);
  Tap("GameUI/PauseBtn");
  EXPECT_EQ(world().time().timeScale(), 1.0f);  // the press never reached the pause button

  Reveal();
  EXPECT_FLOAT_EQ(cover->alpha, 0);
  Tap("GameUI/PauseBtn");
  // Pausing sets the time scale to 0, so the same tap that did nothing under the cover now has a
  // visible effect.
  EXPECT_EQ(world().time().timeScale(), 0.0f);
}

TEST_F(GameplayScene, TheInstructionBarTypesItsObjectiveAndItsNextButtonClosesIt) {
  Reveal();
  auto* panel = Get<game::InstructionBox>(kPanel);
  panel->ShowInstructionBar("Go to the storage room.");
  // Checked right after the call, while the objective is still to be typed; Next must not be
  // offered that early.
  EXPECT_FALSE(Active(std::string(kPanel) + "/InstructionBar/NextBtn"));
  TapWhenShown(std::string(kPanel) + "/InstructionBar/NextBtn");
  EXPECT_EQ(Get<eng::Text>(std::string(kPanel) + "/InstructionBar/Message")->text, "Go to the storage room.");
  EXPECT_TRUE(panel->nextButtonPressed);
  EXPECT_FALSE(Active(kPanel));
}

TEST_F(GameplayScene, TheInstructionBoxNextButtonSitsAboveTheGameUi) {
  Reveal();
  auto* panel = Get<game::InstructionBox>(kPanel);
  panel->ShowInstructionBox("Welcome! Today is your first day as the manager.");
  TapWhenShown(std::string(kPanel) + "/InstructionPanel/NextBtn");
  EXPECT_TRUE(panel->nextButtonPressed);
}

TEST_F(GameplayScene, TheInteractionButtonUsesWhatWasShownLast) {
  Reveal();
  auto* receiver = game::ActionRecieverInteract::Instance();
  ASSERT_NE(receiver, nullptr);
  EXPECT_FALSE(Active("Presentation/HudCanvas/Interaction/InteractBtn"));
  auto* tag = Get<game::GenericInteract>("World/Store/OpeningTag");
  int uses = 0;
  // The counter is the tag's action, so it goes up only if the press travels from the button
  // through the receiver to the tag.
  tag->SetOnActionPerfom([&uses] { ++uses; });

  receiver->ShowInterectIcon(tag);
  Tap("Presentation/HudCanvas/Interaction/InteractBtn");
  EXPECT_EQ(uses, 1);
  receiver->HideInterectIcon();
  EXPECT_FALSE(Active("Presentation/HudCanvas/Interaction/InteractBtn"));
}

TEST_F(GameplayScene, AFullPhoneCallThroughTheScreen) {
  Reveal();
  auto* call = Get<game::CellPhoneConversation>(kPhone);
  call->ShowIncommingCall();
  Frames(1);
  Tap(std::string(kPhone) + "/Phone/IncomingCall/AnswerBtn");
  for (const auto& line : game::CellPhoneConversation::Conversation()) {
    TapWhenShown(std::string(kPhone) + "/Phone/InCall/NextBtn");
    // The label is read after the tap, so the line just confirmed must still be in it at that
    // point.
    EXPECT_EQ(Get<eng::Text>(std::string(kPhone) + "/Phone/InCall/Message")->text, line.text);
  }
  // The call must count as finished within 5 frames of the last press, while the panel gets up to
  // 60 to fade and close.
  EXPECT_GE(FramesUntil([&] { return call->conversationFinished; }, 5), 0);
  EXPECT_GE(FramesUntil([&] { return !Active(kPhone); }, 60), 0);
}

}  // namespace

/*
 * Drives a real InstructionBox panel frame by frame and checks when its bar and box type their
 * text, fade, punch and offer Next. SetUp builds a hidden panel with its parts wired by hand, and
 * each test starts from a Show call and then advances frames. Timings are compared in frames with
 * a tolerance of one, because the waits are given in seconds. The two Next buttons are judged as a
 * pair, since a text shown in either place brings up both.
 */
#include "game/presentation/InstructionBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "PresentationFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using game::InstructionBox;
using test::FramesOf;

class InstructionBoxTest : public test::PresentationTest {
 protected:
  // Root, bar and box are switched off before the component is added, so a test that finds them
  // active knows the Show call did it. barCg is deliberately absent from the wiring: the fade test
  // expects the panel to find that group itself.
  void SetUp() override {
    GameObject* hud = MakeCanvas("Hud");
    Built(hud, [&] {
      root_ = GameObject::Create("InstructionBox", hud);
      bar_ = GameObject::Create("InstructionBar", root_);
      barGroup_ = bar_->AddComponent<eng::CanvasGroup>();
      barMsg_ = MakeLabel(bar_, "Message");
      barBtn_ = MakeHiddenButton(bar_, "NextButton");
      box_ = GameObject::Create("InstructionPanel", root_);
      boxMsg_ = MakeLabel(box_, "Message");
      boxBtn_ = MakeHiddenButton(box_, "NextButton");
      bar_->SetActive(false);
      box_->SetActive(false);
      root_->SetActive(false);
      panel_ = root_->AddComponent<InstructionBox>();
      panel_->instructionBar = bar_;
      panel_->instructionBarMsg = barMsg_;
      panel_->instructionBarBtn = barBtn_;
      panel_->instructionBox = box_;
      panel_->instructionMsg = boxMsg_;
      panel_->instructionBoxBtn = boxBtn_;
    });
  }

  // Reads activeSelf, not the state in the hierarchy: while only the bar is up, the box's button
  // sits under an inactive parent and still has to count as shown.
  bool NextShown() const {
    return barBtn_->gameObject()->activeSelf() && boxBtn_->gameObject()->activeSelf();
  }
  // Not the negation of NextShown(): with one button on and the other off, both return false, so a
  // half-updated pair fails either check.
  bool NextHidden() const {
    return !barBtn_->gameObject()->activeSelf() && !boxBtn_->gameObject()->activeSelf();
  }

  GameObject* root_ = nullptr;
  GameObject* bar_ = nullptr;
  eng::CanvasGroup* barGroup_ = nullptr;
  eng::Text* barMsg_ = nullptr;
  eng::Button* barBtn_ = nullptr;
  GameObject* box_ = nullptr;
  eng::Text* boxMsg_ = nullptr;
  eng::Button* boxBtn_ = nullptr;
  InstructionBox* panel_ = nullptr;
};

TEST_F(InstructionBoxTest, TheBarWaitsTypesOneCharacterPerFrameThenOffersNext) {
  const std::string objective = "Go to the storage room.";
  test::RenderedText rendered(world(), barMsg_);
  panel_->ShowInstructionBar(objective);
  EXPECT_TRUE(root_->activeSelf());
  EXPECT_TRUE(bar_->activeSelf());
  EXPECT_FALSE(box_->activeSelf());

  int next = FramesUntil([&] { return NextShown(); });
  int first = rendered.FirstFrameWithLength(1);
  int full = rendered.FirstFrameWithLength(objective.size());
  EXPECT_NEAR(first, FramesOf(0.7), 1);
  // Counts both end frames: 23 characters typed one per frame span 22 frame steps, plus one gives
  // 23.
  EXPECT_EQ(full - first + 1, static_cast<int>(objective.size()));
  EXPECT_NEAR(next - full, FramesOf(1), 1);
  EXPECT_EQ(barMsg_->text, objective);
}

TEST_F(InstructionBoxTest, AnEmptyTextShowsNextAfterTheTwoWaits) {
  panel_->ShowInstructionBox("");
  // With nothing to type, only the 0.7 s lead-in and the 1 s pause before Next remain, 1.7 s
  // together.
  EXPECT_NEAR(FramesUntil([&] { return NextShown(); }), FramesOf(0.7 + 1), 1);
}

TEST_F(InstructionBoxTest, TheBarFadesInOverSevenTenths) {
  // Starts opaque so that the zero after the call proves the fade resets the group first.
  barGroup_->alpha = 1;
  panel_->ShowInstructionBar("Open the store.");
  EXPECT_FLOAT_EQ(barGroup_->alpha, 0);
  Frames(FramesOf(0.35));
  EXPECT_GT(barGroup_->alpha, 0.2f);
  EXPECT_LT(barGroup_->alpha, 1);
  Frames(FramesOf(0.35) + 1);
  EXPECT_FLOAT_EQ(barGroup_->alpha, 1);
  EXPECT_EQ(panel_->barCg, barGroup_);
}

TEST_F(InstructionBoxTest, TheBoxPunchesAndSpringsBackToItsScale) {
  box_->transform().localScale = {2, 2, 2};
  panel_->ShowInstructionBox("Welcome to your first day!");
  float widest = 0;
  for (int i = 0; i < FramesOf(0.25); ++i) {
    Frames(1);
    widest = std::max(widest, box_->transform().localScale.x - 2);
  }
  EXPECT_GT(widest, 0.05f);  // pushed out by about a tenth
  EXPECT_LE(widest, 0.1f + 1e-4f);
  // Comes 0.25 s into the first punch, while the scale may be off its rest value. Taking that
  // scale as the new rest would leave the box at something other than 2.
  panel_->ShowInstructionBox("Again, before the punch ended.");
  Frames(FramesOf(0.5) + 1);
  EXPECT_EQ(box_->transform().localScale, Vec3(2, 2, 2));
}

TEST_F(InstructionBoxTest, NextSetsTheFlagAndHidesEverything) {
  panel_->ShowInstructionBar("Go to the counter.");
  panel_->ShowInstructionBox("Serve the customer.");
  ASSERT_GE(FramesUntil([&] { return NextShown(); }), 0);
  EXPECT_TRUE(bar_->activeSelf());  // showing the box leaves the bar up

  boxBtn_->onClick.Invoke();
  EXPECT_TRUE(panel_->nextButtonPressed);
  EXPECT_FALSE(root_->activeSelf());
  EXPECT_FALSE(bar_->activeSelf());
  EXPECT_FALSE(box_->activeSelf());
  EXPECT_TRUE(NextHidden());

  panel_->ShowInstructionBar("Next objective.");
  // A new text clears the flag, so a press on the previous one is not taken for an answer to this
  // one.
  EXPECT_FALSE(panel_->nextButtonPressed);
}

TEST_F(InstructionBoxTest, EitherNextButtonHidesTheWholePanel) {
  panel_->ShowInstructionBox("Restock the shelf.");
  ASSERT_GE(FramesUntil([&] { return NextShown(); }), 0);
  barBtn_->onClick.Invoke();
  EXPECT_TRUE(panel_->nextButtonPressed);
  EXPECT_FALSE(root_->activeSelf());
}

TEST_F(InstructionBoxTest, HidingThePanelWhileTypingEndsTheTypingAndNextStaysHidden) {
  panel_->ShowInstructionBar("A long objective that takes a while to type out.");
  // Past the lead-in by five frames, so the typing is under way but far from its end.
  Frames(FramesOf(0.7) + 5);
  panel_->SetInstructionView(false);
  std::string cut = barMsg_->text;
  root_->SetActive(true);  // shown again without a new text: the old typing does not resume
  Frames(FramesOf(3));
  EXPECT_EQ(barMsg_->text, cut);
  EXPECT_TRUE(NextHidden());
}

TEST_F(InstructionBoxTest, ShowingTheBarAgainRestartsItsTyping) {
  panel_->ShowInstructionBar("First objective, still typing.");
  Frames(FramesOf(0.7) + 5);
  panel_->ShowInstructionBar("Second");
  ASSERT_GE(FramesUntil([&] { return NextShown(); }), 0);
  // Typing left over from the first text would write into the same label and spoil this exact
  // match.
  EXPECT_EQ(barMsg_->text, "Second");
}

}  // namespace

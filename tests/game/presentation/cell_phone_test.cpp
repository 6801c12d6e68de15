/*
 * Plays a phone call from ringing to fade-out on a panel built in code, with the buttons pressed
 * by invoking their click events. ShowIncommingCall brings up the incoming screen, and the answer
 * button swaps it for the in-call screen. There each line is typed, held, and then waits for a
 * press on Next. After the sixth press conversationFinished is set first and the panel fades out
 * and turns itself off afterwards. Timings are counted in frames of 1/60 s.
 */
#include "game/presentation/CellPhoneConversation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "PresentationFixture.h"

namespace {

using eng::Color;
using eng::GameObject;
using game::CellPhoneConversation;
using test::FramesOf;

// The four colours differ from each other, so a mix-up of name with line, or of player with
// caller, fails the comparison.
const Color kPlayerName{1, 0.4f, 0.7f, 1};
const Color kPlayerLine{1, 1, 1, 1};
const Color kCallerName{0.3f, 0.8f, 1, 1};
const Color kCallerLine{0.9f, 0.9f, 0.6f, 1};

class CellPhoneTest : public test::PresentationTest {
 protected:
  void SetUp() override {
    GameObject* hud = MakeCanvas("Hud");
    Built(hud, [&] {
      panel_ = GameObject::Create("PhoneCall", hud);
      group_ = panel_->AddComponent<eng::CanvasGroup>();
      incoming_ = GameObject::Create("IncomingCall", panel_);
      answer_ = GameObject::Create("AnswerButton", incoming_)->AddComponent<eng::Button>();
      inCall_ = GameObject::Create("InCall", panel_);
      name_ = MakeLabel(inCall_, "Name");
      line_ = MakeLabel(inCall_, "Message");
      next_ = MakeHiddenButton(inCall_, "NextButton");
      arrow_ = GameObject::Create("NextArrow", inCall_);
      arrow_->SetActive(false);
      // The panel starts inactive, so ShowIncommingCall has to turn it on itself before anything
      // can run on it.
      panel_->SetActive(false);
      call_ = panel_->AddComponent<CellPhoneConversation>();
      call_->incomeCallPanel = incoming_;
      call_->callReceieveBtn = answer_;
      call_->recievedCallPanel = inCall_;
      call_->converserName = name_;
      call_->conversationMsgTxt = line_;
      call_->nextArrow = arrow_;
      call_->nextBtn = next_;
      call_->playerMsgColor = {kPlayerName, kPlayerLine};
      call_->callerMsgColor = {kCallerName, kCallerLine};
    });
  }

  bool NextShown() const { return next_->gameObject()->activeSelf(); }
  void Answer() {
    call_->ShowIncommingCall();
    answer_->onClick.Invoke();
  }

  GameObject* panel_ = nullptr;
  eng::CanvasGroup* group_ = nullptr;
  GameObject* incoming_ = nullptr;
  eng::Button* answer_ = nullptr;
  GameObject* inCall_ = nullptr;
  eng::Text* name_ = nullptr;
  eng::Text* line_ = nullptr;
  eng::Button* next_ = nullptr;
  GameObject* arrow_ = nullptr;
  CellPhoneConversation* call_ = nullptr;
};

TEST_F(CellPhoneTest, ARingingCallShowsTheIncomingScreenWithEmptyLabels) {
  // Leftover text stands in for an earlier call; the labels must be emptied at ringing time,
  // before the call is answered.
  name_->text = "left over";
  call_->ShowIncommingCall();
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_TRUE(incoming_->activeSelf());
  EXPECT_FALSE(inCall_->activeSelf());
  EXPECT_TRUE(name_->text.empty());
  EXPECT_FALSE(call_->conversationFinished);
}

TEST_F(CellPhoneTest, AFullCallPlaysTheSixLinesInOrderAndFadesOut) {
  struct Expected {
    std::string speaker;
    std::string line;
    Color nameColor;
  };
  const std::vector<Expected> expected = {
      {"Delivery Guy:", "Hello! Am i talking with Ms. Stela?", kCallerName},
      {"Stela:", "Yes! i am the manager Stela in Super Market.", kPlayerName},
      {"Delivery Guy:", "Great! Miss Stela i am here with goods you have ordered.", kCallerName},
      {"Stela:", "Thank God just in time! our customers were going creazy over the short supply.",
       kPlayerName},
      {"Delivery Guy:",
       "Glad we make it on time! come open the Store back door so we can proceed with delivery.",
       kCallerName},
      {"Stela:", "On My Way!", kPlayerName},
  };
  Answer();
  EXPECT_FALSE(incoming_->activeSelf());
  EXPECT_TRUE(inCall_->activeSelf());

  for (const Expected& e : expected) {
    SCOPED_TRACE(e.line);
    // FramesUntil gives -1 when its limit runs out, so this stops the test instead of pressing a
    // Next button that did not appear.
    ASSERT_GE(FramesUntil([&] { return NextShown(); }), 0);
    EXPECT_EQ(name_->text, e.speaker);
    EXPECT_EQ(line_->text, e.line);
    EXPECT_EQ(name_->color, e.nameColor);
    // The expected line colour follows from the name colour, as each speaker has one fixed pair.
    EXPECT_EQ(line_->color, e.nameColor == kCallerName ? kCallerLine : kPlayerLine);
    EXPECT_FALSE(call_->conversationFinished);
    // FramesOf(0.1) + 1 is 7 frames, enough for the arrow, due 6 frames after Next, to have come
    // up before the press.
    Frames(FramesOf(0.1) + 1);
    next_->onClick.Invoke();
  }
  EXPECT_LE(FramesUntil([&] { return call_->conversationFinished; }), 1);
  EXPECT_TRUE(panel_->activeSelf());  // finished before the fade-out, so the level goes on meanwhile
  // 15 frames is about the middle of a half-second fade, so the opacity must lie strictly between
  // its ends; about 15 more must finish it.
  Frames(FramesOf(0.25));
  EXPECT_GT(group_->alpha, 0);
  EXPECT_LT(group_->alpha, 1);
  EXPECT_NEAR(FramesUntil([&] { return !panel_->activeSelf(); }), FramesOf(0.25), 2);
  EXPECT_FLOAT_EQ(group_->alpha, 0);
}

// Each FramesUntil starts counting where the one before stopped, so the numbers are gaps and not
// times since the answer. In frames they should be 18 for the hold (0.3 s), 54 until Next (0.9 s)
// and 6 until the arrow (0.1 s), each give or take one.
TEST_F(CellPhoneTest, NextComesNineTenthsAfterTheHoldAndTheArrowATenthAfterNext) {
  Answer();
  const std::string first = CellPhoneConversation::Conversation()[0].text;
  int typed = FramesUntil([&] { return line_->text == first; });
  int held = FramesUntil([&] { return call_->doneType; });
  int next = FramesUntil([&] { return NextShown(); });
  EXPECT_FALSE(arrow_->activeSelf());
  int arrow = FramesUntil([&] { return arrow_->activeSelf(); });
  EXPECT_GT(typed, 0);
  EXPECT_NEAR(held, FramesOf(0.3), 1);
  EXPECT_NEAR(next, FramesOf(0.9), 1);
  EXPECT_NEAR(arrow, FramesOf(0.1), 1);

  next_->onClick.Invoke();
  EXPECT_FALSE(NextShown());
  // Next goes away within the press itself, while the arrow is allowed one more frame to follow.
  EXPECT_LE(FramesUntil([&] { return !arrow_->activeSelf(); }), 1);
}

TEST_F(CellPhoneTest, EachLineWaitsForItsPress) {
  Answer();
  // 600 frames without a press are far more than one line needs, so a call that moved on by itself
  // would show another text here.
  Frames(FramesOf(10));
  EXPECT_EQ(line_->text, CellPhoneConversation::Conversation()[0].text);
  EXPECT_TRUE(NextShown());
}

TEST_F(CellPhoneTest, ASecondCallStartsVisibleAndRinging) {
  Answer();
  for (int i = 0; i < 6; ++i) {
    ASSERT_GE(FramesUntil([&] { return NextShown(); }), 0);
    // The press comes on the very frame Next appears, before the arrow is due, so this also runs
    // the whole call with early presses.
    next_->onClick.Invoke();
  }
  ASSERT_GE(FramesUntil([&] { return !panel_->activeSelf(); }), 0);

  call_->ShowIncommingCall();
  // The first call left the group at opacity 0, so the second must reset it or it would ring
  // unseen.
  EXPECT_FLOAT_EQ(group_->alpha, 1);
  EXPECT_TRUE(incoming_->activeSelf());
  EXPECT_FALSE(call_->conversationFinished);
}

}  // namespace

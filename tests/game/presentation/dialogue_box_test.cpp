/*
 * Follows a speech bubble through showing a line: ShowMsg clears the label and doneType, enables
 * the canvas and pops the body in for half a second. The text is then typed one character per
 * rendered frame, and after a hold of 0.3 s doneType turns true. That flag is what the tests wait
 * on, and the canvas stays visible until HideMsg. The remaining tests cover where the bubble sits,
 * which camera it takes and how it turns.
 */
#include "game/presentation/DialogueBox.h"

#include <gtest/gtest.h>

#include <string>

#include "PresentationFixture.h"

namespace {

using eng::GameObject;
using eng::Vec3;
using game::DialogueBox;
using test::FramesOf;

class DialogueBoxTest : public test::PresentationTest {
 protected:
  void SetUp() override {
    // The camera has to exist before the bubble wakes, because the box takes its main camera on
    // activation.
    camera_ = MakeMainCamera("MainCamera", {0, 3, -8});
    GameObject* bubble = MakeCanvas("SpeechBubble", eng::RenderMode::WorldSpace);
    Built(bubble, [&] {
      body_ = GameObject::Create("Body", bubble);
      label_ = MakeLabel(body_, "Message");
      box_ = bubble->AddComponent<DialogueBox>();
      box_->dialogueBody = body_;
      box_->myRenderCanvas = bubble->GetComponent<eng::Canvas>();
      box_->msgTxt = label_;
      box_->positionOnConversation = {0, 2.2f, 0};
      box_->posOnCounter = {0.4f, 2.6f, 0.3f};
    });
  }

  const std::string& Shown() const { return label_->text; }
  eng::Canvas& Canvas() const { return *box_->myRenderCanvas; }

  eng::Camera* camera_ = nullptr;
  GameObject* body_ = nullptr;
  eng::Text* label_ = nullptr;
  DialogueBox* box_ = nullptr;
};

TEST_F(DialogueBoxTest, AnEmptyLinePopsInForHalfASecondAndHoldsThreeTenths) {
  box_->ShowMsg("");
  EXPECT_TRUE(Canvas().enabled());
  // With nothing to type, the pop-in and the hold follow each other directly: 0.8 s, or 48 frames.
  EXPECT_NEAR(FramesUntil([&] { return box_->doneType; }), FramesOf(0.5 + 0.3), 2);
  EXPECT_TRUE(Canvas().enabled());  // done, still visible
}

TEST_F(DialogueBoxTest, ALineIsTypedOneCharacterPerFrameAfterThePopIn) {
  const std::string line(60, 'x');
  box_->ShowMsg(line);
  int popIn = FramesUntil([&] { return !Shown().empty(); });
  EXPECT_NEAR(popIn, FramesOf(0.5), 1);
  // Counting starts from what is already shown, since the first character can be there when the
  // pop-in wait ends. From then on each frame must add exactly one.
  for (size_t expected = Shown().size(); expected < line.size(); ++expected) {
    ASSERT_EQ(Shown().size(), expected);
    Frames(1);
  }
  EXPECT_EQ(Shown(), line);
  EXPECT_FALSE(box_->doneType);
  EXPECT_NEAR(FramesUntil([&] { return box_->doneType; }), FramesOf(0.3), 1);
}

// Typing goes by frames, not by time: at 1/20 s per frame the same 60 characters take three
// seconds instead of one. The 200 steps leave ample room for the pop-in as well.
TEST_F(DialogueBoxTest, SixtyCharactersTakeSixtyRenderedFramesWhateverTheFrameRate) {
  for (float frameTime : {1.0f / 60.0f, 1.0f / 20.0f}) {
    SCOPED_TRACE(frameTime);
    test::RenderedText rendered(world(), label_);
    // ShowMsg empties the label before the next render, so the full line left by the first round
    // does not get into the second round's recording.
    box_->ShowMsg(std::string(60, 'y'));
    for (int i = 0; i < 200; ++i) world().Step(frameTime);
    int first = rendered.FirstFrameWithLength(1);
    ASSERT_GE(first, 0);
    EXPECT_EQ(rendered.FirstFrameWithLength(60) - first + 1, 60);
    for (int length = 1; length <= 60; ++length)
      EXPECT_EQ(rendered.FirstFrameWithLength(static_cast<size_t>(length)), first + length - 1);
  }
}

// In UTF-8 the é takes two bytes. Typing byte by byte would show half a letter for one frame, so
// the text must go from 3 bytes straight to 5.
TEST_F(DialogueBoxTest, AccentedLettersAreTypedWhole) {
  box_->ShowMsg("Café");
  FramesUntil([&] { return Shown() == "Caf"; });
  Frames(1);
  EXPECT_EQ(Shown(), "Café");
}

TEST_F(DialogueBoxTest, ShowingALineClearsDoneTypeEvenAfterAFinishedOne) {
  box_->ShowMsg("Hi!");
  ASSERT_GE(FramesUntil([&] { return box_->doneType; }), 0);
  box_->ShowMsg("Next, please.");
  EXPECT_FALSE(box_->doneType);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(DialogueBoxTest, TheSlidingPopInStartsInvisibleBelowAndEndsInPlace) {
  box_->ShowMsg("Hello");
  // The start pose is set within ShowMsg, before any frame runs, so the body is not seen at full
  // size first.
  EXPECT_EQ(body_->transform().localScale, Vec3::Zero());
  EXPECT_EQ(body_->transform().localPosition, Vec3(0, -240, 0));
  Frames(FramesOf(0.25));
  EXPECT_GT(body_->transform().localPosition.y, -240);
  EXPECT_LT(body_->transform().localPosition.y, 0);
  Frames(FramesOf(0.25) + 1);
  EXPECT_EQ(body_->transform().localScale, Vec3::One());
  EXPECT_EQ(body_->transform().localPosition, Vec3::Zero());
}

TEST_F(DialogueBoxTest, ThePlayersBubbleOnlyScales) {
  box_->isAiPlayerDialogueBox = true;
  // A resting position other than zero shows that the player's bubble keeps its place, where the
  // sliding pop-in would end at zero.
  body_->transform().localPosition = {0, 10, 0};
  box_->ShowMsg("Hello");
  EXPECT_EQ(body_->transform().localScale, Vec3::Zero());
  Frames(FramesOf(0.5) + 1);
  EXPECT_EQ(body_->transform().localScale, Vec3::One());
  EXPECT_EQ(body_->transform().localPosition, Vec3(0, 10, 0));
}

// Typing goes on behind the hidden canvas and still sets doneType, so code waiting for the flag
// does not hang when the bubble is hidden early.
TEST_F(DialogueBoxTest, HidingDuringTypingOnlyHidesTheCanvas) {
  box_->ShowMsg("Welcome to the store!");
  Frames(FramesOf(0.5) + 3);
  box_->HideMsg();
  EXPECT_FALSE(Canvas().enabled());
  EXPECT_GE(FramesUntil([&] { return box_->doneType; }), 0);
  EXPECT_EQ(Shown(), "Welcome to the store!");
}

// Both lines write to the same label, so typing left over from the first would mix into or
// overwrite the second.
TEST_F(DialogueBoxTest, ANewLineStopsTheTypingOfAnEarlierOne) {
  box_->ShowMsg("A long first line that is still being typed");
  Frames(FramesOf(0.5) + 5);
  box_->ShowMsg("Second");
  ASSERT_GE(FramesUntil([&] { return box_->doneType; }), 0);
  EXPECT_EQ(Shown(), "Second");
}

TEST_F(DialogueBoxTest, TheCounterPositionHoldsForLaterLinesUntilSetAgain) {
  box_->SetDialogueCanvasPosition(true);
  box_->ShowMsg("Here is my basket.");
  EXPECT_EQ(Canvas().transform().localPosition, box_->posOnCounter);
  FramesUntil([&] { return box_->doneType; });
  box_->ShowMsg("Thanks!");
  EXPECT_EQ(Canvas().transform().localPosition, box_->posOnCounter);
  box_->SetDialogueCanvasPosition(false);
  EXPECT_EQ(Canvas().transform().localPosition, box_->positionOnConversation);
}

TEST_F(DialogueBoxTest, ABubbleThatLooksAtTheCameraLiesParallelToTheScreen) {
  camera_->transform().SetEulerAngles({20, 35, 0});
  eng::Transform& bubble = box_->gameObject()->transform();
  // A half turn away from the default makes it visible whether the box leaves the rotation alone
  // while canLookAtCam is off.
  const eng::Quat inHierarchy = eng::Quat::Euler(0, 180, 0);
  bubble.SetRotation(inHierarchy);
  Frames(1);
  EXPECT_LT(eng::Quat::Angle(bubble.rotation(), inHierarchy), 0.1f);  // off by default

  box_->canLookAtCam = true;
  Frames(1);
  // The bubble copies the camera's rotation instead of turning towards its position, which keeps
  // the text flat to the screen even off-centre.
  EXPECT_LT(eng::Quat::Angle(bubble.rotation(), camera_->transform().rotation()), 0.1f);
}

TEST_F(DialogueBoxTest, TheCameraIsTakenOnEachActivation) {
  ASSERT_EQ(box_->mainCamera, camera_);
  camera_->gameObject()->SetActive(false);
  eng::Camera* cinematic = MakeMainCamera("CinematicCamera", {0, 5, 5});
  // Turning the bubble off and on is what triggers the new lookup; the old camera is inactive by
  // then, so the cinematic one is found.
  box_->gameObject()->SetActive(false);
  box_->gameObject()->SetActive(true);
  EXPECT_EQ(box_->mainCamera, cinematic);
}

}  // namespace

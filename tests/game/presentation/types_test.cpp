// Scene data reaches every scene-set field of the presentation components.
#include <gtest/gtest.h>

#include "engine/data/Registry.h"
#include "game/presentation/BillBoard_LookatCam.h"
#include "game/presentation/CellPhoneConversation.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/DialogueBox.h"
#include "game/presentation/InstructionBox.h"
#include "game/presentation/PresentationTypes.h"
#include "support/RegisteredComponent.h"

namespace {

using eng::Vec3;

class PresentationTypes : public ::testing::Test {
 protected:
  // The registry member is already constructed when this body runs. Each test gets its own fixture
  // object, so the types are registered once per registry.
  PresentationTypes() { game::RegisterPresentationTypes(registry_); }
  eng::data::ComponentRegistry registry_;
};

TEST_F(PresentationTypes, TheCameraHandlersTimingsComeFromTheScene) {
  // Keys must match the registered field names letter for letter, including the spelling of
  // fadedela. The duration is read back through FadeDuration(), the delay straight from the field.
  auto handler = test::BuildRegistered<game::CinCamHandler>(registry_, "CinCamHandler", R"({
      "mainBrainCam": "Presentation/CinematicCamera", "defaultVirtualCam": "Presentation/DefaultVirtualCam",
      "fadedela": 0.4, "fadeDuration": 1.5, "screenFader": "Presentation/FadeCanvas/ScreenCover"})");
  ASSERT_NE(handler, nullptr);
  EXPECT_FLOAT_EQ(handler->fadedela, 0.4f);
  EXPECT_FLOAT_EQ(handler->FadeDuration(), 1.5f);
}

// Three-number arrays become Vec3 values in x, y, z order; the different numbers in posOnCounter
// would show up swapped axes.
TEST_F(PresentationTypes, ASpeechBubbleTakesItsPositionsAndStyleFromTheScene) {
  auto bubble = test::BuildRegistered<game::DialogueBox>(registry_, "DialogueBox", R"({
      "dialogueBody": "Bubble/Body", "myRenderCanvas": "Bubble", "msgTxt": "Bubble/Body/Text",
      "canLookAtCam": true, "positionOnConversation": [0, 2.1, 0], "posOnCounter": [0.5, 2.4, -0.2],
      "isAiPlayerDialogueBox": true})");
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->canLookAtCam);
  EXPECT_TRUE(bubble->isAiPlayerDialogueBox);
  EXPECT_EQ(bubble->positionOnConversation, Vec3(0, 2.1f, 0));
  EXPECT_EQ(bubble->posOnCounter, Vec3(0.5f, 2.4f, -0.2f));
}

TEST_F(PresentationTypes, ThePanelsAndThePhoneCallReadTheirSceneParts) {
  EXPECT_NE(test::BuildRegistered<game::InstructionBox>(registry_, "InstructionBox", R"({
      "instructionBar": "P/Bar", "instructionBarMsg": "P/Bar/Text", "instructionBarBtn": "P/Bar/Next",
      "instructionBox": "P/Box", "instructionMsg": "P/Box/Text", "instructionBoxBtn": "P/Box/Next"})"),
            nullptr);
  // Builds from an empty object, so this component must not depend on any scene field being
  // present.
  EXPECT_NE(test::BuildRegistered<game::BillBoard_LookatCam>(registry_, "BillBoard_LookatCam", "{}"),
            nullptr);
  // Colours come in two notations, a hex string and an array of four channels, and callerMsgColor
  // mixes them in one list. The check on its second entry covers the array form.
  auto call = test::BuildRegistered<game::CellPhoneConversation>(registry_, "CellPhoneConversation", R"({
      "incomeCallPanel": "C/In", "callReceieveBtn": "C/In/Answer", "recievedCallPanel": "C/Call",
      "converserName": "C/Call/Name", "conversationMsgTxt": "C/Call/Text", "nextArrow": "C/Call/Arrow",
      "nextBtn": "C/Call/Next", "playerMsgColor": ["#ff80ab", "#ffffff"],
      "callerMsgColor": ["#4fc3f7", [1, 1, 0, 1]]})");
  ASSERT_NE(call, nullptr);
  // Stops the test before the index below could run past a short list.
  ASSERT_EQ(call->callerMsgColor.size(), 2u);
  EXPECT_EQ(call->callerMsgColor[1], eng::Color(1, 1, 0, 1));
}

}  // namespace

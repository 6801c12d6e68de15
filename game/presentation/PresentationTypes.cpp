// Registers the camera handler, speech bubbles, instruction panel, billboards and phone call.
#include "game/presentation/PresentationTypes.h"

#include "engine/data/Registry.h"
#include "game/presentation/BillBoard_LookatCam.h"
#include "game/presentation/CameraFeedOverlay.h"
#include "game/presentation/CellPhoneConversation.h"
#include "game/presentation/CinCamHandler.h"
#include "game/presentation/DialogueBox.h"
#include "game/presentation/InstructionBox.h"
#include "game/presentation/ObjectiveLine.h"
#include "game/presentation/SeatPose.h"
#include "game/presentation/ShotCheck.h"

namespace game {

void RegisterPresentationTypes(eng::data::ComponentRegistry& registry) {
  registry.Register<CinCamHandler>("CinCamHandler")
      .Field("mainBrainCam", &CinCamHandler::mainBrainCam)
      .Field("defaultVirtualCam", &CinCamHandler::defaultVirtualCam)
      .Field("fadedela", &CinCamHandler::fadedela)
      .Field("fadeDuration", &CinCamHandler::fadeDuration)
      .Field("screenFader", &CinCamHandler::screenFader)
      .Method("DisableLastCam", &CinCamHandler::DisableLastCam)
      .Method("SetCamBrainState", &CinCamHandler::SetCamBrainState)
      .Method("FadeScreen", &CinCamHandler::FadeScreen)
      .Method("ShowScreenShift", &CinCamHandler::ShowScreenShift)
      .Method("ScreenFadeBlock", &CinCamHandler::ScreenFadeBlock);
  registry.Register<DialogueBox>("DialogueBox")
      .Field("dialogueBody", &DialogueBox::dialogueBody)
      .Field("myRenderCanvas", &DialogueBox::myRenderCanvas)
      .Field("msgTxt", &DialogueBox::msgTxt)
      .Field("canLookAtCam", &DialogueBox::canLookAtCam)
      .Field("positionOnConversation", &DialogueBox::positionOnConversation)
      .Field("posOnCounter", &DialogueBox::posOnCounter)
      .Field("isAiPlayerDialogueBox", &DialogueBox::isAiPlayerDialogueBox)
      .Field("clearOfTop", &DialogueBox::clearOfTop)
      .Method("ShowMsg", &DialogueBox::ShowMsg)
      .Method("HideMsg", &DialogueBox::HideMsg)
      .Method("SetDialogueCanvasPosition", &DialogueBox::SetDialogueCanvasPosition);
  registry.Register<ObjectiveLine>("ObjectiveLine")
      .Field("instructions", &ObjectiveLine::instructions)
      .Field("panel", &ObjectiveLine::panel)
      .Field("label", &ObjectiveLine::label)
      .Field("playerControls", &ObjectiveLine::playerControls)
      .Field("doneInCutScene", &ObjectiveLine::doneInCutScene);
  registry.Register<InstructionBox>("InstructionBox")
      .Field("instructionBar", &InstructionBox::instructionBar)
      .Field("instructionBarMsg", &InstructionBox::instructionBarMsg)
      .Field("instructionBarBtn", &InstructionBox::instructionBarBtn)
      .Field("instructionBox", &InstructionBox::instructionBox)
      .Field("instructionMsg", &InstructionBox::instructionMsg)
      .Field("instructionBoxBtn", &InstructionBox::instructionBoxBtn)
      .Method("ShowInstructionBar", &InstructionBox::ShowInstructionBar)
      .Method("ShowInstructionBox", &InstructionBox::ShowInstructionBox)
      .Method("SetInstructionView", &InstructionBox::SetInstructionView)
      .Method("NextBtnPressed", &InstructionBox::NextBtnPressed)
      .Method("SetNextButton", &InstructionBox::SetNextButton);
  registry.Record<CameraFeedOverlay::Feed>("CameraFeed")
      .Field("camera", &CameraFeedOverlay::Feed::camera)
      .Field("label", &CameraFeedOverlay::Feed::label);
  registry.Register<CameraFeedOverlay>("CameraFeedOverlay")
      .Field("feeds", &CameraFeedOverlay::feeds)
      .Field("overlay", &CameraFeedOverlay::overlay)
      .Field("label", &CameraFeedOverlay::label);
  registry.Register<SeatPose>("SeatPose")
      .Field("pose", &SeatPose::pose)
      .Field("leftHandOn", &SeatPose::leftHandOn)
      .Field("rightHandOn", &SeatPose::rightHandOn)
      .Field("within", &SeatPose::within);
  registry.Register<ShotPath>("ShotPath").Field("shots", &ShotPath::shots).Field("cuts", &ShotPath::cuts);
  registry.Register<ShotFraming>("ShotFraming")
      .Field("bubble", &ShotFraming::bubble)
      .Field("speaker", &ShotFraming::speaker)
      .Field("at", &ShotFraming::at);
  registry.Register<BillBoard_LookatCam>("BillBoard_LookatCam")
      .Method("SetMainCamera", &BillBoard_LookatCam::SetMainCamera);
  registry.Register<CellPhoneConversation>("CellPhoneConversation")
      .Field("incomeCallPanel", &CellPhoneConversation::incomeCallPanel)
      .Field("callReceieveBtn", &CellPhoneConversation::callReceieveBtn)
      .Field("recievedCallPanel", &CellPhoneConversation::recievedCallPanel)
      .Field("converserName", &CellPhoneConversation::converserName)
      .Field("conversationMsgTxt", &CellPhoneConversation::conversationMsgTxt)
      .Field("nextArrow", &CellPhoneConversation::nextArrow)
      .Field("nextBtn", &CellPhoneConversation::nextBtn)
      .Field("playerMsgColor", &CellPhoneConversation::playerMsgColor)
      .Field("callerMsgColor", &CellPhoneConversation::callerMsgColor)
      .Method("ShowIncommingCall", &CellPhoneConversation::ShowIncommingCall)
      .Method("CallRecievedBtnPress", &CellPhoneConversation::CallRecievedBtnPress);
}

}  // namespace game

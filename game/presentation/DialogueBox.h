// A speech bubble: a world-space canvas above a character in which one line is typed out.
// ShowMsg pops the bubble's body in over 0.5 s, types the line one character per frame, holds
// 0.3 s and then sets `doneType`; the bubble stays up until HideMsg. With `canLookAtCam` the
// bubble lies parallel to the screen of the main camera taken when it was last activated. With
// `clearOfTop` its top stays that many units of the 1080-high screen below the screen's top
// edge, where a top banner ad would cover it, moving down in the view as far as it must.
#pragma once

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

class DialogueBox : public eng::Component {
 public:
  static constexpr float kPopInSeconds = 0.5f;
  static constexpr float kHoldSeconds = 0.3f;
  // Where the sliding pop-in starts, below the body's resting place.
  static constexpr eng::Vec3 kPopInOffset{0, -240, 0};
  static constexpr float kReferenceHeight = 1080;  // the screen height `clearOfTop` is measured on

  eng::Ref<eng::GameObject> dialogueBody;  // what the pop-in scales and moves
  eng::Ref<eng::Canvas> myRenderCanvas;
  eng::Ref<eng::Text> msgTxt;
  bool doneType = false;
  bool canLookAtCam = false;
  eng::Ref<eng::Camera> mainCamera;
  eng::Vec3 positionOnConversation;
  eng::Vec3 posOnCounter;
  // Pops in by scaling only (true) or by sliding up while scaling (false).
  bool isAiPlayerDialogueBox = false;
  float clearOfTop = 0;

  // Returns at once. A new line stops the typing of an earlier one that is not finished.
  void ShowMsg(std::string msg);
  // Only hides the canvas; typing that is under way goes on and still sets `doneType`.
  void HideMsg();
  // Puts the bubble's canvas at `posOnCounter` (true) or `positionOnConversation` (false).
  void SetDialogueCanvasPosition(bool isCounter);
  eng::Routine TypeText(std::string text, eng::Ref<eng::Text> label);

  void OnEnable() override;
  void Update() override;

 private:
  void KeepBelowTopBand();
  eng::tween::Tween PopIn(eng::Transform& body) const;
  void StartTyping(std::string msg);

  eng::tween::Tween popIn_;
  eng::RoutineId typing_;
  eng::Vec3 shifted_;  // the move down of the last frame, in the parent's space
};

}  // namespace game

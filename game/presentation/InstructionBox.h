// The screen-space instruction panel with its two faces: the instruction bar (a one-line
// objective at the top of the screen) and the instruction box (a larger panel). Either face
// types its text after 0.7 s, one character per frame, and shows the Next buttons 1 s after
// the last character. Next sets `nextButtonPressed`, which level routines poll, and hides the
// whole panel; hiding the panel's root also ends typing still under way.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class InstructionBox : public eng::Component {
 public:
  static constexpr float kBeforeTypingSeconds = 0.7f;
  static constexpr float kBeforeNextSeconds = 1.0f;
  static constexpr float kBarFadeSeconds = 0.7f;
  static constexpr float kPunchSeconds = 0.5f;
  static constexpr float kPunchAmount = 0.1f;

  eng::Ref<eng::GameObject> instructionBar;
  eng::Ref<eng::Text> instructionBarMsg;
  eng::Ref<eng::Button> instructionBarBtn;
  eng::Ref<eng::GameObject> instructionBox;
  eng::Ref<eng::Text> instructionMsg;
  eng::Ref<eng::Button> instructionBoxBtn;
  // The bar's opacity, looked up on the bar the first time it is shown.
  eng::Ref<eng::CanvasGroup> barCg;
  bool nextButtonPressed = false;
  // The whole text of the instruction shown last, on either face.
  std::string shownMessage;

  // Each returns at once; showing a face again restarts its typing.
  void ShowInstructionBar(std::string msgToShow);
  void ShowInstructionBox(std::string msgToShow);
  // true: clears `nextButtonPressed` and shows the panel's root, the faces as they were.
  // false: hides the root, both faces and both Next buttons.
  void SetInstructionView(bool v);
  void NextBtnPressed();
  void SetNextButton(bool v);
  eng::Routine TypeText(std::string text, eng::Ref<eng::Text> label);

  // Both Next buttons call NextBtnPressed.
  void Awake() override;

 private:
  void FadeInBar();

  eng::RoutineId barTyping_;
  eng::RoutineId boxTyping_;
  eng::tween::Tween barFade_;
  eng::tween::Tween punch_;
};

}  // namespace game

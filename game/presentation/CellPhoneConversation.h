// The full-screen phone call that announces the delivery: an incoming-call screen with an answer
// button, then six lines typed one after another under the speaker's name, each closed by the
// Next button. After the last line `conversationFinished` is set and the panel fades out over
// 0.5 s and switches itself off. The panel's object carries an opacity group for that fade.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class CellPhoneConversation : public eng::Component {
 public:
  static constexpr float kHoldSeconds = 0.3f;
  static constexpr float kBeforeNextSeconds = 0.9f;
  static constexpr float kBeforeArrowSeconds = 0.1f;
  static constexpr float kFadeOutSeconds = 0.5f;

  struct Line {
    const char* speaker;
    const char* text;
    bool byCaller;
  };
  static const std::vector<Line>& Conversation();

  eng::Ref<eng::GameObject> incomeCallPanel;
  eng::Ref<eng::Button> callReceieveBtn;
  eng::Ref<eng::GameObject> recievedCallPanel;
  eng::Ref<eng::Text> converserName;
  eng::Ref<eng::Text> conversationMsgTxt;
  eng::Ref<eng::GameObject> nextArrow;
  eng::Ref<eng::Button> nextBtn;
  bool conversationFinished = false;
  std::vector<eng::Color> playerMsgColor;  // [0] name, [1] line
  std::vector<eng::Color> callerMsgColor;  // [0] name, [1] line
  bool doneType = false;

  void ShowIncommingCall();
  void CallRecievedBtnPress();
  eng::Routine StartConversation();
  eng::Routine ShowDialogue(std::string nameOfSpeaker, std::string dialogueMsg, std::vector<eng::Color> c);
  eng::Routine WaitForDialogueBtn();
  eng::Routine TypeText(std::string text);

  // Wires the answer button and the Next button, which hides itself when pressed.
  void Awake() override;
  // Back to ringing: the incoming-call screen, empty labels, the panel fully opaque.
  void OnEnable() override;

 private:
  bool NextButtonShown() const;
  void FadeOut();
};

}  // namespace game

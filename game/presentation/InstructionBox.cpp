// The instruction bar and box: showing, typing, Next and hiding.
#include "game/presentation/InstructionBox.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/presentation/Typewriter.h"

namespace game {

namespace {

// Runs a panel whose two faces share one root, each face typing its text in a coroutine of its
// own. Showing a face opens the root first and then starts the typing, whose last step reveals the
// Next buttons; pressing one raises nextButtonPressed and closes everything. The flag stays up
// until the panel is next opened, so a poller can still read it after the panel has gone.
void SetObjectActive(const eng::Ref<eng::GameObject>& object, bool v) {
  if (object) object->SetActive(v);
}

void SetButtonShown(const eng::Ref<eng::Button>& button, bool v) {
  if (button) button->gameObject()->SetActive(v);
}

}  // namespace

void InstructionBox::Awake() {
  for (const auto& button : {instructionBarBtn, instructionBoxBtn}) {
    if (!button) continue;
    // The listener holds a Ref and tests it, so a press that comes after this component is
    // destroyed does nothing.
    button->onClick.AddListener([self = eng::Ref<InstructionBox>(this)] {
      if (self) self->NextBtnPressed();
    });
  }
}

void InstructionBox::ShowInstructionBar(std::string msgToShow) {
  SetInstructionView(true);
  SetObjectActive(instructionBar, true);
  FadeInBar();
  shownMessage = msgToShow;
  StopCoroutine(barTyping_);
  barTyping_ = StartCoroutine(TypeText(std::move(msgToShow), instructionBarMsg));
}

void InstructionBox::FadeInBar() {
  if (!barCg && instructionBar) barCg = instructionBar->GetComponent<eng::CanvasGroup>();
  if (!barCg) return;
  // The earlier fade is killed so that two tweens never drive the same opacity; From(0) makes a
  // repeated show start transparent again.
  barFade_.Kill();
  barFade_ = eng::tween::Fade(*barCg, 1.0f, kBarFadeSeconds).From(0.0f);
}

void InstructionBox::ShowInstructionBox(std::string msgToShow) {
  SetInstructionView(true);
  SetObjectActive(instructionBox, true);
  shownMessage = msgToShow;
  StopCoroutine(boxTyping_);
  boxTyping_ = StartCoroutine(TypeText(std::move(msgToShow), instructionMsg));
  if (!instructionBox) return;
  punch_.Kill(true);  // back to the resting scale, which the new punch springs back to
  float a = kPunchAmount;
  punch_ = eng::tween::PunchScale(instructionBox->transform(), {a, a, a}, kPunchSeconds, 10, 1);
}

void InstructionBox::SetInstructionView(bool v) {
  if (v) {
    // Cleared on each opening, so a press on the previous instruction cannot count for this one.
    nextButtonPressed = false;
    gameObject()->SetActive(true);
    return;
  }
  gameObject()->SetActive(false);
  SetObjectActive(instructionBox, false);
  SetObjectActive(instructionBar, false);
  SetNextButton(false);
}

void InstructionBox::NextBtnPressed() {
  nextButtonPressed = true;
  SetInstructionView(false);
}

void InstructionBox::SetNextButton(bool v) {
  SetButtonShown(instructionBarBtn, v);
  SetButtonShown(instructionBoxBtn, v);
}

eng::Routine InstructionBox::TypeText(std::string text, eng::Ref<eng::Text> label) {
  if (label) label->text.clear();
  co_await eng::WaitForSeconds(kBeforeTypingSeconds);
  co_await TypeCharacters(label, std::move(text));
  co_await eng::WaitForSeconds(kBeforeNextSeconds);
  SetNextButton(true);
}

}  // namespace game

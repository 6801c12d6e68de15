// The phone call: its six lines, their typing, the Next presses and the fade-out.
#include "game/presentation/CellPhoneConversation.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/presentation/Typewriter.h"

namespace game {

namespace {

void SetObjectActive(const eng::Ref<eng::GameObject>& object, bool v) {
  if (object) object->SetActive(v);
}

void SetLabel(const eng::Ref<eng::Text>& label, std::string text, eng::Color color) {
  if (!label) return;
  label->text = std::move(text);
  label->color = color;
}

// Entry `i` of a scene-set colour pair; a pair set short falls back to white.
eng::Color ColorAt(const std::vector<eng::Color>& colors, size_t i) {
  // A pair holding just one colour tints the name and leaves the line white.
  return i < colors.size() ? colors[i] : eng::Color::White();
}

}  // namespace

// The lines are in speaking order, and byCaller picks the colour pair. The list is static, so the
// reference stays valid while StartConversation is suspended between lines.
const std::vector<CellPhoneConversation::Line>& CellPhoneConversation::Conversation() {
  static const std::vector<Line> lines = {
      {"Delivery Guy:", "Hello! Am i talking with Ms. Stela?", true},
      {"Stela:", "Yes! i am the manager Stela in Super Market.", false},
      {"Delivery Guy:", "Great! Miss Stela i am here with goods you have ordered.", true},
      {"Stela:", "Thank God just in time! our customers were going creazy over the short supply.", false},
      {"Delivery Guy:",
       "Glad we make it on time! come open the Store back door so we can proceed with delivery.", true},
      {"Stela:", "On My Way!", false},
  };
  return lines;
}

void CellPhoneConversation::Awake() {
  auto self = eng::Ref<CellPhoneConversation>(this);
  if (callReceieveBtn)
    callReceieveBtn->onClick.AddListener([self] {
      if (self) self->CallRecievedBtnPress();
    });
  if (nextBtn)
    nextBtn->onClick.AddListener([self] {
      // Hiding the button is the whole signal of a press: WaitForDialogueBtn polls for it and then
      // lets the next line begin.
      if (self && self->nextBtn) self->nextBtn->gameObject()->SetActive(false);
    });
}

void CellPhoneConversation::OnEnable() {
  conversationFinished = false;
  SetObjectActive(incomeCallPanel, true);
  SetObjectActive(recievedCallPanel, false);
  if (converserName) converserName->text.clear();
  if (conversationMsgTxt) conversationMsgTxt->text.clear();
  // A call shown again after the fade-out of an earlier one starts visible.
  if (auto* group = GetComponent<eng::CanvasGroup>()) group->alpha = 1;
}

void CellPhoneConversation::ShowIncommingCall() { gameObject()->SetActive(true); }

void CellPhoneConversation::CallRecievedBtnPress() {
  SetObjectActive(incomeCallPanel, false);
  SetObjectActive(recievedCallPanel, true);
  StartCoroutine(StartConversation());
}

eng::Routine CellPhoneConversation::StartConversation() {
  co_await eng::WaitForEndOfFrame{};
  // Each line is awaited to its end, the Next press included, so two lines never type over each
  // other.
  for (const Line& line : Conversation())
    co_await ShowDialogue(line.speaker, line.text, line.byCaller ? callerMsgColor : playerMsgColor);
  // Set before the fade, so code polling the flag can go on while the panel is still visible for
  // another 0.5 s.
  conversationFinished = true;
  FadeOut();
}

void CellPhoneConversation::FadeOut() {
  auto* group = GetComponent<eng::CanvasGroup>();
  // With no opacity group there is nothing to fade, so the panel goes off at once.
  if (!group) {
    gameObject()->SetActive(false);
    return;
  }
  // The panel is switched off only when the fade is complete; the Ref covers a panel destroyed in
  // the meantime.
  eng::tween::Fade(*group, 0.0f, kFadeOutSeconds).OnComplete([self = eng::Ref<CellPhoneConversation>(this)] {
    if (self) self->gameObject()->SetActive(false);
  });
}

// Takes its arguments by value because the coroutine outlives the call that starts it: the copies
// stay in its frame across the waits. In the colours, entry 0 is for the name and entry 1 for the
// message.
eng::Routine CellPhoneConversation::ShowDialogue(std::string nameOfSpeaker, std::string dialogueMsg,
                                                 std::vector<eng::Color> c) {
  SetLabel(converserName, std::move(nameOfSpeaker), ColorAt(c, 0));
  if (conversationMsgTxt) conversationMsgTxt->color = ColorAt(c, 1);
  co_await TypeText(std::move(dialogueMsg));
  co_await WaitForDialogueBtn();
}

eng::Routine CellPhoneConversation::TypeText(std::string text) {
  // doneType stays false during the typing and the 0.3 s hold after it, and turns true only then.
  doneType = false;
  if (conversationMsgTxt) conversationMsgTxt->text.clear();
  co_await TypeCharacters(conversationMsgTxt, std::move(text));
  co_await eng::WaitForSeconds(kHoldSeconds);
  doneType = true;
}

eng::Routine CellPhoneConversation::WaitForDialogueBtn() {
  // Together with the hold in TypeText, the button appears 1.2 s (0.3 + 0.9) after the typing ends
  // and the arrow 0.1 s later.
  co_await eng::WaitForSeconds(kBeforeNextSeconds);
  if (nextBtn) nextBtn->gameObject()->SetActive(true);
  co_await eng::WaitForSeconds(kBeforeArrowSeconds);
  SetObjectActive(nextArrow, true);
  // A press made before the arrow shows is not lost, since the button is already hidden and the
  // wait ends at once. A missing button also counts as hidden, so the call then runs on without
  // presses.
  co_await eng::WaitUntil([this] { return !NextButtonShown(); });
  SetObjectActive(nextArrow, false);
}

bool CellPhoneConversation::NextButtonShown() const { return nextBtn && nextBtn->gameObject()->activeSelf(); }

}  // namespace game

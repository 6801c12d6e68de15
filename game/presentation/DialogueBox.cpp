// The speech bubble's pop-in, typewriter, hold and orientation.
#include "game/presentation/DialogueBox.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Typewriter.h"

namespace game {

// Speaks one line at a time in a bubble whose stages chain into one another: the end of the pop-in
// starts the typing coroutine, and the end of that coroutine sets doneType. ShowMsg may be called
// at any moment and begins the chain afresh. The camera is taken on activation only, so a later
// change of main camera is not followed until the bubble is activated again.
void DialogueBox::OnEnable() { mainCamera = eng::Camera::main(); }

void DialogueBox::Update() {
  if (!canLookAtCam || !mainCamera) return;
  transform().SetRotation(mainCamera->transform().rotation());
  KeepBelowTopBand();
}

void DialogueBox::KeepBelowTopBand() {
  eng::Transform& self = transform();
  self.localPosition -= shifted_;
  shifted_ = {};
  if (clearOfTop <= 0 || !myRenderCanvas || !myRenderCanvas->isActiveAndEnabled()) return;
  const eng::RectTransform& rect = eng::RectTransform::Of(*myRenderCanvas->gameObject());
  const eng::Vec3 top = myRenderCanvas->transform().TransformPoint({0, rect.placement().localRect().max.y, 0});
  const eng::Vec3 onScreen = mainCamera->WorldToScreenPoint(top);
  const float height = static_cast<float>(eng::Screen::height());
  const float over = onScreen.y - height * (1 - clearOfTop / kReferenceHeight);
  if (onScreen.z <= 0 || over <= 0) return;
  const float metresPerPixel = 2 * onScreen.z * std::tan(0.5f * mainCamera->fieldOfView * eng::kDeg2Rad) / height;
  const eng::Vec3 lowered = self.position() - mainCamera->transform().up() * (over * metresPerPixel);
  const eng::Vec3 before = self.localPosition;
  self.localPosition = self.parent() ? self.parent()->InverseTransformPoint(lowered) : lowered;
  shifted_ = self.localPosition - before;
}

void DialogueBox::ShowMsg(std::string msg) {
  doneType = false;
  if (myRenderCanvas) myRenderCanvas->SetEnabled(true);
  if (msgTxt) msgTxt->text.clear();
  // Killing the tween drops its completion callback, which would otherwise start typing the
  // earlier line over this one.
  popIn_.Kill();
  StopCoroutine(typing_);
  if (!dialogueBody) {
    StartTyping(std::move(msg));
    return;
  }
  popIn_ = PopIn(dialogueBody->transform());
  popIn_.OnComplete([self = eng::Ref<DialogueBox>(this), msg = std::move(msg)] {
    if (self) self->StartTyping(msg);
  });
}

eng::tween::Tween DialogueBox::PopIn(eng::Transform& body) const {
  namespace tween = eng::tween;
  auto grow = tween::Scale(body, eng::Vec3::One(), kPopInSeconds).From(eng::Vec3::Zero());
  if (isAiPlayerDialogueBox) return grow;
  auto rise = tween::LocalMove(body, eng::Vec3::Zero(), kPopInSeconds).From(kPopInOffset);
  // Joined, the two tweens run side by side, so the sequence lasts 0.5 s rather than 1 s and
  // completes once for both.
  return tween::NewSequence().Append(rise).Join(grow);
}

void DialogueBox::StartTyping(std::string msg) { typing_ = StartCoroutine(TypeText(std::move(msg), msgTxt)); }

void DialogueBox::HideMsg() {
  if (myRenderCanvas) myRenderCanvas->SetEnabled(false);
}

void DialogueBox::SetDialogueCanvasPosition(bool isCounter) {
  eng::Transform& bubble = myRenderCanvas ? myRenderCanvas->transform() : transform();
  bubble.localPosition = isCounter ? posOnCounter : positionOnConversation;
}

eng::Routine DialogueBox::TypeText(std::string text, eng::Ref<eng::Text> label) {
  if (label) label->text.clear();
  co_await TypeCharacters(label, std::move(text));
  co_await eng::WaitForSeconds(kHoldSeconds);
  doneType = true;
}

}  // namespace game

/*
 * Plays a scan as two tween sequences set up in the same call: one carries the body to the
 * scanning pose and then shows the ray, the other waits out a computed delay, hides the ray and
 * carries the body home. A third, endless sequence sweeps the ray and is tied to the scanning
 * sound, so killing it is what silences the scanner. The rest pose must have been recorded on
 * load, as the lift and the return are built from it.
 */
#include "game/checkout/BarCodeScaner.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/tween/Tweens.h"
#include "game/ui/AudioController.h"

namespace game {

namespace {

constexpr float kLiftTime = 0.1f;

void PlaySfx(ClipName clip) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(clip);
}

}  // namespace

void BarCodeScaner::Awake() {
  if (!barCodeHandle) return;
  barCodeInitPosition = barCodeHandle->transform().position();
  barCodeInitRotation = barCodeHandle->transform().localEulerAngles();
}

void BarCodeScaner::OnDestroy() {
  // A scan cut short by the scanner's end must not leave its looping sound behind.
  raySequence.Kill();
}

void BarCodeScaner::StartScaning(float sT, std::function<void()> completAction) {
  // This exit does not call completAction, so nothing that depends on it runs.
  if (!barCodeHandle || !barCodeEndPosition) {
    eng::Log::Error("BarCodeScaner on '" + gameObject()->name() + "' has no scanner body or scanning pose");
    return;
  }
  // The sequences of an earlier scan are left to run out.
  eng::Transform& handle = barCodeHandle->transform();
  const eng::Vec3 lifted = barCodeInitPosition + eng::Vec3{0, initPositionUp, 0};
  StartWayOut(handle, lifted);
  // Lift and swing out take 0.1 + 0.3 s by default, so for sT = 2 the ray shows at 0.4 s, the way
  // back starts at 2.4 s and the body is at rest at 2.8 s.
  StartWayBack(handle, lifted, sT + kLiftTime + barCodeTweenTime, std::move(completAction));
}

void BarCodeScaner::StartWayOut(eng::Transform& handle, eng::Vec3 lifted) {
  const eng::Transform& pose = barCodeEndPosition->transform();
  namespace tw = eng::tween;
  scannerSeq = tw::NewSequence();
  scannerSeq.Append(tw::Move(handle, lifted, kLiftTime))
      .Append(tw::Move(handle, pose.position(), barCodeTweenTime))
      // Joined after the straight move, so it sets the height last in every frame.
      .Join(tw::MoveY(handle, pose.position().y, barCodeTweenTime).SetEase(barCodeYMovementCurve))
      .Join(tw::LocalRotate(handle, eng::Quat::Euler(pose.localEulerAngles()), barCodeTweenTime));
  // Linked, as its callbacks reach this component.
  scannerSeq.SetLink(gameObject()).OnComplete([this] { ShowScannerRay(); });
}

void BarCodeScaner::StartWayBack(eng::Transform& handle, eng::Vec3 lifted, float delay,
                                 std::function<void()> completAction) {
  namespace tw = eng::tween;
  scannerSeqReverse = tw::NewSequence();
  // The turn back finishes together with the swing, so the last step is a straight move down onto
  // the rest.
  scannerSeqReverse.Append(tw::Move(handle, lifted, barCodeTweenTime))
      .Join(tw::LocalRotate(handle, eng::Quat::Euler(barCodeInitRotation), barCodeTweenTime))
      .Append(tw::Move(handle, barCodeInitPosition, kLiftTime));
  scannerSeqReverse.SetLink(gameObject()).SetDelay(delay).OnStart([this] { HideScannerRay(); });
  if (completAction) scannerSeqReverse.OnComplete(std::move(completAction));
}

void BarCodeScaner::ShowScannerRay() {
  // Without a ray the sound is skipped too, since it is the ray's sequence that stops it.
  if (!barcodeHandleRayHolder || !barCodeHandleRayImg) return;
  PlaySfx(ClipName::barcodeScaning);
  barcodeHandleRayHolder->SetActive(true);
  namespace tw = eng::tween;
  eng::Transform& holder = barcodeHandleRayHolder->transform();
  eng::Ref<eng::ShapeRenderer> ray = barCodeHandleRayImg;
  // By default the angle runs from -20 to 20 degrees in 0.5 s, while alpha rises from 0.5 to 1 in
  // 0.3 s and then holds; Yoyo plays both backwards on the next loop.
  raySequence = tw::NewSequence();
  raySequence
      .Append(tw::LocalRotate(holder, eng::Quat::Euler(rayRotationAngle, 0, 0), rayMovementTime)
                  .From(eng::Quat::Euler(-rayRotationAngle, 0, 0)))
      .Join(tw::To(
                ray->gameObject(), [ray] { return ray->color.a; }, [ray](float a) { ray->color.a = a; }, 1.0f,
                rayFadeDuration)
                .From(0.5f));
  eng::Ref<AudioController> audio = AudioController::Instance();
  raySequence.SetLoops(-1, tw::LoopType::Yoyo).OnKill([audio] {
    if (audio) audio->StopSfx(ClipName::barcodeScaning);
  });
}

void BarCodeScaner::HideScannerRay() {
  // Killing comes first: it fires OnKill, which stops the scanning sound before the beep below.
  raySequence.Kill();
  raySequence = {};
  if (barcodeHandleRayHolder) barcodeHandleRayHolder->SetActive(false);
  PlaySfx(ClipName::barCodeScaned);
}

void BarCodeScaner::ShowScannerArrow() {
  if (scannerTutArrow) scannerTutArrow->SetActive(true);
}

void BarCodeScaner::DisableArrow() {
  if (scannerTutArrow) scannerTutArrow->SetActive(false);
}

}  // namespace game

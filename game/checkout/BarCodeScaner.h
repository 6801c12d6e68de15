// The counter's hand-held barcode scanner. A scan lifts it off its rest, swings it over the
// product onto the scanning pose, sweeps a flickering scan ray for the given time with the
// scanning sound, beeps and swings it back onto the rest. It also shows and hides the tutorial
// arrow that points at it. The rest pose is taken on load: only the scanner moves its body.
//
// The way back is timed from the call, not from the end of the way out, so a scan always ends
// at the same moment; the scanning sound ends with the ray, or with the scanner if it goes first.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Easing.h"
#include "engine/math/Vec.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class BarCodeScaner : public eng::Component {
 public:
  eng::Ref<eng::GameObject> barCodeHandle;           // the body that moves
  eng::Ref<eng::GameObject> barcodeHandleRayHolder;  // shown only while scanning
  eng::Ref<eng::ShapeRenderer> barCodeHandleRayImg;  // the ray, faded while scanning
  float rayRotationAngle = 20;                       // half the sweep, degrees about local X
  float rayMovementTime = 0.5f;                      // one sweep from side to side
  float rayFadeDuration = 0.3f;
  eng::Curve barCodeYMovementCurve;  // height along the swing to the product
  eng::Ref<eng::GameObject> barCodeEndPosition;  // the scanning pose
  float barCodeTweenTime = 0.3f;  // each swing, there and back
  float initPositionUp = 0.2f;    // the lift straight up off the rest
  eng::Vec3 barCodeInitPosition;  // rest: world position
  eng::Vec3 barCodeInitRotation;  // rest: local Euler degrees, each in [0, 360)
  eng::tween::Sequence scannerSeq;
  eng::tween::Sequence scannerSeqReverse;
  eng::tween::Sequence raySequence;
  eng::Ref<eng::GameObject> scannerTutArrow;

  // One whole scan with `sT` seconds of ray; `completAction` (may be empty) runs once the
  // scanner is back on its rest, sT + 0.8 s later with the default timings.
  void StartScaning(float sT, std::function<void()> completAction);
  void ShowScannerArrow();
  void DisableArrow();
  // The sweeping ray and its sound, until the way back stops them.
  void ShowScannerRay();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StartWayOut(eng::Transform& handle, eng::Vec3 lifted);
  void StartWayBack(eng::Transform& handle, eng::Vec3 lifted, float delay, std::function<void()> completAction);
  void HideScannerRay();
};

}  // namespace game

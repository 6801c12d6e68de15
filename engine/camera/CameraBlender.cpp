/*
 * Each LateUpdate asks ActiveCameras for the live shot, lets BeginShot choose between a cut and a
 * blend when it differs from live_, and writes one pose through Apply. Enabling only records the
 * shot to open on; the next LateUpdate cuts to it before it looks at what is live by then.
 * hadShot_ separates the two cases: while it is false, BeginShot starts no blend.
 */
#include "engine/camera/CameraBlender.h"

#include "engine/camera/ActiveCameras.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Floating-point sums of frame steps may fall a hair short of the blend time.
constexpr double kBlendEndSlack = 1e-6;
}  // namespace

void CameraBlender::OnEnable() { OpenOnLiveShot(); }

void CameraBlender::OpenOnLiveShot() {
  live_ = nullptr;
  hadShot_ = false;
  blending_ = false;
  openingShot_ = world().Service<ActiveCameras>().Live();
  opening_ = true;
}

void CameraBlender::Open() {
  opening_ = false;
  VirtualCamera* first = openingShot_.get();
  openingShot_ = nullptr;
  // hadShot_ stays false here, so the first shot to go live later is a cut too.
  if (!first) return;
  BeginShot(first);
  Apply({first->transform().position(), first->transform().rotation(), first->fieldOfView});
}

void CameraBlender::LateUpdate() {
  if (opening_) Open();
  VirtualCamera* shot = world().Service<ActiveCameras>().Live();
  if (shot != live_.get()) BeginShot(shot);
  if (!shot) return;
  Pose target{shot->transform().position(), shot->transform().rotation(), shot->fieldOfView};
  if (blending_) {
    blendElapsed_ += world().time().deltaTime();
    if (blendElapsed_ >= blendDuration_ - kBlendEndSlack) {
      blending_ = false;
    } else {
      float t = Eased(static_cast<float>(blendElapsed_ / blendDuration_));
      // The target pose is read afresh each frame, so a shot that moves during the blend is still
      // met at its end.
      target = {Vec3::Lerp(from_.position, target.position, t),
                Quat::Slerp(from_.rotation, target.rotation, t),
                from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * t};
    }
  }
  Apply(target);
}

void CameraBlender::BeginShot(VirtualCamera* shot) {
  live_ = shot;
  blending_ = false;
  // hadShot_ is kept, so a shot that follows a gap with none blends from where the camera was
  // left.
  if (!shot) return;
  double duration = blendStyle == BlendStyle::Cut ? 0.0 : static_cast<double>(defaultBlendTime);
  if (hadShot_ && duration > 0) {
    // Starting from the camera's present pose lets a change in mid-blend carry on without a jump.
    from_ = CurrentPose(*shot);
    blendElapsed_ = 0;
    blendDuration_ = duration;
    blending_ = true;
  }
  hadShot_ = true;
}

CameraBlender::Pose CameraBlender::CurrentPose(const VirtualCamera& shot) const {
  const Camera* camera = GetComponent<Camera>();
  return {transform().position(), transform().rotation(), camera ? camera->fieldOfView : shot.fieldOfView};
}

void CameraBlender::Apply(const Pose& pose) {
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

float CameraBlender::Eased(float t) const {
  if (blendStyle == BlendStyle::Linear) return t;
  // Flat at both ends: 0.25 gives about 0.156, 0.5 gives 0.5.
  return t * t * (3 - 2 * t);
}

}  // namespace eng

// The camera blender: sits on a real camera's object and, in LateUpdate, puts that camera on the
// live virtual camera (see ActiveCameras::Live). When the live shot changes it blends position,
// rotation and field of view from wherever the camera is over `defaultBlendTime` seconds of game
// time in `blendStyle`; a time of 0 (or the Cut style) is a cut. The blend counts the frame of
// the change, so a 2 s blend at 1/60 s per frame lands on its shot on the 120th frame.
// Deactivating the live shot blends to the next one in line. With no live shot the camera stays
// where it is.
//
// Switching the blender (or its object) off leaves the camera alone; switching it on again cuts
// to the shot that is live at that moment on its first LateUpdate, and later changes blend from
// there, even one made in the same frame: a view switched on at the player's viewpoint and sent
// to another shot at once opens on that viewpoint and blends away from it.
#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

enum class BlendStyle { Cut, EaseInOut, Linear };

class CameraBlender : public Component {
 public:
  float defaultBlendTime = 2.0f;  // seconds
  BlendStyle blendStyle = BlendStyle::EaseInOut;

  // The shot the camera follows, as of the last LateUpdate.
  VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
  bool IsBlending() const { return blending_; }

  // Takes the shot live now as the one to cut to first, so a change made before the next
  // LateUpdate blends away from it. Switching the blender on does this too.
  void OpenOnLiveShot();

  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
    float fieldOfView = 60.0f;
  };

  void BeginShot(VirtualCamera* shot);
  void Open();
  Pose CurrentPose(const VirtualCamera& shot) const;
  void Apply(const Pose& pose);
  float Eased(float t) const;

  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> openingShot_;  // live when the blender was switched on; cut to first
  bool opening_ = false;
  bool hadShot_ = false;
  bool blending_ = false;
  Pose from_;
  double blendElapsed_ = 0;
  double blendDuration_ = 0;
};

}  // namespace eng

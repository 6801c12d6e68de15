// A world-space sign or icon that keeps turning about the vertical axis to face the camera that
// renders the scene. That camera changes when control passes between the player's camera and
// the cinematic one; whoever makes such a change raises UpdateMainCamera, and every active
// billboard picks up the new main camera.
#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

using UpdateBillBoadCamera = eng::Event<>;

class BillBoard_LookatCam : public eng::Component {
 public:
  // Every active billboard listens here with its SetMainCamera.
  static inline UpdateBillBoadCamera UpdateMainCamera;
  // Raises UpdateMainCamera when anything listens.
  static void RaiseUpdateMainCamera();

  eng::Ref<eng::Camera> mainCamera;

  void SetMainCamera();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  eng::ListenerId subscription_;
};

}  // namespace game

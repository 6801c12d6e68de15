// Billboards turning about the vertical axis towards the main camera.
#include "game/presentation/BillBoard_LookatCam.h"

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace game {

void BillBoard_LookatCam::RaiseUpdateMainCamera() {
  if (!UpdateMainCamera.empty()) UpdateMainCamera.Invoke();
}

void BillBoard_LookatCam::SetMainCamera() { mainCamera = eng::Camera::main(); }

void BillBoard_LookatCam::OnEnable() {
  // Captures a Ref instead of a bare this, so the callback does nothing once the billboard is
  // gone.
  subscription_ = UpdateMainCamera.AddListener([self = eng::Ref<BillBoard_LookatCam>(this)] {
    if (self) self->SetMainCamera();
  });
}

void BillBoard_LookatCam::OnDisable() { UpdateMainCamera.RemoveListener(subscription_); }

// Supplies the first camera without waiting for an event to be raised.
void BillBoard_LookatCam::Start() { SetMainCamera(); }

void BillBoard_LookatCam::Update() {
  if (!mainCamera) return;
  eng::Vec3 toCamera = mainCamera->transform().position() - transform().position();
  // Dropping the height keeps the sign upright: an offset of (3, 4, 0) becomes (3, 0, 0), so it
  // turns but does not tilt.
  toCamera.y = 0;
  if (toCamera.Length() < 1e-5f) return;  // straight above or below: no horizontal direction
  transform().SetRotation(eng::Quat::LookRotation(toCamera, eng::Vec3::Up()));
}

}  // namespace game

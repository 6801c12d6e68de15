/*
 * Enters itself in ActiveCameras while enabled and keeps the number Add returns as its activation
 * order.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/ActiveCameras.h"
#include "engine/core/World.h"

namespace eng {

void VirtualCamera::OnEnable() {
  registry_ = &world().Service<ActiveCameras>();
  activationOrder_ = registry_->Add(this);
}

void VirtualCamera::OnDisable() {
  if (registry_) registry_->Remove(this);
}

}  // namespace eng

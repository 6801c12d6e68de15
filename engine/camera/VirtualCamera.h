// A virtual camera: a shot for the camera blender, posed by its object's transform, with a lens
// field of view. Activating it (its object or the component becoming enabled) makes it the most
// recently activated one; among the active ones the highest priority, then the most recent, is
// live.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace eng {

class ActiveCameras;

class VirtualCamera : public Component {
 public:
  int priority = 10;
  float fieldOfView = 60.0f;  // vertical, degrees

  // When it was last activated: larger is more recent; 0 before its first activation.
  uint64_t activationOrder() const { return activationOrder_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  ActiveCameras* registry_ = nullptr;
  uint64_t activationOrder_ = 0;
};

}  // namespace eng

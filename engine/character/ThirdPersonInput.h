// The player's movement input for the third-person controller on the same object: the input
// state's move vector (keys or on-screen stick) turned into a direction on the ground, relative
// to the camera the player looks through, so that "forward" walks away from that camera.
//
// The camera is set from scene data or at run time (the player manager hands it the camera of
// the player's camera rig); without one, the main camera is used, and without any camera the
// move vector maps straight onto the world's X and Z. While `lockInput` is set, or the component
// is off, it gives no direction.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec.h"

namespace eng {

class Camera;

class ThirdPersonInput : public Component {
 public:
  Ref<Camera> mainCamera;
  bool lockInput = false;

  // Horizontal, at most 1 long (shorter for a stick pushed part way).
  Vec3 MoveDirection() const;

 private:
  const Camera* ViewCamera() const;
};

}  // namespace eng

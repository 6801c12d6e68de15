#include "engine/character/ThirdPersonInput.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {

namespace {

Vec3 Flat(Vec3 v) { return Vec3{v.x, 0, v.z}.Normalized(); }

}  // namespace

const Camera* ThirdPersonInput::ViewCamera() const {
  if (const Camera* camera = mainCamera.get()) return camera;
  return Camera::main();
}

Vec3 ThirdPersonInput::MoveDirection() const {
  if (lockInput || !isActiveAndEnabled()) return {};
  Vec2 move = world().Service<Input>().movement();
  if (move == Vec2{}) return {};
  Vec3 forward = Vec3::Forward(), right = Vec3::Right();
  if (const Camera* camera = ViewCamera()) {
    const Transform& view = camera->transform();
    // A camera looking straight down has no forward on the ground; its up points the same way.
    forward = Flat(view.forward());
    if (forward == Vec3{}) forward = Flat(view.up());
    right = Vec3::Cross(Vec3::Up(), forward);
  }
  return right * move.x + forward * move.y;
}

}  // namespace eng

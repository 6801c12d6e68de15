/*
 * Answers which cameras are active and converts points between world, viewport and screen.
 * Enabling a camera enters it in the world's ActiveCameras, which the static lookups read.
 * Viewport coordinates run from 0 to 1, and the pixel versions only scale them by the screen size.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/camera/ActiveCameras.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

namespace {
Vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

Camera* Camera::main() {
  return World::Exists() ? World::Current().Service<ActiveCameras>().Main() : nullptr;
}

// The result is a reference, so without a world it needs a lasting empty list to refer to.
const std::vector<Camera*>& Camera::allCameras() {
  static const std::vector<Camera*> none;
  return World::Exists() ? World::Current().Service<ActiveCameras>().cameras() : none;
}

float Camera::aspect() const { return Screen::aspect(); }

Mat4 Camera::worldToCameraMatrix() const {
  return Mat4::View(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix() const {
  return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  // The point on a plane one unit ahead, in the camera's own axes.
  float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // With a 60 degree field of view and a 16:9 aspect, viewport (1, 0.5) gives about (1.03, 0, 1).
  Vec3 local{(viewport.x * 2 - 1) * halfHeight * aspect(), (viewport.y * 2 - 1) * halfHeight, 1};
  const Transform& t = transform();
  Quat rotation = t.rotation();
  // Scaling by the near distance starts the ray on the near plane, not at the camera.
  return {t.position() + rotation * (local * nearClipPlane), (rotation * local).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
  Vec2 size = ScreenSize();
  return ViewportPointToRay({pixel.x / size.x, pixel.y / size.y});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec4 clip = projectionMatrix() * (worldToCameraMatrix() * Vec4(world, 1));
  // w is the distance ahead of the camera; dividing by it gives device coordinates in -1..1.
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // The third value is the distance ahead; check that it is positive, since points behind also get
  // x and y.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, clip.w};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  Vec2 size = ScreenSize();
  return {v.x * size.x, v.y * size.y, v.z};
}

void Camera::OnEnable() {
  // Kept so that OnDisable leaves the same registry it joined.
  registry_ = &world().Service<ActiveCameras>();
  registry_->Add(this);
}

void Camera::OnDisable() {
  if (registry_) registry_->Remove(this);
}

}  // namespace eng

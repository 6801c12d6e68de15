// A perspective camera posed by its object's transform: looks along the transform's forward
// (+Z) with its up (+Y). The aspect ratio is the screen's (eng::Screen).
//
// Screen points are pixels with the origin at the bottom-left corner and y up, the same as UI
// pointer positions; viewport points run from (0, 0) bottom-left to (1, 1) top-right.
// The matrices follow OpenGL's conventions (see engine/math/Mat4.h).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"

namespace eng {

class ActiveCameras;

class Camera : public Component {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0;  // cameras with a greater depth draw later, on top

  // The first enabled camera on an active object tagged "MainCamera" (in the order they were
  // enabled), or null.
  static Camera* main();
  // Every enabled camera on an active object, in the order they were enabled.
  static const std::vector<Camera*>& allCameras();

  float aspect() const;
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  // A ray from the near plane through the point; its direction is unit length.
  Ray ViewportPointToRay(Vec2 viewport) const;
  Ray ScreenPointToRay(Vec2 pixel) const;
  // x and y in viewport units or pixels; z is the distance in front of the camera along its
  // forward (negative behind it).
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  ActiveCameras* registry_ = nullptr;
};

}  // namespace eng

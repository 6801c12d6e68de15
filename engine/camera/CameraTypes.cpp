/*
 * Ties the names used in data to the camera components' public fields and to the BlendStyle
 * values, through member pointers and a name table.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBlender.h"
#include "engine/camera/VirtualCamera.h"

namespace eng {

void RegisterCameraTypes(data::ComponentRegistry& registry) {
  registry.Enum<BlendStyle>(
      {{BlendStyle::Cut, "Cut"}, {BlendStyle::EaseInOut, "EaseInOut"}, {BlendStyle::Linear, "Linear"}});
  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth);
  registry.Register<VirtualCamera>("VirtualCamera")
      .Field("priority", &VirtualCamera::priority)
      .Field("fieldOfView", &VirtualCamera::fieldOfView);
  // Only the two settings are exposed; the progress of a blend is private and starts afresh
  // whenever the blender is enabled.
  registry.Register<CameraBlender>("CameraBlender")
      .Field("defaultBlendTime", &CameraBlender::defaultBlendTime)
      .Field("blendStyle", &CameraBlender::blendStyle);
}

}  // namespace eng

/*
 * Keeps two lists of enabled cameras and picks a winner from each by scanning on every call, so
 * changes to depth, priority or tag take effect at once.
 */
#include "engine/camera/ActiveCameras.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"

namespace eng {

// The strict comparison leaves ties with the camera enabled first.
Camera* ActiveCameras::Main() const {
  Camera* main = nullptr;
  for (Camera* c : cameras_)
    if (c->gameObject()->CompareTag(Camera::kMainCameraTag) && (!main || c->depth > main->depth)) main = c;
  return main;
}

VirtualCamera* ActiveCameras::Live() const {
  VirtualCamera* live = nullptr;
  for (VirtualCamera* v : virtualCameras_)
    if (!live || v->priority > live->priority ||
        (v->priority == live->priority && v->activationOrder() > live->activationOrder()))
      live = v;
  return live;
}

void ActiveCameras::Add(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void ActiveCameras::Remove(Camera* camera) { std::erase(cameras_, camera); }

// A camera already listed is not added twice but still gets a newer, higher stamp, which wins ties
// in Live.
uint64_t ActiveCameras::Add(VirtualCamera* camera) {
  if (std::find(virtualCameras_.begin(), virtualCameras_.end(), camera) == virtualCameras_.end())
    virtualCameras_.push_back(camera);
  return nextActivation_++;
}

void ActiveCameras::Remove(VirtualCamera* camera) { std::erase(virtualCameras_, camera); }

}  // namespace eng

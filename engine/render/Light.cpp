// Lights join the render scene while they are enabled on an active object.
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

void Light::OnEnable() {
  scene_ = &world().Service<RenderScene>();
  scene_->lights_.push_back(this);
}

void Light::OnDisable() {
  if (scene_) std::erase(scene_->lights_, this);
}

}  // namespace eng

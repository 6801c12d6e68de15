// Shapes join the render scene while they are enabled on an active object.
#include "engine/render/ShapeRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

void ShapeRenderer::OnEnable() {
  scene_ = &world().Service<RenderScene>();
  scene_->shapes_.push_back(this);
}

void ShapeRenderer::OnDisable() {
  if (scene_) std::erase(scene_->shapes_, this);
}

}  // namespace eng

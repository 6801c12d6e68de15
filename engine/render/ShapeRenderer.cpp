// Shapes join the render scene while they are enabled on an active object.
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <iterator>

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace eng {

void ShapeRenderer::OnEnable() {
  scene_ = &world().Service<RenderScene>();
  scene_->shapes_.push_back(this);
}

// Looked for from the back: a scene is torn down in the reverse order it was built, so an unload
// does not scan the whole list for every shape.
void ShapeRenderer::OnDisable() {
  if (!scene_) return;
  auto& shapes = scene_->shapes_;
  if (auto at = std::find(shapes.rbegin(), shapes.rend(), this); at != shapes.rend()) shapes.erase(std::next(at).base());
}

}  // namespace eng

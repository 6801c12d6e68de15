// What the renderer draws: the shapes, figures and lights that are enabled on active objects, a
// service of the world (world.Service<RenderScene>()). Components join when they are enabled and
// leave when they are disabled or their object goes inactive, so inactive objects are never
// drawn and nothing searches the scene each frame.
#pragma once

#include <vector>

namespace eng {

class CharacterFigure;
class Light;
class ShapeRenderer;
class World;

class RenderScene {
 public:
  explicit RenderScene(World&) {}

  const std::vector<ShapeRenderer*>& shapes() const { return shapes_; }
  const std::vector<CharacterFigure*>& figures() const { return figures_; }
  // In the order they were enabled.
  const std::vector<Light*>& lights() const { return lights_; }

 private:
  friend class ShapeRenderer;
  friend class CharacterFigure;
  friend class Light;

  std::vector<ShapeRenderer*> shapes_;
  std::vector<CharacterFigure*> figures_;
  std::vector<Light*> lights_;
};

}  // namespace eng

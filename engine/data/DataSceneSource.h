// Scene files for the scene manager: <assets root>/scenes/<name>.json, parsed on any thread and
// built on the main thread. A file with any error builds nothing.
#pragma once

#include "engine/core/SceneSource.h"

namespace eng {
class World;
}

namespace eng::data {

class DataSceneSource : public SceneSource {
 public:
  explicit DataSceneSource(World& world) : world_(world) {}

  std::shared_ptr<const ScenePlan> ParseScene(const std::string& name, std::string& error) const override;
  bool BuildScene(const ScenePlan& plan, Scene& scene, std::string& error) override;

 private:
  World& world_;
};

// Makes `world.scenes()` load scene files from the assets root.
void InstallSceneSource(World& world);

}  // namespace eng::data

// Where scene files come from. The data layer implements it; the scene manager calls it to
// parse a scene on a worker thread and to build the parsed scene on the main thread.
#pragma once

#include <memory>
#include <string>

namespace eng {

class Scene;
struct ScenePlan;  // a parsed scene file, defined by the data layer

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Any thread. Reads and parses the scene file named `name`; on failure returns null and sets
  // `error` to a text that names the file and the place.
  virtual std::shared_ptr<const ScenePlan> ParseScene(const std::string& name, std::string& error) const = 0;
  // Main thread. Creates the plan's objects as roots of `scene` and binds their references;
  // the caller runs the hooks afterwards.
  virtual bool BuildScene(const ScenePlan& plan, Scene& scene, std::string& error) = 0;
};

}  // namespace eng

// A world for the crowd and traffic managers: a temporary assets root for small templates written
// by the test and the managers built from code with their fields set before they wake.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace test {

class CrowdTest : public WorldTest {
 protected:
  CrowdTest() {
    eng::data::Assets::SetRoot(assets_.path());
    eng::data::Resources::ClearCache();
  }
  ~CrowdTest() override {
    eng::data::Resources::ClearCache();
    eng::data::Assets::SetRoot(SM_SOURCE_ASSETS_DIR);
  }

  // A fresh world in place of the fixture's, for each case of a table.
  void NewWorld() {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    world_->scenes().SetDeterministic(true);
  }

  // Writes <assets>/<name>.json with `json` and loads it as the template "name".
  eng::data::Template WriteTemplate(const std::string& name, const std::string& json) {
    WriteFile(assets_ / (name + ".json"), json);
    return eng::data::Resources::Load(name);
  }

  // A new object named `name` whose fields `build` sets before it wakes.
  template <class T>
  T* Make(const char* name, const std::function<void(T&)>& build) {
    T* made = nullptr;
    eng::GameObject* g = nullptr;
    {
      eng::World::LifecycleHold hold(world());
      g = eng::GameObject::Create(name);
      made = g->AddComponent<T>();
      build(*made);
    }
    world().Awaken(g);
    return made;
  }

  TempDir assets_;
};

}  // namespace test

// A fresh world with one empty scene, every component type registered and the real assets'
// templates at hand, for the checkout's tests of product and scanner templates.
#pragma once

#include <gtest/gtest.h>

#include "app/Registration.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "support/WorldFixture.h"

namespace test {

class AssetsWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    app::RegisterAllTypes();
    eng::data::Assets::SetRoot(SM_SOURCE_ASSETS_DIR);
    world().SetActiveScene(&world().CreateScene("Store"));
  }
};

}  // namespace test

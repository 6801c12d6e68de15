// A fresh world per test, stepped at a fixed 1/60 s, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace test {

inline constexpr float kStep = 1.0f / 60.0f;

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() : world_(std::make_unique<eng::World>()) { world_->scenes().SetDeterministic(true); }

  // The world goes first, so components may point at fixture members to the end.
  void TearDown() override { world_.reset(); }

  eng::World& world() { return *world_; }
  void Frames(int n) { world_->Run(n, kStep); }
  // Steps until `seconds` of real time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Active objects of that name not queued for destruction (such as a sound's player objects).
  int ActiveObjectsNamed(const std::string& name) {
    int n = 0;
    world_->ForEachActiveObject([&](eng::GameObject& g) {
      n += g.name() == name && !g.IsDestroyQueued();
      return false;
    });
    return n;
  }

  eng::ScopedLogCapture log_;
  std::unique_ptr<eng::World> world_;
};

}  // namespace test

// A world with objects to tween, for the tween library's tests. One frame is 1/60 s; a tween
// made before Frames() first advances in the first of those frames.
#pragma once

#include <string>

#include "support/WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace test {

class TweenTest : public WorldTest {
 protected:
  eng::GameObject* Object(const std::string& name = "object") { return eng::GameObject::Create(name); }
  eng::Transform& Transform(const std::string& name = "object") { return Object(name)->transform(); }
  int Running() { return eng::tween::Manager().Count(); }
};

}  // namespace test

// A world with scripted touch input and helpers that build canvases, panels and buttons in code.
#pragma once

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace test {

class UiTest : public WorldTest {
 protected:
  void TearDown() override {
    WorldTest::TearDown();
    eng::Screen::SetSize(1920, 1080);
  }

  eng::Input& input() { return world().Service<eng::Input>(); }
  eng::EventSystem& events() { return world().Service<eng::EventSystem>(); }
  eng::ScriptedInput& script() {
    if (!script_) script_ = &input().AddSource<eng::ScriptedInput>(device_);
    return *script_;
  }

  eng::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* g = eng::GameObject::Create(name);
    g->AddComponent<eng::RectTransform>();
    g->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return g;
  }

  // A centred element of `size` at `position` from its parent's centre.
  eng::RectTransform* MakeRect(eng::GameObject* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    auto* g = eng::GameObject::Create(name, parent);
    auto* rect = g->AddComponent<eng::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
  }

  eng::Image* MakeImage(eng::GameObject* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    return MakeRect(parent, name, position, size)->gameObject()->AddComponent<eng::Image>();
  }

  // An image with a button whose clicks are counted in clicks_[name].
  eng::Button* MakeButton(eng::GameObject* parent, const std::string& name, eng::Vec2 position,
                          eng::Vec2 size = {200, 100}) {
    auto* g = MakeImage(parent, name, position, size)->gameObject();
    auto* button = g->AddComponent<eng::Button>();
    clicks_[name] = 0;
    button->onClick.AddListener([this, name] { ++clicks_[name]; });
    return button;
  }

  // A full-screen opacity group without any graphic, like the fade cover.
  eng::CanvasGroup* MakeCover(eng::GameObject* parent) {
    auto* rect = MakeRect(parent, "Cover", {}, {});
    rect->FillParent();
    auto* group = rect->gameObject()->AddComponent<eng::CanvasGroup>();
    group->alpha = 0;
    return group;
  }

  // Screen point of a canvas point on the 1920 x 1080 reference screen: the same numbers.
  static eng::Vec2 Centre() { return {960, 540}; }

  eng::ScriptedInput::Device device_ = eng::ScriptedInput::Device::Touch;
  eng::ScriptedInput* script_ = nullptr;
  std::map<std::string, int> clicks_;
};

}  // namespace test

// A world with helpers that build the presentation's scene parts in code: canvases, labels,
// buttons, cameras. Fields are set with the lifecycle held, so Awake sees them, as it does for
// objects from a scene file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

namespace test {

// Frames of 1/60 s in `seconds`, rounded.
inline int FramesOf(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

// What a label showed in each rendered frame, from its making to the end of its scope.
class RenderedText : public eng::FrameSystem {
 public:
  RenderedText(eng::World& world, eng::Text* label) : world_(world), label_(label) { world_.AddSystem(this); }
  ~RenderedText() override { world_.RemoveSystem(this); }
  RenderedText(const RenderedText&) = delete;
  RenderedText& operator=(const RenderedText&) = delete;

  void OnRender() override { frames.push_back(label_ ? label_->text : std::string()); }
  // The first rendered frame whose text has `length` bytes, or -1.
  int FirstFrameWithLength(size_t length) const {
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].size() == length) return static_cast<int>(i);
    return -1;
  }

  std::vector<std::string> frames;

 private:
  eng::World& world_;
  eng::Ref<eng::Text> label_;
};

class PresentationTest : public WorldTest {
 protected:
  // Runs `build` with the lifecycle held, then wakes `root`.
  eng::GameObject* Built(eng::GameObject* root, const std::function<void()>& build) {
    {
      eng::World::LifecycleHold hold(world());
      build();
    }
    world().Awaken(root);
    return root;
  }

  eng::GameObject* MakeCanvas(const std::string& name, eng::RenderMode mode = eng::RenderMode::ScreenSpace,
                              int sortingOrder = 0) {
    auto* g = eng::GameObject::Create(name);
    g->AddComponent<eng::RectTransform>();
    auto* canvas = g->AddComponent<eng::Canvas>();
    canvas->renderMode = mode;
    canvas->sortingOrder = sortingOrder;
    return g;
  }
  eng::Text* MakeLabel(eng::GameObject* parent, const std::string& name) {
    return eng::GameObject::Create(name, parent)->AddComponent<eng::Text>();
  }
  // A hidden button, as Next buttons start.
  eng::Button* MakeHiddenButton(eng::GameObject* parent, const std::string& name) {
    auto* g = eng::GameObject::Create(name, parent);
    g->SetActive(false);
    return g->AddComponent<eng::Button>();
  }
  eng::Camera* MakeMainCamera(const std::string& name, eng::Vec3 position) {
    auto* g = eng::GameObject::Create(name);
    g->SetTag(std::string(eng::Camera::kMainCameraTag));
    g->transform().SetPosition(position);
    return g->AddComponent<eng::Camera>();
  }

  // Steps frames until `done` holds; the number of frames stepped, or -1 after `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    for (int frames = 0; frames <= limit; ++frames) {
      if (done()) return frames;
      Frames(1);
    }
    return -1;
  }
};

}  // namespace test

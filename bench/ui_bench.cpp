// UI presses: hit-testing and dispatching a press through a canvas of about 200 elements.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kPanels = 10;
constexpr int kButtonsPerPanel = 10;

eng::RectTransform* AddRect(eng::GameObject* parent, const std::string& name, eng::Vec2 at, eng::Vec2 size) {
  auto* rect = eng::GameObject::Create(name, parent)->AddComponent<eng::RectTransform>();
  rect->anchoredPosition = at;
  rect->sizeDelta = size;
  return rect;
}

// Ten panels of ten buttons, each button an image with an icon: 211 objects. The button under
// the press is the first one drawn, so the search from the top meets every other element first.
struct PressScene {
  eng::World world;
  int clicks = 0;
  eng::Vec2 target;

  PressScene() {
    auto* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    for (int p = 0; p < kPanels; ++p) {
      auto* panel = AddRect(canvas, "Panel" + std::to_string(p), {0, 400.0f - 90.0f * p}, {1800, 80});
      panel->gameObject()->AddComponent<eng::Image>()->raycastTarget = false;
      for (int b = 0; b < kButtonsPerPanel; ++b) {
        auto* rect = AddRect(panel->gameObject(), "Button" + std::to_string(b), {-810.0f + 180.0f * b, 0}, {160, 70});
        rect->gameObject()->AddComponent<eng::Image>();
        rect->gameObject()->AddComponent<eng::Button>()->onClick.AddListener([this] { ++clicks; });
        AddRect(rect->gameObject(), "Icon", {}, {40, 40})->gameObject()->AddComponent<eng::Image>()->raycastTarget =
            false;
      }
    }
    target = canvas->transform().GetChild(0)->GetChild(0)->gameObject()->GetComponent<eng::RectTransform>()
                 ->screenRect().center();
    world.Run(2);
  }
};

// The hit test alone: the top-most element under a point.
void BM_UiRaycast200(benchmark::State& state) {
  PressScene scene;
  auto& events = scene.world.Service<eng::EventSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(scene.target));
  state.counters["seconds_per_raycast"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiRaycast200);

// A whole press through the input state and the event system: the press frame (hit test,
// pointer down) and the release frame (hit test again, pointer up, click, the listener).
void BM_UiPressAndClick200(benchmark::State& state) {
  PressScene scene;
  auto& script = scene.world.Service<eng::Input>().AddSource<eng::ScriptedInput>();
  for (auto _ : state) {
    script.Tap(scene.target);
    scene.world.Step(1.0f / 60.0f);
    scene.world.Step(1.0f / 60.0f);
  }
  if (scene.clicks != state.iterations()) state.SkipWithError("a press did not click");
  state.counters["seconds_per_press"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UiPressAndClick200);

}  // namespace

BENCHMARK_MAIN();

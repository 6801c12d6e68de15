// One press of a checkout button, and its pulse.
#include "game/checkout/ButtonPressAction.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

namespace {

constexpr float kPulseScale = 1.25f;
constexpr float kPulseSeconds = 0.5f;

// Removes a listener when the wait's frame goes, however the wait ends.
struct ListenerGuard {
  eng::Ref<eng::Button> button;
  eng::ListenerId id;
  ~ListenerGuard() {
    if (button) button->onClick.RemoveListener(id);
  }
};

}  // namespace

eng::Routine ButtonPressAction(eng::Ref<eng::Button> button, std::function<void()> callback) {
  if (!button) co_return;
  // Shared with the listener, which may outlive a wait ended early.
  auto pressed = std::make_shared<bool>(false);
  ListenerGuard guard{button, button->onClick.AddListener([pressed, callback] {
                        *pressed = true;
                        if (callback) callback();
                      })};
  // A named awaitable: GCC 12 destroys a lambda temporary with captures twice when it is made
  // inside the co_await expression itself.
  eng::WaitUntil untilPressed([pressed] { return *pressed; });
  co_await untilPressed;
}

void StartButtonPulse(eng::Button& button, eng::tween::Tween& pulse) {
  pulse.Kill();
  eng::Transform& t = button.transform();
  t.localScale = {1, 1, 1};
  pulse = eng::tween::Scale(t, {kPulseScale, kPulseScale, kPulseScale}, kPulseSeconds)
              .SetLoops(-1, eng::tween::LoopType::Yoyo)
              .SetLink(button.gameObject());
}

}  // namespace game

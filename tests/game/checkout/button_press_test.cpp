/*
 * Checks that a coroutine waiting for a button press runs its callback once and takes away only
 * its own listener, and that restarting a pulse replaces the running tween. Waiter puts the
 * awaited action in a component, so frames drive it and destroying its object ends it. The
 * fixture's click-sound listener stays on the button, so a runtimeCount of 1 means the wait has
 * removed its own.
 */
#include "game/checkout/ButtonPressAction.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace {

using eng::GameObject;

struct Waiter : eng::Component {
  int callbacks = 0;
  bool done = false;
  eng::Routine Wait(eng::Ref<eng::Button> button) {
    co_await game::ButtonPressAction(button, [this] { ++callbacks; });
    done = true;
  }
};

class ButtonPress : public test::WorldTest {
 protected:
  void SetUp() override {
    button_ = GameObject::Create("ScanBtn")->AddComponent<eng::Button>();
    button_->onClick.AddListener([this] { ++clickSounds_; });  // as the click sound is added on load
    waiter_ = GameObject::Create("Counter")->AddComponent<Waiter>();
  }
  eng::Button* button_ = nullptr;
  Waiter* waiter_ = nullptr;
  int clickSounds_ = 0;
};

TEST_F(ButtonPress, APressRunsTheCallbackOnceAndLeavesTheButtonsOtherListeners) {
  waiter_->StartCoroutine(waiter_->Wait(button_));
  Frames(3);
  EXPECT_FALSE(waiter_->done);
  button_->onClick.Invoke();
  EXPECT_EQ(waiter_->callbacks, 1);  // inside the click
  Frames(1);
  EXPECT_TRUE(waiter_->done);
  button_->onClick.Invoke();
  EXPECT_EQ(waiter_->callbacks, 1);
  EXPECT_EQ(clickSounds_, 2);
  EXPECT_EQ(button_->onClick.runtimeCount(), 1);
}

TEST_F(ButtonPress, AWaitEndedWithItsOwnerTakesItsListenerAlong) {
  waiter_->StartCoroutine(waiter_->Wait(button_));
  Frames(1);
  world().DestroyImmediate(waiter_->gameObject());
  EXPECT_EQ(button_->onClick.runtimeCount(), 1);
  button_->onClick.Invoke();
  EXPECT_EQ(clickSounds_, 1);
}

TEST_F(ButtonPress, StartingAPulseAgainKillsTheRunningOne) {
  eng::tween::Tween pulse;
  game::StartButtonPulse(*button_, pulse);
  Frames(10);
  // Keeps a handle to the first tween, since the second start overwrites pulse.
  eng::tween::Tween first = pulse;
  game::StartButtonPulse(*button_, pulse);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(pulse.IsActive());
  // Counted from the second start, the scale peaks at 30 frames and is back at 60; the first
  // pulse's 10 frames don't count.
  Frames(30);
  EXPECT_NEAR(button_->transform().localScale.x, 1.25f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(button_->transform().localScale.x, 1.0f, 1e-3f);
}

}  // namespace

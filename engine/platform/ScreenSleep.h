// The screen's sleep timeout: never sleep, the system's own setting, or a number of seconds.
// Game code sets it; the window build applies it when it changes (screen saver on or off).
#pragma once

#include "engine/core/Event.h"

namespace eng {

class World;

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class ScreenSleep {
 public:
  explicit ScreenSleep(World&) {}

  int timeout() const { return timeout_; }
  // Raises `changed` when the value differs.
  void SetTimeout(int timeout) {
    if (timeout == timeout_) return;
    timeout_ = timeout;
    changed.Invoke(timeout_);
  }

  Event<int> changed;

 private:
  int timeout_ = SleepTimeout::SystemSetting;
};

}  // namespace eng

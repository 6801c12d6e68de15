// Notices a bot that is stuck: it is fed, at each look, a summary of what the player sees that
// marks progress (instruction, markers, shot, buttons, texts, scene and level); when that
// summary has not changed for `limitSeconds` of game time, the watchdog fires once.
#pragma once

#include <string>

namespace app::bot {

class Watchdog {
 public:
  static constexpr double kDefaultLimitSeconds = 180;

  explicit Watchdog(double limitSeconds = kDefaultLimitSeconds) : limit_(limitSeconds) {}

  // True at the first look at which nothing has changed for the limit.
  bool Observe(const std::string& summary, double now);
  double lastProgress() const { return lastChange_; }

 private:
  double limit_;
  std::string summary_;
  double lastChange_ = 0;
  bool seen_ = false;
  bool fired_ = false;
};

}  // namespace app::bot

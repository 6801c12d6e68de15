// A request, from inside the frame, that the run end after the current frame with an exit code
// (the autoplay bot's finish or its watchdog). The headless and window loops check it each frame.
#pragma once

namespace app {

class RunEnd {
 public:
  void Request(int exitCode) {
    if (requested_) return;  // the first reason stands
    requested_ = true;
    exitCode_ = exitCode;
  }
  bool requested() const { return requested_; }
  int exitCode() const { return exitCode_; }

 private:
  bool requested_ = false;
  int exitCode_ = 0;
};

}  // namespace app

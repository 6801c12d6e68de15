// Game time (scaled by timeScale, stops at 0) and real time (unscaled), advanced once per frame.
#pragma once

#include <cstdint>

namespace eng {

class Time {
 public:
  // Seconds since start in game time, and the last frame's step in game time.
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  // The same in real time, which pausing does not stop.
  double unscaledTime() const { return unscaledTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  int64_t frameCount() const { return frameCount_; }

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Starts a frame that lasted `realSeconds`.
  void BeginFrame(float realSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    unscaledTime_ += realSeconds;
    time_ += deltaTime_;
  }

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float timeScale_ = 1;
  int64_t frameCount_ = 0;
};

}  // namespace eng

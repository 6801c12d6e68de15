#include "app/FrameTimes.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace app {

FrameTimes::FrameTimes(eng::World& world) : world_(world) {}

// The first frame of a scene runs every Start and builds its navigation mesh: part of the load.
void FrameTimes::OnInput() {
  const eng::Scene* scene = world_.scenes().GetActiveScene();
  inFrame_ = scene == lastScene_;
  lastScene_ = scene;
  frameStart_ = std::chrono::steady_clock::now();
}

void FrameTimes::OnFrameEnd() {
  if (!inFrame_) return;
  inFrame_ = false;
  microseconds_.push_back(std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - frameStart_).count());
}

std::string FrameTimes::Describe() const {
  if (microseconds_.empty()) return "no frames";
  std::vector<float> sorted = microseconds_;
  std::sort(sorted.begin(), sorted.end());
  const auto at = [&sorted](double share) { return sorted[static_cast<size_t>(share * (sorted.size() - 1))] / 1000; };
  char text[160];
  std::snprintf(text, sizeof text, "slowest %.2f ms, 99th percentile %.2f ms, median %.3f ms over %zu frames",
                sorted.back() / 1000, at(0.99), at(0.5), sorted.size());
  return text;
}

}  // namespace app

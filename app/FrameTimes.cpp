#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace app {

FrameTimes::FrameTimes(eng::World& world) : world_(world) {}

// The first frame of a scene runs every Start and builds its navigation mesh: part of the load.
// The first scene's load is part of start-up, before any frame ends.
void FrameTimes::OnInput() {
  const eng::Scene* scene = world_.scenes().GetActiveScene();
  inFrame_ = scene == lastScene_;
  inLoad_ = !inFrame_ && lastScene_;
  lastScene_ = scene;
  frameStart_ = std::chrono::steady_clock::now();
}

namespace {

constexpr double kBucketGrowth = 1.01;

}  // namespace

// Bucket 0 holds what is under 1 µs; bucket b >= 1 holds [1.01^(b-1), 1.01^b) µs.
size_t FrameTimes::BucketOf(float microseconds) {
  if (microseconds < 1) return 0;
  const double b = std::floor(std::log(microseconds) / std::log(kBucketGrowth)) + 1;
  return std::min(kBuckets - 1, static_cast<size_t>(b));
}

double FrameTimes::BucketEnd(size_t bucket) { return std::pow(kBucketGrowth, static_cast<double>(bucket)) / 1000; }

void FrameTimes::OnFrameEnd() {
  const auto now = std::chrono::steady_clock::now();
  const auto since = [now](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<float, std::micro>(now - start).count();
  };
  if (inLoad_) {
    ++loads_;
    slowestLoad_ = std::max(slowestLoad_, since(lastFrameEnd_));
  }
  lastFrameEnd_ = now;
  if (!inFrame_) return;
  inFrame_ = false;
  const float microseconds = since(frameStart_);
  ++counts_[BucketOf(microseconds)];
  ++frames_;
  slowest_ = std::max(slowest_, microseconds);
}

double FrameTimes::Percentile(double share) const {
  const auto rank = static_cast<size_t>(share * static_cast<double>(frames_ - 1));
  size_t below = 0;
  for (size_t b = 0; b < kBuckets; ++b) {
    below += counts_[b];
    if (below > rank) return std::min(BucketEnd(b), static_cast<double>(slowest_) / 1000);
  }
  return static_cast<double>(slowest_) / 1000;
}

std::string FrameTimes::Describe() const {
  if (frames_ == 0) return "no frames";
  char text[160];
  std::snprintf(text, sizeof text, "slowest %.2f ms, 99th percentile %.2f ms, median %.3f ms over %zu frames",
                static_cast<double>(slowest_) / 1000, Percentile(0.99), Percentile(0.5), frames_);
  return text;
}

std::string FrameTimes::DescribeLoads() const {
  char text[64];
  std::snprintf(text, sizeof text, "%zu, slowest %.2f ms", loads_, static_cast<double>(slowestLoad_) / 1000);
  return text;
}

}  // namespace app

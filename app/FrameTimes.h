// How long the game's logic takes per frame in a headless run, from the first input pass (this is
// the world's first system) to the end of the frame: the slowest frame, the 99th percentile and
// the median, logged when the run ends. A scene load is timed on its own, from the end of the
// frame that asked for it to the end of the new scene's first frame (which runs every Start and
// builds the navigation mesh), and logged as the loads' count and slowest. The times are counted
// in buckets each a hundredth wider than the one before, so a run of any length holds the same
// few kilobytes and the percentiles are read to within 1 %.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/FrameSystem.h"

namespace eng {
class Scene;
class World;
}  // namespace eng

namespace app {

class FrameTimes : public eng::FrameSystem {
 public:
  explicit FrameTimes(eng::World& world);
  void OnInput() override;
  void OnFrameEnd() override;

  // "slowest 0.41 ms, 99th percentile 0.20 ms, median 0.09 ms over 12132 frames"
  std::string Describe() const;
  // "10, slowest 28.40 ms"
  std::string DescribeLoads() const;

 private:
  eng::World& world_;
  const eng::Scene* lastScene_ = nullptr;
  std::chrono::steady_clock::time_point frameStart_, lastFrameEnd_;
  bool inFrame_ = false;
  bool inLoad_ = false;  // the first frame of a scene, timed from the end of the one before
  static constexpr size_t kBuckets = 2048;  // up to 1.01^2047 µs, past ten minutes

  static size_t BucketOf(float microseconds);
  // The upper end of a bucket, in milliseconds.
  static double BucketEnd(size_t bucket);
  // The time under which `share` of the frames fall, in milliseconds.
  double Percentile(double share) const;

  std::array<uint32_t, kBuckets> counts_{};
  size_t frames_ = 0;
  float slowest_ = 0;  // microseconds
  size_t loads_ = 0;
  float slowestLoad_ = 0;  // microseconds
};

}  // namespace app

// Small clips for audio tests: constant levels and ramps, so mixed output is easy to predict.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace test {

inline constexpr int kRate = 48000;
// One 16-bit step: clips hold their samples at that precision, so mixed levels lie within it.
inline constexpr float kSampleStep = 1.0f / eng::AudioClip::kFullScale;

// A mono clip holding `level` for `seconds`.
inline eng::AudioClipPtr ConstantClip(float level, double seconds, int rate = kRate,
                                      std::string name = "constant") {
  return std::make_shared<const eng::AudioClip>(
      std::move(name), rate, 1, std::vector<float>(static_cast<size_t>(seconds * rate), level));
}

}  // namespace test

// Sound data in memory: interleaved samples in [-1, 1] at a sample rate, named after the asset it
// stands for (scene data and the game refer to clips by that name). Clips are shared, immutable
// values; sources and the mixer hold them through AudioClipPtr. Samples are kept as 16-bit values,
// as a sound file holds them: half the memory of floats, and no difference a player can hear.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // The 16-bit value of full scale; a sample's value is its stored value over this.
  static constexpr float kFullScale = 32767.0f;

  // Samples beyond [-1, 1] are clipped to it, each is rounded to the nearest 16-bit step. A
  // trailing partial frame is dropped; a rate or channel count below 1 counts as 1.
  AudioClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // The stored 16-bit values.
  const std::vector<int16_t>& samples() const { return samples_; }
  // Sample `i` in [-1, 1].
  float sample(size_t i) const { return static_cast<float>(samples_[i]) / kFullScale; }
  int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  // Seconds.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng

namespace eng::data {

class ReadContext;
template <class T, class Enable>
struct FieldCodec;

// A clip field in scene data is the clip's name, looked up in the world's clip library.
template <>
struct FieldCodec<eng::AudioClipPtr, void> {
  static bool Read(const nlohmann::json& j, eng::AudioClipPtr& out, ReadContext& ctx);
};

}  // namespace eng::data

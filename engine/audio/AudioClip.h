// Sound data in memory: interleaved float samples in [-1, 1] at a sample rate, named after the
// asset it stands for (scene data and the game refer to clips by that name). Clips are shared,
// immutable values; sources and the mixer hold them through AudioClipPtr.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  // A trailing partial frame is dropped; a rate or channel count below 1 counts as 1.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<float>& samples() const { return samples_; }
  int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  // Seconds.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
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

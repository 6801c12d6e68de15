// Sound data in memory: interleaved samples in [-1, 1] at a sample rate, named after the asset it
// stands for (scene data and the game refer to clips by that name). Clips are shared, immutable
// values; sources and the mixer hold them through AudioClipPtr. Samples are kept as 16-bit values,
// as a sound file holds them: half the memory of floats, and no difference a player can hear.
//
// A clip made from a recipe (the long music tracks) holds no samples itself: the mixer plays the
// clip Made() from it, which lives only while something holds it (a voice playing it), so a
// track not playing takes no memory. Prepare() makes it ahead, on another thread.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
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
  using Recipe = std::vector<float> (*)();
  // A clip of no samples (frames() is 0) whose sound is made from `recipe` when played.
  AudioClip(std::string name, int sampleRate, int channels, Recipe recipe);

  // The clip to play for `clip`: itself when it holds samples, else the one made from its recipe,
  // shared while it lives and made anew (or taken from Prepare) when none does. Null for null.
  static std::shared_ptr<const AudioClip> Made(std::shared_ptr<const AudioClip> clip);
  // For a recipe clip not made: starts making it on another thread, kept until Made() takes it.
  void Prepare() const;
  // Lets go of what Prepare() made and nothing played (waits for a making still under way).
  void DropPrepared() const;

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
  Recipe recipe_ = nullptr;
  mutable std::mutex mutex_;  // guards the two below
  mutable std::weak_ptr<const AudioClip> made_;
  mutable std::future<std::shared_ptr<const AudioClip>> prepared_;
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

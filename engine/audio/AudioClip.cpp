#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/HeapMemory.h"
#include "engine/core/World.h"
#include "engine/data/ReadContext.h"

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples)
    : name_(std::move(name)), sampleRate_(sampleRate < 1 ? 1 : sampleRate), channels_(channels < 1 ? 1 : channels) {
  samples_.resize(samples.size() - samples.size() % static_cast<size_t>(channels_));
  for (size_t i = 0; i < samples_.size(); ++i)
    samples_[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * kFullScale));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, Recipe recipe)
    : AudioClip(std::move(name), sampleRate, channels, std::vector<float>{}) {
  recipe_ = recipe;
}

AudioClipPtr AudioClip::Made(AudioClipPtr clip) {
  if (!clip || !clip->recipe_) return clip;
  std::lock_guard lock(clip->mutex_);
  if (AudioClipPtr made = clip->made_.lock()) return made;
  AudioClipPtr made = clip->prepared_.valid()
                          ? clip->prepared_.get()
                          : std::make_shared<const AudioClip>(clip->name_, clip->sampleRate_, clip->channels_,
                                                              clip->recipe_());
  clip->made_ = made;
  // The recipe's float buffers, twice the clip, are free now; they stay resident unless handed
  // back. Here rather than on the making thread, whose trim would hold up every other allocation.
  ReturnFreeHeapMemory();
  return made;
}

void AudioClip::Prepare() const {
  if (!recipe_) return;
  std::lock_guard lock(mutex_);
  if (!made_.expired() || prepared_.valid()) return;
  prepared_ = std::async(std::launch::async, [name = name_, rate = sampleRate_, channels = channels_,
                                              recipe = recipe_] {
    return std::make_shared<const AudioClip>(name, rate, channels, recipe());
  });
}

void AudioClip::DropPrepared() const {
  std::lock_guard lock(mutex_);
  if (!prepared_.valid()) return;
  prepared_ = {};
  ReturnFreeHeapMemory();  // the samples lie amid the heap, which keeps them resident otherwise
}

}  // namespace eng

namespace eng::data {

bool FieldCodec<eng::AudioClipPtr, void>::Read(const nlohmann::json& j, eng::AudioClipPtr& out,
                                               ReadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) {
    ctx.Error("expected the name of an audio clip");
    return false;
  }
  const auto& name = j.get_ref<const std::string&>();
  // An unknown name leaves `out` null, whereas a value that is not a string leaves it as it was.
  out = World::Current().Service<ClipLibrary>().Find(name);
  if (!out) {
    ctx.Error("unknown audio clip '" + name + "'");
    return false;
  }
  return true;
}

}  // namespace eng::data

#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/World.h"
#include "engine/data/ReadContext.h"

namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples)
    : name_(std::move(name)), sampleRate_(sampleRate < 1 ? 1 : sampleRate), channels_(channels < 1 ? 1 : channels) {
  samples_.resize(samples.size() - samples.size() % static_cast<size_t>(channels_));
  for (size_t i = 0; i < samples_.size(); ++i)
    samples_[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * kFullScale));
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
  out = World::Current().Service<ClipLibrary>().Find(name);
  if (!out) {
    ctx.Error("unknown audio clip '" + name + "'");
    return false;
  }
  return true;
}

}  // namespace eng::data

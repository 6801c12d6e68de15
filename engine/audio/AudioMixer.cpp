#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

AudioMixer::AudioMixer(World& world) : world_(world), device_(std::make_unique<NullAudioDevice>()) {
  if (auto opened = device_->Open(format_)) format_ = *opened;
  device_->Start(*this);
  world_.AddSystem(this);
}

AudioMixer::~AudioMixer() {
  // Unregistering comes first so no frame callback reaches a closing device; Close then ends
  // mixing while the voice table still exists.
  world_.RemoveSystem(this);
  device_->Close();
}

void AudioMixer::SetDevice(std::unique_ptr<AudioDevice> device) {
  // Mix reads format_.channels without the lock, so the format may change only between this Close
  // and the Start below.
  device_->Close();
  std::optional<AudioFormat> opened = device ? device->Open(format_) : std::nullopt;
  if (!opened) {
    Log::Error(std::string("Audio device '") + (device ? device->name() : "none") +
               "' could not be opened; sound is off");
    device = std::make_unique<NullAudioDevice>();
    opened = device->Open(format_);
  }
  {
    // Positions are kept in clip frames, so only the step changes with the rate.
    std::lock_guard lock(mutex_);
    // Going from 48000 to 24000 Hz gives a ratio of 2: half as many output frames per second, each
    // covering twice the clip frames, so the pitch is unchanged.
    const double ratio = static_cast<double>(format_.sampleRate) / opened->sampleRate;
    for (Voice& v : voices_) v.step *= ratio;
    format_ = *opened;
  }
  device_ = std::move(device);
  device_->Start(*this);
}

// --- mixing (device thread) ------------------------------------------------------------

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const int channels = format_.channels;
  if (out) std::fill(out, out + static_cast<ptrdiff_t>(frames) * channels, 0.0f);
  const int count = TakeSnapshots();
  for (int k = 0; k < count; ++k) {
    Snapshot& s = snapshots_[static_cast<size_t>(k)];
    if (out)
      Render(s, out, frames, channels);
    else
      Advance(s, frames);
  }
  WriteBack(count);
  if (out) {
    for (ptrdiff_t i = 0, end = static_cast<ptrdiff_t>(frames) * channels; i < end; ++i)
      out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
}

int AudioMixer::TakeSnapshots() {
  std::lock_guard lock(mutex_);
  // Counted under the lock that guards the copying, so a clip retired later carries a number that
  // includes this mix. A paused mix counts too, because WriteBack still runs for it and raises the
  // other counter.
  ++mixesStarted_;
  if (paused_) return 0;
  int count = 0;
  for (uint32_t slot = 0; slot < kMaxVoices; ++slot) {
    const Voice& v = voices_[slot];
    if (!v.active || v.paused) continue;
    // The raw pointer avoids touching the reference count here; the voice, or retired_ after a
    // stop, keeps the clip alive.
    snapshots_[static_cast<size_t>(count++)] = {.clip = v.clip.get(),
                                                .position = v.position,
                                                .step = v.step,
                                                .gain = v.gain,
                                                .loop = v.loop,
                                                .ended = false,
                                                .slot = slot,
                                                .generation = v.generation};
  }
  return count;
}

void AudioMixer::Advance(Snapshot& s, int frames) {
  const auto clipFrames = static_cast<double>(s.clip->frames());
  // A 100-frame clip at position 90 with step 2 reaches 110 after 10 output frames: a loop
  // continues at 10, a one-shot ends.
  s.position += s.step * frames;
  if (s.position < clipFrames) return;
  if (s.loop)
    s.position = std::fmod(s.position, clipFrames);
  else
    s.ended = true;
}

// Linear interpolation between clip frames; the frame after the last one is the first when
// looping and silence otherwise.
void AudioMixer::Render(Snapshot& s, float* out, int frames, int outChannels) {
  const int16_t* data = s.clip->samples().data();
  const float scale = s.gain / AudioClip::kFullScale;
  const int64_t n = s.clip->frames();
  const int channels = s.clip->channels();
  for (int i = 0; i < frames; ++i) {
    if (s.position >= static_cast<double>(n)) {
      if (!s.loop) {
        s.ended = true;
        return;
      }
      s.position = std::fmod(s.position, static_cast<double>(n));
    }
    const int64_t i0 = static_cast<int64_t>(s.position);
    const float frac = static_cast<float>(s.position - static_cast<double>(i0));
    const int64_t i1 = i0 + 1 < n ? i0 + 1 : (s.loop ? 0 : -1);
    float* frame = out + static_cast<ptrdiff_t>(i) * outChannels;
    if (channels == 1) {  // the common case: one value for every output channel
      const float a = data[i0];
      const float v = scale * (a + ((i1 >= 0 ? data[i1] : 0.0f) - a) * frac);
      for (int c = 0; c < outChannels; ++c) frame[c] += v;
    } else {
      for (int c = 0; c < outChannels; ++c) {
        const int source = c < channels ? c : channels - 1;
        const float a = data[i0 * channels + source];
        const float b = i1 >= 0 ? data[i1 * channels + source] : 0.0f;
        frame[c] += scale * (a + (b - a) * frac);
      }
    }
    s.position += s.step;
  }
  if (!s.loop && s.position >= static_cast<double>(n)) s.ended = true;
}

void AudioMixer::WriteBack(int count) {
  std::lock_guard lock(mutex_);
  for (int k = 0; k < count; ++k) {
    const Snapshot& s = snapshots_[static_cast<size_t>(k)];
    Voice& v = voices_[s.slot];
    if (!v.active || v.generation != s.generation) continue;  // stopped or restarted meanwhile
    v.position = s.position;
    // The clip stays in the inactive slot, because dropping it here could free sound data on the
    // device's thread. Start retires it when the slot is reused.
    if (s.ended) v.active = false;
  }
  ++mixesEnded_;
}

// --- control (main thread) -------------------------------------------------------------

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool AudioMixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

VoiceId AudioMixer::Start(AudioClipPtr clip, const VoiceSettings& settings) {
  clip = AudioClip::Made(std::move(clip));  // before the lock: making a track takes a while
  if (!clip || clip->frames() == 0) return {};
  std::lock_guard lock(mutex_);
  for (uint32_t slot = 0; slot < kMaxVoices; ++slot) {
    Voice& v = voices_[slot];
    if (v.active) continue;
    Retire(v);
    v.clip = std::move(clip);
    v.position = 0;
    v.active = true;
    v.paused = false;
    v.generation = nextGeneration_++;
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    Apply(v, settings);
    return {slot, v.generation};
  }
  Log::Error("Every audio voice is busy; '" + clip->name() + "' is not played");
  return {};
}

void AudioMixer::Configure(VoiceId id, const VoiceSettings& settings) {
  std::lock_guard lock(mutex_);
  if (int slot = SlotOf(id); slot >= 0) Apply(voices_[static_cast<size_t>(slot)], settings);
}

void AudioMixer::SetVoicePaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  if (int slot = SlotOf(id); slot >= 0) voices_[static_cast<size_t>(slot)].paused = paused;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (int slot = SlotOf(id); slot >= 0) {
    Voice& v = voices_[static_cast<size_t>(slot)];
    v.active = false;
    Retire(v);
  }
}

VoiceState AudioMixer::State(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const int slot = SlotOf(id);
  if (slot < 0) return {};
  const Voice& v = voices_[static_cast<size_t>(slot)];
  // Positions count clip frames, so the clip's rate converts them: frame 22050 of a 44100 Hz clip
  // is 0.5 seconds, whatever the device's rate or the pitch.
  return {true, v.paused, v.position / v.clip->sampleRate()};
}

int AudioMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::OnFrameEnd() {
  // Called without the lock, since the null device calls Mix from here and the mutex is not
  // recursive.
  device_->OnFrame(world_.time().unscaledDeltaTime());
  ReleaseRetiredClips();
}

// --- helpers (under the lock) ------------------------------------------------------------

int AudioMixer::SlotOf(VoiceId id) const {
  if (!id || id.slot >= kMaxVoices) return -1;
  const Voice& v = voices_[id.slot];
  return v.active && v.generation == id.generation ? static_cast<int>(id.slot) : -1;
}

void AudioMixer::Apply(Voice& voice, const VoiceSettings& settings) const {
  voice.gain = std::clamp(settings.gain, 0.0f, 1.0f);
  voice.loop = settings.loop;
  const double pitch = std::clamp(settings.pitch, kMinPitch, kMaxPitch);
  // A 44100 Hz clip at pitch 1 on a 48000 Hz device moves 0.91875 clip frames per output frame.
  voice.step = pitch * voice.clip->sampleRate() / format_.sampleRate;
}

void AudioMixer::Retire(Voice& voice) {
  // If 5 mixes have started and 4 have ended, the fifth may still be reading this clip, so it
  // waits until mixesEnded_ reaches 5.
  if (voice.clip) retired_.push_back({std::move(voice.clip), mixesStarted_});
  voice.clip = nullptr;
}

void AudioMixer::ReleaseRetiredClips() {
  if (retired_.empty()) return;
  uint64_t ended;
  {
    std::lock_guard lock(mutex_);
    ended = mixesEnded_;
  }
  // Clips are destroyed after the lock is released, so freeing memory does not hold up a mix.
  std::erase_if(retired_, [ended](const RetiredClip& r) { return r.mixesStarted <= ended; });
}

}  // namespace eng

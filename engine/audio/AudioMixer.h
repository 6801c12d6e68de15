// Mixes the playing voices into interleaved float sound for the device; a per-world service.
//
// The main thread starts, configures, pauses and stops voices; the device calls Mix, possibly
// from its own audio thread. Mix copies what it needs from the voice table under a short lock,
// mixes outside the lock and writes the new play positions back under a second short lock; it
// never allocates. A clip taken out of a voice is kept alive until every Mix that may still
// read it has ended, so the audio thread never frees sound data.
//
// A global pause (while a full-screen ad covers the game) silences everything and holds every
// play position; sources keep counting as playing. Until a device is given, the null device
// advances playback by each frame's real time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameSystem.h"

namespace eng {

class World;

// A voice as its starter knows it; stale once the voice is stopped or has ended.
struct VoiceId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: no voice
  explicit operator bool() const { return generation != 0; }
};

struct VoiceSettings {
  float gain = 1;   // 0..1
  float pitch = 1;  // playback speed, kMinPitch..kMaxPitch
  bool loop = false;
};

struct VoiceState {
  bool active = false;  // playing or paused; false once stopped or ended
  bool paused = false;
  double seconds = 0;  // position in the clip
};

class AudioMixer : public FrameSystem {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 3.0f;

  explicit AudioMixer(World& world);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Closes the current device and opens `device`; falls back to the null device, with an error
  // logged, when it cannot be opened.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  const AudioDevice& device() const { return *device_; }
  const AudioFormat& format() const { return format_; }

  // Adds `frames` sample frames of every playing voice to silence in `out` (frames * channels
  // floats, clamped to [-1, 1]) and advances them; with `out` null only advances. One caller at
  // a time (the device).
  void Mix(float* out, int frames);

  void SetPaused(bool paused);
  bool paused() const;

  // --- voices (main thread) ---
  // An empty id when the clip is missing or empty, or every voice is busy (logged).
  VoiceId Start(AudioClipPtr clip, const VoiceSettings& settings);
  void Configure(VoiceId id, const VoiceSettings& settings);
  void SetVoicePaused(VoiceId id, bool paused);
  void Stop(VoiceId id);
  VoiceState State(VoiceId id) const;
  int activeVoices() const;

  void OnFrameEnd() override;

 private:
  struct Voice {
    AudioClipPtr clip;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output frame
    float gain = 1;
    bool loop = false;
    bool active = false;
    bool paused = false;
    uint32_t generation = 0;
  };
  // What one Mix call reads of a voice, copied under the lock.
  struct Snapshot {
    const AudioClip* clip;
    double position;
    double step;
    float gain;
    bool loop;
    bool ended;
    uint32_t slot;
    uint32_t generation;
  };
  struct RetiredClip {
    AudioClipPtr clip;
    uint64_t mixesStarted;  // free once this many Mix calls have ended
  };

  // The slot of a voice that is still the one `id` names, or -1.
  int SlotOf(VoiceId id) const;
  void Apply(Voice& voice, const VoiceSettings& settings) const;
  void Retire(Voice& voice);
  int TakeSnapshots();
  // Move a copied voice on by `frames` output frames, without or with adding its sound to `out`.
  static void Advance(Snapshot& s, int frames);
  static void Render(Snapshot& s, float* out, int frames, int outChannels);
  void WriteBack(int count);
  void ReleaseRetiredClips();

  World& world_;
  AudioFormat format_;
  std::unique_ptr<AudioDevice> device_;

  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_;
  bool paused_ = false;
  uint32_t nextGeneration_ = 1;
  uint64_t mixesStarted_ = 0;
  uint64_t mixesEnded_ = 0;

  std::array<Snapshot, kMaxVoices> snapshots_;  // the mixing caller's only
  std::vector<RetiredClip> retired_;            // main thread only
};

}  // namespace eng

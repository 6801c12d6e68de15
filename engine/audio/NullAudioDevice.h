// The device of headless runs: plays nothing, but advances the mixer by each frame's real time,
// so clip lengths, looping and isPlaying behave as with a sound card.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace eng {

class NullAudioDevice : public AudioDevice {
 public:
  const char* name() const override { return "null"; }
  std::optional<AudioFormat> Open(const AudioFormat& wanted) override;
  void Start(AudioMixer& mixer) override { mixer_ = &mixer; }
  void Close() override { mixer_ = nullptr; }
  void OnFrame(float realSeconds) override;

 private:
  AudioMixer* mixer_ = nullptr;
  int sampleRate_ = 0;
  double pendingFrames_ = 0;  // the fraction of a sample frame not yet played
};

}  // namespace eng

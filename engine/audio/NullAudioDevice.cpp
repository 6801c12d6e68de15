/*
 * Turns elapsed real time into whole sample frames and advances the mixer without output.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace eng {

std::optional<AudioFormat> NullAudioDevice::Open(const AudioFormat& wanted) {
  sampleRate_ = wanted.sampleRate;
  pendingFrames_ = 0;
  return wanted;
}

void NullAudioDevice::OnFrame(float realSeconds) {
  if (!mixer_ || realSeconds <= 0) return;
  pendingFrames_ += static_cast<double>(realSeconds) * sampleRate_;
  double whole = std::floor(pendingFrames_);
  // At 48000 Hz, 0.0167 s is 801.6 frames: 801 are mixed and 0.6 carries over, so playback does
  // not drift.
  pendingFrames_ -= whole;
  mixer_->Mix(nullptr, static_cast<int>(whole));
}

}  // namespace eng

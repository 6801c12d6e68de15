// The sound card through SDL: float samples at the rate and channel count SDL grants (48 kHz
// stereo asked for), pulled from the engine's mixer on SDL's audio thread.
#pragma once

#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace app {

class SdlAudioDevice : public eng::AudioDevice {
 public:
  ~SdlAudioDevice() override { Close(); }

  const char* name() const override { return "SDL"; }
  std::optional<eng::AudioFormat> Open(const eng::AudioFormat& wanted) override;
  void Start(eng::AudioMixer& mixer) override;
  void Close() override;

 private:
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  eng::AudioMixer* mixer_ = nullptr;
  int channels_ = 2;
  bool startedAudio_ = false;
};

}  // namespace app

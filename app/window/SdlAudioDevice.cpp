// Opening SDL's audio device and feeding it from the mixer.
#include "app/window/SdlAudioDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace app {

namespace {

// The sound libraries below SDL write their own complaints to standard error when there is no
// sound card; SDL's error text says what matters, once, in the log.
class QuietStderr {
 public:
  // Keeps a copy of standard error to restore later. Without that copy the redirection is skipped,
  // as it could not be undone.
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  // The redirection holds for the whole process, so the object should live only around the noisy
  // call.
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

std::optional<eng::AudioFormat> SdlAudioDevice::Open(const eng::AudioFormat& wanted) {
  // Remembers whether the subsystem was started here, so that Close shuts down only what Open
  // started.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      eng::Log::Info(std::string("No sound device: ") + SDL_GetError());
      return std::nullopt;
    }
    startedAudio_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = wanted.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(wanted.channels);
  // Counted per channel: at 48000 Hz, 1024 samples last about 21 ms.
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  {
    QuietStderr quiet;
    // Rate and channel count may differ from the request, but a format change is not allowed, so
    // SDL converts and Fill can write floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  }
  if (device_ == 0) {
    eng::Log::Info(std::string("No sound device: ") + SDL_GetError());
    Close();
    return std::nullopt;
  }
  channels_ = have.channels;
  return eng::AudioFormat{have.freq, have.channels};
}

// The lock keeps the callback from running while the mixer is set. SDL opens devices paused, so
// the last call starts the sound.
void SdlAudioDevice::Start(eng::AudioMixer& mixer) {
  SDL_LockAudioDevice(device_);
  mixer_ = &mixer;
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
}

// Can be called repeatedly, as each step resets what it tested; the destructor relies on this
// after an earlier Close.
void SdlAudioDevice::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  mixer_ = nullptr;
  if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  startedAudio_ = false;
}

void SdlAudioDevice::Fill(void* self, Uint8* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // For stereo a frame is 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<size_t>(device->channels_));
  if (device->mixer_)
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
  else
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace app

// Where the mixed sound goes. A device is opened for a wanted format and reports the format it
// plays; once started it pulls sound from the mixer: a callback-driven device (SDL) calls
// AudioMixer::Mix from its own audio thread, the null device calls it once per frame on the main
// thread with the frame's real time, so playback advances as it would on a real device.
#pragma once

#include <optional>

namespace eng {

class AudioMixer;

struct AudioFormat {
  int sampleRate = 48000;
  int channels = 2;
  bool operator==(const AudioFormat&) const = default;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;

  // Opens the device; the format it will play, or nothing (after logging why) when it cannot.
  virtual std::optional<AudioFormat> Open(const AudioFormat& wanted) = 0;
  // Starts pulling sound from `mixer`, which has taken the opened format.
  virtual void Start(AudioMixer& mixer) = 0;
  // Stops pulling: no Mix call is running or follows once this returns.
  virtual void Close() = 0;
  // Once per frame on the main thread, with the frame's real time in seconds.
  virtual void OnFrame(float realSeconds) { (void)realSeconds; }
};

}  // namespace eng

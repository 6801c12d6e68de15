// A component that plays a clip through the world's mixer: loop, volume, mute and pitch,
// Play/Stop/Pause/UnPause, and whether and where it is playing. A source that does not loop stops
// by itself when its clip ends. With playOnAwake it starts whenever it becomes enabled on an
// active object; disabling or destroying it stops the sound.
//
// Changes to the fields reach a playing sound at the end of the frame (or at once with Play).
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;
  float volume = 1;  // 0..1
  bool mute = false;
  float pitch = 1;  // playback speed
  bool playOnAwake = true;

  // Plays the clip from its start (restarting it if it plays). Logged and ignored on a disabled
  // source; nothing happens without a clip.
  void Play();
  void Stop();
  void Pause();
  void UnPause();

  // Playing and not paused. A global pause of the mixer does not change it.
  bool isPlaying() const;
  // Seconds into the clip; 0 when stopped.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  VoiceSettings Settings() const;
  AudioMixer& Mixer();

  AudioMixer* mixer_ = nullptr;
  VoiceId voice_;
};

}  // namespace eng

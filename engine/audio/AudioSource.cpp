/*
 * Drives one mixer voice from the component's fields. Play stores a voice id, LateUpdate sends the
 * current settings to that voice, and Stop or disabling clears the id. When a clip ends by itself
 * the id stays behind, and the mixer then reports it as inactive.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Error("Can not play a disabled audio source on '" + gameObject()->name() + "'");
    return;
  }
  Stop();
  voice_ = Mixer().Start(clip, Settings());
}

void AudioSource::Stop() {
  if (!voice_) return;
  Mixer().Stop(voice_);
  voice_ = {};
}

void AudioSource::Pause() {
  if (voice_) Mixer().SetVoicePaused(voice_, true);
}

void AudioSource::UnPause() {
  if (voice_) Mixer().SetVoicePaused(voice_, false);
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  // mixer_ is used directly in this const method: a non-empty voice_ can only come from Play,
  // which has already set it.
  VoiceState state = mixer_->State(voice_);
  return state.active && !state.paused;
}

float AudioSource::time() const { return voice_ ? static_cast<float>(mixer_->State(voice_).seconds) : 0.0f; }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
  if (voice_) Mixer().Configure(voice_, Settings());
}

VoiceSettings AudioSource::Settings() const { return {mute ? 0.0f : volume, pitch, loop}; }

AudioMixer& AudioSource::Mixer() {
  if (!mixer_) mixer_ = &world().Service<AudioMixer>();
  return *mixer_;
}

}  // namespace eng

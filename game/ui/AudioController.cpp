// Music, effects and the two saved switches.
#include "game/ui/AudioController.h"

#include <algorithm>

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "game/core/SharedPref.h"

namespace game {

// Plays music through one shared source and gives every effect a player object of its own. Looping
// players are remembered in loopingSfxSource until StopSfx removes them, while one-shot players
// are destroyed by a timer. Activation empties that list and reads both switches from the
// preferences, where a missing value counts as on.
void AudioController::OnEnable() {
  loopingSfxSource.clear();
  soundOn = eng::Prefs::GetInt(SharedPref::SoundOn, 1) == 1;
  musicOn = eng::Prefs::GetInt(SharedPref::MusicOn, 1) == 1;
}

const AudioController::AudioClipInfo* AudioController::Find(const std::vector<AudioClipInfo>& table,
                                                            ClipName name) {
  auto it = std::find_if(table.begin(), table.end(), [name](const AudioClipInfo& e) { return e.clipName == name; });
  return it != table.end() && it->clip ? &*it : nullptr;
}

void AudioController::SetSound(bool v) {
  soundOn = v;
  eng::Prefs::SetInt(SharedPref::SoundOn, v ? 1 : 0);
}

void AudioController::SetMusic(bool v) {
  musicOn = v;
  eng::Prefs::SetInt(SharedPref::MusicOn, v ? 1 : 0);
  if (bgAudioSource) bgAudioSource->volume = musicOn ? 1.0f : 0.0f;
}

void AudioController::PlayBgMusic(ClipName bgClipToPlay) {
  const AudioClipInfo* entry = Find(bgAudios, bgClipToPlay);
  if (!entry || !bgAudioSource) return;
  eng::AudioSource& music = *bgAudioSource;
  if (music.isPlaying() && music.clip == entry->clip) return;
  music.clip = entry->clip;
  music.loop = entry->isLoop;
  music.volume = musicOn ? 1.0f : 0.0f;
  music.Play();
  for (const AudioClipInfo& other : bgAudios)
    if (other.clip && other.clip != entry->clip) other.clip->DropPrepared();
}

void AudioController::PrepareBgMusic(ClipName bgClip) {
  if (const AudioClipInfo* entry = Find(bgAudios, bgClip)) entry->clip->Prepare();
}

void AudioController::PlaySfx(ClipName sfxToPlay) {
  if (!soundOn) return;
  const AudioClipInfo* entry = Find(sfxAudios, sfxToPlay);
  if (!entry) return;
  DropEndedLoops();
  // The player takes the clip's name, which is how StopSfx finds it again.
  eng::GameObject* player = eng::GameObject::Create(entry->clip->name());
  auto* source = player->AddComponent<eng::AudioSource>();
  source->playOnAwake = false;
  source->clip = entry->clip;
  source->loop = entry->isLoop;
  source->volume = 1;
  source->Play();
  if (entry->isLoop) {
    loopingSfxSource.emplace_back(player);
    return;
  }
  eng::Ref<eng::GameObject> handle(player);
  // A one-shot player is removed one second after its clip ends, so a 0.5 second click lives for
  // 1.5 seconds. The handle is tested because a scene change may have removed the object earlier.
  Invoke([handle] {
    if (handle) eng::World::Current().Destroy(handle.get());
  }, static_cast<float>(entry->clip->length()) + 1.0f);
}

void AudioController::StopSfx(ClipName sfxToPlay) {
  if (!soundOn) return;
  const AudioClipInfo* entry = Find(sfxAudios, sfxToPlay);
  if (!entry) return;
  DropEndedLoops();
  const std::string& name = entry->clip->name();
  // New loops are added at the back, so the first match is the oldest. DropEndedLoops has just
  // removed dead handles, which makes the dereference valid.
  auto it = std::find_if(loopingSfxSource.begin(), loopingSfxSource.end(),
                         [&name](const eng::Ref<eng::GameObject>& g) { return g->name() == name; });
  if (it == loopingSfxSource.end()) return;
  world().Destroy(it->get());
  loopingSfxSource.erase(it);
}

void AudioController::DropEndedLoops() {
  // An object waiting to be destroyed still exists, so a test of the handle alone would keep it.
  std::erase_if(loopingSfxSource, [](const eng::Ref<eng::GameObject>& g) { return !g || g->IsDestroyQueued(); });
}

}  // namespace game

// The game's music and sound effects, a persistent service that survives every scene change, so
// the music goes on behind the loading screen. Game code asks for a sound by its ClipName; the
// controller looks the clip up in its two tables (music, effects) set on its scene object. The
// sound and music switches are kept in the preference store ("SoundOn", "MusicOn").
//
// The switches are read on activation rather than on the first frame: the controller's object
// wakes before anything else of the scene that brings it (it is that scene's first root), so the
// menu's music start and the settings popup find them read, whatever order first frames run in.
//
// Looping effects are kept by handle; one whose scene was unloaded is dropped from the list
// before any look-up, so StopSfx never reaches an object that no longer exists.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace game {

// Music takes the low values, effects start at 50.
enum class ClipName : int32_t {
  none = 0,
  mainMenu = 1,
  gamePlay = 2,
  buttonClick = 50,
  celebration = 51,
  cashCollect = 52,
  barcodeScaning = 53,
  barCodeScaned = 54,
  billGenerated = 55,
};

class AudioController : public SingletonDontDestroy<AudioController> {
 public:
  struct AudioClipInfo {
    ClipName clipName = ClipName::none;
    eng::AudioClipPtr clip;  // its name also names the player object of an effect
    bool isLoop = false;
  };

  eng::Ref<eng::AudioSource> bgAudioSource;
  bool soundOn = false;
  bool musicOn = false;
  std::vector<AudioClipInfo> bgAudios;
  std::vector<AudioClipInfo> sfxAudios;
  // Player objects of looping effects still playing, oldest first.
  std::vector<eng::Ref<eng::GameObject>> loopingSfxSource;

  // A track already playing is not restarted. The other tracks made ahead are let go.
  void PlayBgMusic(ClipName bgClipToPlay);
  // Starts making a track off the main thread (tracks are made when played and let go when they
  // stop), so a scene that asks as it wakes finds its track made by its first frame.
  void PrepareBgMusic(ClipName bgClip);
  // Effects overlap freely; each gets its own player object in the current scene.
  void PlaySfx(ClipName sfxToPlay);
  // Stops the oldest looping effect of that name.
  void StopSfx(ClipName sfxToPlay);
  void SetSound(bool v);
  // The music keeps playing silently while off, so switching it on resumes where it is.
  void SetMusic(bool v);

 protected:
  void OnEnable() override;

 private:
  // The first entry for `name` that has a clip, or null.
  static const AudioClipInfo* Find(const std::vector<AudioClipInfo>& table, ClipName name);
  void DropEndedLoops();
};

}  // namespace game

// The audio controller built in code with clips of the test's own: the saved switches, music
// that is not restarted and keeps playing silently, effects and looping effects, and looping
// effects whose scene has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/ui/AudioController.h"
#include "support/ScopedPrefs.h"
#include "support/WorldFixture.h"

namespace {

using game::AudioController;
using game::ClipName;

// Builds a clip of constant samples whose length follows from the sample count: 0.4 s at 1000
// samples per second is 400 samples. The low rate keeps even the 20 s tracks at 20,000 samples.
eng::AudioClipPtr Clip(const std::string& name, double seconds) {
  constexpr int kRate = 1000;
  return std::make_shared<const eng::AudioClip>(name, kRate, 1,
                                                std::vector<float>(static_cast<size_t>(seconds * kRate), 0.1f));
}

// Builds the controller with two music tracks, one single-shot effect and one looping effect.
// Preferences that a test wants to be read at start must be written before it calls Make.
class AudioControllerTest : public test::WorldTest {
 protected:
  // The controller as the menu scene sets it up; its switches are read when it activates.
  AudioController& Make() {
    // Effects are created in the active scene, so one has to exist before anything is played.
    world().SetActiveScene(&world().CreateScene("Menu"));
    eng::GameObject* g = eng::GameObject::Create("AudioController");
    // Keeping the object inactive delays the controller's activation until its source and clip
    // tables are filled in; SetActive(true) below then starts it complete.
    g->SetActive(false);
    auto* music = eng::GameObject::Create("Music", g)->AddComponent<eng::AudioSource>();
    // Keeps the source silent until a test asks for music.
    music->playOnAwake = false;
    auto* audio = g->AddComponent<AudioController>();
    audio->bgAudioSource = music;
    // The last value of each entry says whether the clip loops. Looping effects are tracked in
    // loopingSfxSource so that StopSfx can find them.
    audio->bgAudios = {{ClipName::mainMenu, Clip("mainMenu", 20), true}, {ClipName::gamePlay, Clip("gamePlay", 20), true}};
    audio->sfxAudios = {{ClipName::buttonClick, Clip("buttonClick", 0.4), false},
                        {ClipName::barcodeScaning, Clip("barcodeScaning", 1), true}};
    g->SetActive(true);
    return *audio;
  }
  eng::AudioSource& Music(AudioController& audio) { return *audio.bgAudioSource; }

  test::ScopedPrefs prefs_;
};

TEST_F(AudioControllerTest, AFreshInstallationHasBothSwitchesOnAndPlaysTheMenuMusicAtFullVolume) {
  AudioController& audio = Make();
  EXPECT_TRUE(audio.soundOn);
  EXPECT_TRUE(audio.musicOn);
  audio.PlayBgMusic(ClipName::mainMenu);
  EXPECT_TRUE(Music(audio).isPlaying());
  EXPECT_EQ(Music(audio).clip->name(), "mainMenu");
  EXPECT_TRUE(Music(audio).loop);
  EXPECT_FLOAT_EQ(Music(audio).volume, 1.0f);
}

// A row of the switch table; with hasValue false nothing is written and stored is ignored.
struct StoredSwitch {
  const char* label;
  bool hasValue;
  int stored;
  bool on;
  // GoogleTest finds this by argument-dependent lookup and prints the label in place of the
  // struct's raw bytes.
  friend void PrintTo(const StoredSwitch& s, std::ostream* os) { *os << s.label; }
};

class SavedSwitches : public AudioControllerTest, public ::testing::WithParamInterface<StoredSwitch> {};

// The rule is equality with 1, not "non-zero": 2 and -1 both mean off, while a missing key means
// on.
TEST_P(SavedSwitches, AreOnExactlyWhenTheStoredNumberIsOne) {
  const StoredSwitch& s = GetParam();
  // Written before Make, because the controller reads the switches as it activates.
  if (s.hasValue) {
    eng::Prefs::SetInt("SoundOn", s.stored);
    eng::Prefs::SetInt("MusicOn", s.stored);
  }
  AudioController& audio = Make();
  EXPECT_EQ(audio.soundOn, s.on);
  EXPECT_EQ(audio.musicOn, s.on);
}

// The label also becomes the end of the test's name, so each must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Values, SavedSwitches,
                         ::testing::Values(StoredSwitch{"Missing", false, 0, true}, StoredSwitch{"One", true, 1, true},
                                           StoredSwitch{"Zero", true, 0, false}, StoredSwitch{"Two", true, 2, false},
                                           StoredSwitch{"Negative", true, -1, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioControllerTest, SwitchesAreStoredAsOneAndZero) {
  AudioController& audio = Make();
  audio.SetSound(false);
  audio.SetMusic(false);
  // The fallback of -1 differs from both 0 and 1, so a key that was not stored fails the test
  // instead of passing as "off".
  EXPECT_EQ(prefs_.Reload().GetInt("SoundOn", -1), 0);
  EXPECT_EQ(prefs_.Reload().GetInt("MusicOn", -1), 0);
  audio.SetSound(true);
  audio.SetMusic(true);
  EXPECT_EQ(prefs_.Reload().GetInt("SoundOn", -1), 1);
  EXPECT_EQ(prefs_.Reload().GetInt("MusicOn", -1), 1);
}

TEST_F(AudioControllerTest, MusicOffStillStartsTheTrackSilentlyAndOnMakesItAudibleWhereItIs) {
  eng::Prefs::SetInt("MusicOn", 0);
  AudioController& audio = Make();
  audio.PlayBgMusic(ClipName::gamePlay);
  EXPECT_TRUE(Music(audio).isPlaying());
  EXPECT_FLOAT_EQ(Music(audio).volume, 0.0f);
  // The track advances for two seconds at volume zero; a restart on switching on would put its
  // time back near 0. The bound of 1.9 leaves room for frame steps.
  Seconds(2);
  audio.SetMusic(true);
  EXPECT_FLOAT_EQ(Music(audio).volume, 1.0f);
  EXPECT_GT(Music(audio).time(), 1.9f) << "not restarted";
}

TEST_F(AudioControllerTest, AskingForThePlayingTrackLeavesItWhereItIs) {
  AudioController& audio = Make();
  audio.PlayBgMusic(ClipName::gamePlay);
  Seconds(1);
  audio.PlayBgMusic(ClipName::gamePlay);
  EXPECT_GT(Music(audio).time(), 0.9f);
  // A different track does replace the clip and begin from the start, hence the time below 0.1 s.
  audio.PlayBgMusic(ClipName::mainMenu);
  EXPECT_EQ(Music(audio).clip->name(), "mainMenu");
  EXPECT_LT(Music(audio).time(), 0.1f);
}

TEST_F(AudioControllerTest, WithSoundOffEffectsNeitherPlayNorStop) {
  AudioController& audio = Make();
  audio.PlaySfx(ClipName::barcodeScaning);
  audio.SetSound(false);
  audio.PlaySfx(ClipName::buttonClick);
  // With sound off this request is ignored too, so a loop started earlier can't be stopped until
  // sound is on again.
  audio.StopSfx(ClipName::barcodeScaning);
  // A stopped player disappears with the next frame, so stepping one proves that the loop really
  // goes on and isn't just awaiting removal.
  Frames(1);
  EXPECT_EQ(ActiveObjectsNamed("buttonClick"), 0);
  EXPECT_EQ(ActiveObjectsNamed("barcodeScaning"), 1) << "a loop already playing goes on";
}

TEST_F(AudioControllerTest, StopSfxStopsOnlyTheOldestOfTwoLoops) {
  AudioController& audio = Make();
  audio.PlaySfx(ClipName::barcodeScaning);
  audio.PlaySfx(ClipName::barcodeScaning);
  // The entries are indexed next, so a wrong size has to end the test. New loops go to the back,
  // which makes entry 0 the oldest.
  ASSERT_EQ(audio.loopingSfxSource.size(), 2u);
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle. Copies are
  // taken because StopSfx removes the entry from the list.
  eng::Ref<eng::GameObject> older = audio.loopingSfxSource[0];
  eng::Ref<eng::GameObject> newer = audio.loopingSfxSource[1];
  EXPECT_TRUE(older->GetComponent<eng::AudioSource>()->isPlaying());

  audio.StopSfx(ClipName::barcodeScaning);
  Frames(1);
  EXPECT_FALSE(older);
  ASSERT_TRUE(newer);
  EXPECT_TRUE(newer->GetComponent<eng::AudioSource>()->isPlaying());
  EXPECT_EQ(audio.loopingSfxSource.size(), 1u);
}

// Neither celebration nor none has an entry in the tables that Make fills, and each request must
// pass without effect.
TEST_F(AudioControllerTest, AnEffectWithoutATableEntryPlaysNothingQuietly) {
  AudioController& audio = Make();
  audio.PlaySfx(ClipName::celebration);
  audio.StopSfx(ClipName::celebration);
  audio.PlayBgMusic(ClipName::none);
  Frames(1);
  EXPECT_EQ(ActiveObjectsNamed("celebration"), 0);
  // The whole log has to be empty, so even an information line about the lacking entry would fail.
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(AudioControllerTest, AOneShotPlayerGoesOneSecondAfterItsClipEnds) {
  AudioController& audio = Make();
  audio.PlaySfx(ClipName::buttonClick);  // 0.4 s
  EXPECT_EQ(ActiveObjectsNamed("buttonClick"), 1);
  Seconds(1.35);
  EXPECT_EQ(ActiveObjectsNamed("buttonClick"), 1);
  Seconds(0.1);
  EXPECT_EQ(ActiveObjectsNamed("buttonClick"), 0);
}

TEST_F(AudioControllerTest, ALoopWhoseSceneWasUnloadedIsDroppedAndNeverTouched) {
  AudioController& audio = Make();
  audio.PlaySfx(ClipName::barcodeScaning);
  eng::Scene* menu = world().activeScene();
  // The new scene becomes active before the old one is unloaded, so the later PlaySfx has a scene
  // to create its player in.
  world().SetActiveScene(&world().CreateScene("Gameplay"));
  world().UnloadScene(menu);
  // Unloading leaves the list alone: the entry remains, now as a Ref to a destroyed object, until
  // StopSfx clears it.
  ASSERT_EQ(audio.loopingSfxSource.size(), 1u);
  EXPECT_FALSE(audio.loopingSfxSource[0]) << "the player went with its scene";

  audio.StopSfx(ClipName::barcodeScaning);
  EXPECT_TRUE(audio.loopingSfxSource.empty());
  // Were the dead entry still at the front, it could use up the next StopSfx and leave this new
  // loop playing.
  audio.PlaySfx(ClipName::barcodeScaning);
  audio.StopSfx(ClipName::barcodeScaning);
  Frames(1);
  EXPECT_EQ(ActiveObjectsNamed("barcodeScaning"), 0) << "the new loop is the one stopped";
}

TEST_F(AudioControllerTest, EffectsArePlayedInTheCurrentSceneAndTheControllerSurvivesIt) {
  AudioController& audio = Make();
  // Make created the controller in the Menu scene, so it has moved itself to the persistent scene,
  // where unloading Menu can't destroy it.
  EXPECT_EQ(audio.gameObject()->scene(), &world().persistentScene());
  audio.PlaySfx(ClipName::buttonClick);
  // A count of one shows both that the controller has left the scene and that the effect was added
  // to it; it also guards the GetRoot(0) below.
  ASSERT_EQ(world().activeScene()->rootCount(), 1);
  EXPECT_EQ(world().activeScene()->GetRoot(0)->name(), "buttonClick");
}

// Tracks made from recipes, as the game's are: a second of a level, counting how often each is made.
int menuMade = 0, playMade = 0;
std::vector<float> MenuTrack() {
  ++menuMade;
  return std::vector<float>(1000, 0.1f);
}
std::vector<float> PlayTrack() {
  ++playMade;
  return std::vector<float>(1000, 0.2f);
}

TEST_F(AudioControllerTest, PlayingATrackLetsGoOfTheOtherTracksMadeAhead) {
  AudioController& audio = Make();
  menuMade = playMade = 0;
  auto menu = std::make_shared<const eng::AudioClip>("mainMenu", 1000, 1, MenuTrack);
  auto play = std::make_shared<const eng::AudioClip>("gamePlay", 1000, 1, PlayTrack);
  audio.bgAudios = {{ClipName::mainMenu, menu, true}, {ClipName::gamePlay, play, true}};
  audio.PrepareBgMusic(ClipName::mainMenu);
  audio.PrepareBgMusic(ClipName::gamePlay);

  audio.PlayBgMusic(ClipName::mainMenu);
  EXPECT_EQ(Music(audio).clip, menu);
  EXPECT_EQ(menuMade, 1);  // the one made ahead
  EXPECT_EQ(playMade, 1);
  audio.PlayBgMusic(ClipName::gamePlay);
  EXPECT_EQ(playMade, 2);  // let go when the menu's track started, so made again
  audio.PrepareBgMusic(ClipName::gamePlay);
  EXPECT_EQ(playMade, 2);  // playing: nothing to make
}

}  // namespace

#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using eng::AudioSource;
using test::ConstantClip;
using test::kSampleStep;

class AudioSourceTest : public test::WorldTest {
 protected:
  AudioSource* MakeSource(eng::AudioClipPtr clip, bool loop = false) {
    auto* source = eng::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // Switched off so that the sound starts only when a test calls Play, which makes that call
    // frame zero of the count.
    source->playOnAwake = false;
    source->clip = std::move(clip);
    source->loop = loop;
    return source;
  }
  eng::AudioMixer& mixer() { return world().Service<eng::AudioMixer>(); }
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsWhenItsLengthHasPassed) {
  AudioSource* source = MakeSource(ConstantClip(0.5f, 2.0));
  source->Play();
  // 119 frames are 1.983 s, just short of the 2 s clip; the 120th reaches the end, which stops the
  // source and sets its time back to zero.
  Frames(119);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 119.0 / 60.0, 1e-3);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, ALoopingClipGoesOnAndWrapsItsTime) {
  AudioSource* source = MakeSource(ConstantClip(0.5f, 2.0), true);
  source->Play();
  Frames(60 * 5 + 30);  // 5.5 s
  EXPECT_TRUE(source->isPlaying());
  // 5.5 s is two full passes of 2 s and 1.5 s into the third.
  EXPECT_NEAR(source->time(), 1.5, 1e-3);
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeNotGameTime) {
  AudioSource* source = MakeSource(ConstantClip(0.5f, 1.0));
  world().time().SetTimeScale(0);  // the pause popup stops game time, not the music
  source->Play();
  Frames(60);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
  AudioSource* source = MakeSource(ConstantClip(0.5f, 2.0));
  source->Play();
  // 30 frames play before the pause and 89 after it, 119 in all, so one more frame ends the 2 s
  // clip. The 300 paused frames must not count.
  Frames(30);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Frames(300);
  EXPECT_NEAR(source->time(), 0.5, 1e-3);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(89);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsPlaybackAndPlayStartsOverFromTheBeginning) {
  AudioSource* source = MakeSource(ConstantClip(0.5f, 2.0));
  source->Play();
  Frames(60);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  source->Play();
  Frames(30);
  EXPECT_NEAR(source->time(), 0.5, 1e-3);
  source->Play();  // restarts while playing
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverySourceAndResumeGoesOn) {
  AudioSource* music = MakeSource(ConstantClip(0.1f, 10.0), true);
  AudioSource* effect = MakeSource(ConstantClip(0.1f, 1.0));
  music->Play();
  effect->Play();
  Frames(30);
  mixer().SetPaused(true);
  // Ten seconds would be far beyond the end of the one-second effect. Under the mixer's pause both
  // sources still report that they are playing, whereas a source's own Pause makes isPlaying
  // false.
  Frames(600);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_NEAR(music->time(), 0.5, 1e-3);
  EXPECT_NEAR(effect->time(), 0.5, 1e-3);
  mixer().SetPaused(false);
  // The effect had half a second left, which these 30 frames use up.
  Frames(30);
  EXPECT_NEAR(music->time(), 1.0, 1e-3);
  EXPECT_FALSE(effect->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnActivationAndDeactivationStops) {
  auto* speaker = eng::GameObject::Create("Speaker");
  // The object is inactive before the component is added, so the clip can be set before activation
  // triggers playOnAwake.
  speaker->SetActive(false);
  auto* source = speaker->AddComponent<AudioSource>();
  source->clip = ConstantClip(0.5f, 3.0);
  EXPECT_FALSE(source->isPlaying());
  speaker->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  Frames(60);
  speaker->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
  AudioSource* source = MakeSource(ConstantClip(0.5f, 3.0), true);
  source->Play();
  world().Destroy(source->gameObject());
  // The voice count is checked after a frame has run, not straight after the Destroy call.
  Frames(1);
  EXPECT_EQ(mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, PlayingADisabledSourceIsRefusedAndLogged) {
  AudioSource* source = MakeSource(ConstantClip(0.5f, 1.0));
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log_->Contains("Can not play a disabled audio source on 'Speaker'"));
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  AudioSource* source = MakeSource(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  Frames(1);
  EXPECT_EQ(mixer().activeVoices(), 0);
}

TEST_F(AudioSourceTest, PitchChangesHowFastTheClipPlays) {
  AudioSource* source = MakeSource(ConstantClip(0.5f, 2.0));
  // At double pitch the 2 s clip lasts 1 s, or 60 frames.
  source->pitch = 2;
  source->Play();
  Frames(59);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachThePlayingSound) {
  AudioSource* source = MakeSource(ConstantClip(0.5f, 5.0));
  source->Play();
  Frames(2);  // through Start, so the source takes part in the frame
  float frame[2];
  mixer().Mix(frame, 1);
  EXPECT_NEAR(frame[0], 0.5f, kSampleStep);
  source->volume = 0.5f;
  Frames(1);
  mixer().Mix(frame, 1);
  EXPECT_NEAR(frame[0], 0.25f, kSampleStep);
  source->mute = true;
  Frames(1);
  mixer().Mix(frame, 1);
  EXPECT_FLOAT_EQ(frame[0], 0.0f);
  EXPECT_TRUE(source->isPlaying());  // muted, not stopped
}

}  // namespace

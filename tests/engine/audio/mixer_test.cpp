#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "support/WorldFixture.h"

namespace {

using eng::AudioMixer;
using eng::VoiceSettings;
using test::ConstantClip;
using test::kSampleStep;
using test::kRate;

// Written by the audio thread while the test thread reads it, hence the atomics. ThreadedDevice
// keeps only a reference, so the counts must outlive its thread.
struct DeviceCounts {
  std::atomic<bool> outOfRange{false};
  std::atomic<long> blocks{0};
};

// Calls Mix from its own thread, as a sound card's callback would, until closed.
class ThreadedDevice : public eng::AudioDevice {
 public:
  explicit ThreadedDevice(DeviceCounts& counts) : counts_(counts) {}
  const char* name() const override { return "threaded"; }
  std::optional<eng::AudioFormat> Open(const eng::AudioFormat& wanted) override { return wanted; }
  void Start(AudioMixer& mixer) override {
    thread_ = std::thread([this, &mixer] {
      std::vector<float> block(256 * 2);
      // Nothing paces this loop: blocks are mixed back to back, which gives far more overlap with
      // the main thread than playback in real time would.
      while (!stop_) {
        mixer.Mix(block.data(), 256);
        for (float s : block)
          if (s < -1.0f || s > 1.0f) counts_.outOfRange = true;
        ++counts_.blocks;
      }
    });
  }
  // Raises the flag first, then waits for the block under way to finish. Once this returns, the
  // thread no longer touches the mixer or the counts. The joinable check lets the destructor call
  // it again after an explicit Close, and covers a device that was never started.
  void Close() override {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  ~ThreadedDevice() override { Close(); }

 private:
  DeviceCounts& counts_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A device that cannot be opened.
class BrokenDevice : public eng::AudioDevice {
 public:
  const char* name() const override { return "broken"; }
  // An empty format is how a device reports that it could not be opened.
  std::optional<eng::AudioFormat> Open(const eng::AudioFormat&) override { return std::nullopt; }
  void Start(AudioMixer&) override {}
  void Close() override {}
};

// A silent device that plays at a lower rate than asked for.
class SlowRateDevice : public eng::NullAudioDevice {
 public:
  std::optional<eng::AudioFormat> Open(const eng::AudioFormat& wanted) override {
    // Ignores the wanted rate but keeps the channel count, so the mixer has to adopt the format it
    // gets back.
    return NullAudioDevice::Open({24000, wanted.channels});
  }
};

class MixerTest : public test::WorldTest {
 protected:
  AudioMixer& mixer() { return world().Service<AudioMixer>(); }
  DeviceCounts counts_;
  std::vector<float> Mix(int frames) {
    // Two floats a frame, left then right, so frame i starts at index 2 * i. The 99 filling is far
    // outside full scale: a sample that Mix leaves unwritten shows up as a wrong value instead of
    // passing for silence.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer().Mix(out.data(), frames);
    return out;
  }
};

TEST_F(MixerTest, SilenceWhenNothingPlays) {
  auto out = Mix(512);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(MixerTest, SumsThePlayingSourcesWithTheirVolumesOnBothChannels) {
  for (auto [level, volume] : {std::pair{0.4f, 1.0f}, std::pair{0.3f, 0.5f}}) {
    auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    source->clip = ConstantClip(level, 1.0);
    source->volume = volume;
    source->Play();
  }
  auto out = Mix(64);
  for (float s : out) EXPECT_NEAR(s, 0.4f + 0.15f, kSampleStep);
}

TEST_F(MixerTest, ClampsTheSumToFullScale) {
  mixer().Start(ConstantClip(0.8f, 1.0), {});
  mixer().Start(ConstantClip(0.8f, 1.0), {});
  // The sum is 0.8 + 0.8 - 0.2 = 1.4, which clamps to 1. The negative clip comes last on purpose:
  // clamping after each voice would give 1.0 - 0.2 = 0.8 and fail.
  mixer().Start(ConstantClip(-0.2f, 1.0), {});
  auto out = Mix(8);
  for (float s : out) EXPECT_EQ(s, 1.0f);
}

TEST_F(MixerTest, AStereoClipKeepsItsChannelsApart) {
  std::vector<float> samples;
  for (int i = 0; i < 100; ++i) samples.insert(samples.end(), {0.25f, -0.5f});
  mixer().Start(std::make_shared<const eng::AudioClip>("stereo", kRate, 2, samples), {});
  auto out = Mix(10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(out[static_cast<size_t>(2 * i)], 0.25f, kSampleStep);
    EXPECT_NEAR(out[static_cast<size_t>(2 * i + 1)], -0.5f, kSampleStep);
  }
}

TEST_F(MixerTest, AClipEndsMidBlockAndTheRestIsSilent) {
  auto id = mixer().Start(ConstantClip(0.5f, 10.0 / kRate), {});
  auto out = Mix(16);
  EXPECT_NEAR(out[2 * 9], 0.5f, kSampleStep);
  EXPECT_FLOAT_EQ(out[2 * 10], 0.0f);
  EXPECT_FALSE(mixer().State(id).active);
}

TEST_F(MixerTest, ALoopingClipWrapsWithinABlock) {
  std::vector<float> ramp{0.1f, 0.2f, 0.3f, 0.4f};
  auto id = mixer().Start(std::make_shared<const eng::AudioClip>("ramp", kRate, 1, ramp), {.loop = true});
  auto out = Mix(10);
  const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[static_cast<size_t>(2 * i)], expected[i], kSampleStep) << i;
  EXPECT_TRUE(mixer().State(id).active);
}

// Clips keep 16-bit samples; what the mixer makes of a synthesized note, at its own speed and
// resampled, lies within half a step (times the gain) of mixing the note's float samples.
TEST_F(MixerTest, AClipSoundsAsItsFloatSamplesToWithinSixteenBitRounding) {
  eng::synth::Instrument bell;
  bell.wave = eng::synth::Wave::Triangle;
  bell.fmRatio = 3.5f;
  bell.fmIndex = 1.2f;
  bell.fmDecay = 0.1f;
  const std::vector<float> note = eng::synth::RenderNote(bell, 0.05, 660.0f);
  auto clip = std::make_shared<const eng::AudioClip>("note", kRate, 1, note);
  const int frames = static_cast<int>(note.size()) / 2;
  for (auto [pitch, gain] : {std::pair{1.0f, 1.0f}, std::pair{1.37f, 0.6f}, std::pair{0.71f, 0.9f}}) {
    auto id = mixer().Start(clip, {.gain = gain, .pitch = pitch});
    auto out = Mix(frames);
    mixer().Stop(id);
    for (int i = 0; i < frames; ++i) {
      const double at = static_cast<double>(pitch) * i;
      const auto i0 = static_cast<size_t>(at);
      const double frac = at - static_cast<double>(i0);
      const double expected = gain * (note[i0] + (note[i0 + 1] - note[i0]) * frac);
      ASSERT_NEAR(out[static_cast<size_t>(2 * i)], expected, gain * 0.5 * kSampleStep + 1e-6) << pitch << " " << i;
      ASSERT_EQ(out[static_cast<size_t>(2 * i + 1)], out[static_cast<size_t>(2 * i)]);
    }
  }
}

TEST_F(MixerTest, AClipAtAnotherRatePlaysForItsOwnLength) {
  auto id = mixer().Start(ConstantClip(0.5f, 1.0, 24000), {});
  // Without a buffer the voices still move on in time. The clip has 24000 frames of its own but
  // must last one second of mixer time, kRate frames: one frame short of that it is still active,
  // and the single frame mixed next ends it.
  mixer().Mix(nullptr, kRate - 1);
  EXPECT_TRUE(mixer().State(id).active);
  EXPECT_NEAR(mixer().State(id).seconds, 1.0, 1e-4);
  mixer().Mix(nullptr, 1);
  EXPECT_FALSE(mixer().State(id).active);
}

TEST_F(MixerTest, AStoppedVoiceIsSilentAndItsIdStaysStaleAfterReuse) {
  auto first = mixer().Start(ConstantClip(0.5f, 1.0), {});
  mixer().Stop(first);
  auto second = mixer().Start(ConstantClip(0.25f, 1.0), {});
  EXPECT_EQ(first.slot, second.slot);
  mixer().Stop(first);  // stale: leaves the new voice alone
  EXPECT_TRUE(mixer().State(second).active);
  EXPECT_FALSE(mixer().State(first).active);
  EXPECT_NEAR(Mix(1)[0], 0.25f, kSampleStep);
}

TEST_F(MixerTest, WhenEveryVoiceIsBusyANewOneIsRefusedAndLogged) {
  auto clip = ConstantClip(0.0f, 1.0, kRate, "hum");
  // The clip is one second long and no time passes here, so no voice ends and frees its slot while
  // the loop fills them.
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i) ASSERT_TRUE(mixer().Start(clip, {}));
  EXPECT_FALSE(mixer().Start(clip, {}));
  EXPECT_TRUE(log_->Contains("Every audio voice is busy; 'hum' is not played"));
}

TEST_F(MixerTest, AStoppedClipIsFreedOnTheMainThreadOnceNoMixReadsIt) {
  // A weak pointer watches the clip without keeping it alive. The inner scope drops the test's own
  // reference, which leaves the mixer as the one possible owner.
  std::weak_ptr<const eng::AudioClip> watch;
  {
    auto clip = ConstantClip(0.5f, 1.0);
    watch = clip;
    mixer().Stop(mixer().Start(clip, {}));
  }
  EXPECT_FALSE(watch.expired());  // kept to the frame's end: a mix under way may still read it
  Frames(1);
  EXPECT_TRUE(watch.expired());
}

// A recipe that counts how often it is made: a tenth of a second at a level of 0.25.
std::atomic<int> recipeRuns{0};
std::vector<float> CountedQuarterLevel() {
  ++recipeRuns;
  return std::vector<float>(kRate / 10, 0.25f);
}

TEST_F(MixerTest, ARecipeClipIsMadeWhenPlayedSharedWhilePlayingAndLetGoAfter) {
  recipeRuns = 0;
  auto track = std::make_shared<const eng::AudioClip>("track", kRate, 1, CountedQuarterLevel);
  EXPECT_EQ(track->frames(), 0);
  EXPECT_EQ(recipeRuns, 0);  // nothing is made before it plays

  const eng::VoiceId voice = mixer().Start(track, {.loop = true});
  ASSERT_TRUE(voice);
  EXPECT_EQ(recipeRuns, 1);
  EXPECT_NEAR(Mix(8)[0], 0.25f, kSampleStep);
  std::weak_ptr<const eng::AudioClip> made = eng::AudioClip::Made(track);
  EXPECT_EQ(made.lock()->frames(), kRate / 10);
  const eng::VoiceId second = mixer().Start(track, {});
  ASSERT_TRUE(second);
  EXPECT_EQ(recipeRuns, 1);  // a second voice shares the made samples

  mixer().Stop(voice);
  Frames(1);
  EXPECT_FALSE(made.expired());  // the second voice still plays them
  mixer().Stop(second);
  Frames(1);
  EXPECT_TRUE(made.expired());
  ASSERT_TRUE(mixer().Start(track, {}));
  EXPECT_EQ(recipeRuns, 2);
}

TEST_F(MixerTest, APreparedRecipeClipIsMadeOffThisThreadAndTakenByItsFirstVoice) {
  recipeRuns = 0;
  auto track = std::make_shared<const eng::AudioClip>("track", kRate, 1, CountedQuarterLevel);
  track->Prepare();
  track->Prepare();  // once is enough
  ASSERT_TRUE(mixer().Start(track, {}));
  EXPECT_EQ(recipeRuns, 1);
  EXPECT_NEAR(Mix(8)[0], 0.25f, kSampleStep);
  track->Prepare();  // made and playing: nothing more to do
  EXPECT_EQ(recipeRuns, 1);
  EXPECT_EQ(eng::AudioClip::Made(track)->frames(), kRate / 10);
}

TEST_F(MixerTest, ADeviceThatCannotOpenFallsBackToTheNullDevice) {
  mixer().SetDevice(std::make_unique<BrokenDevice>());
  EXPECT_STREQ(mixer().device().name(), "null");
  EXPECT_TRUE(log_->Contains("Audio device 'broken' could not be opened; sound is off"));
  auto id = mixer().Start(ConstantClip(0.5f, 0.5), {});
  // 30 frames of 1/60 s cover the 0.5 s clip. Voices therefore go on and end on the null device,
  // though nothing is heard.
  Frames(30);
  EXPECT_FALSE(mixer().State(id).active);
}

TEST_F(MixerTest, VoicesKeepTheirSpeedWhenTheDevicePlaysAtAnotherRate) {
  auto id = mixer().Start(ConstantClip(0.5f, 1.0), {});
  Frames(30);
  mixer().SetDevice(std::make_unique<SlowRateDevice>());
  EXPECT_EQ(mixer().format().sampleRate, 24000);
  // 30 frames at the first rate and 29 at 24000 make 59/60 s of a one-second clip, so it is still
  // active; one more frame ends it. A position counted in device frames and not converted at the
  // switch would miss this.
  Frames(29);
  EXPECT_TRUE(mixer().State(id).active);
  EXPECT_NEAR(mixer().State(id).seconds, 59.0 / 60.0, 1e-3);
  Frames(1);
  EXPECT_FALSE(mixer().State(id).active);
}

// The audio thread mixes while the main thread starts, changes and stops sources whose clips
// only the sources own; the sanitizer build would catch a clip freed under the mixer.
TEST_F(MixerTest, MixingOnAnAudioThreadWhileSourcesChange) {
  mixer().SetDevice(std::make_unique<ThreadedDevice>(counts_));
  std::vector<eng::AudioSource*> sources;
  for (int i = 0; i < 8; ++i) {
    auto* s = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
    sources.push_back(s);
  }
  // Goes on until the audio thread has mixed a good number of blocks alongside.
  for (int frame = 0; frame < 400 || counts_.blocks < 200; ++frame) {
    auto* s = sources[static_cast<size_t>(frame % 8)];
    // Lengths run from 1 ms to 50 ms. Some clips end within one 1/60 s frame and others last
    // several, so voices also finish by themselves between the changes made here. Assigning a new
    // clip drops the source's hold on the old one, possibly in the middle of a mix.
    s->clip = ConstantClip(0.1f, 0.001 * (1 + frame % 50));
    s->loop = frame % 3 == 0;
    s->volume = (frame % 10) / 10.0f;
    if (frame % 4 == 3)
      s->Stop();
    else
      s->Play();
    Frames(1);
  }
  mixer().SetDevice(std::make_unique<eng::NullAudioDevice>());  // joins the audio thread
  // Read after the join, so no block can still change the result.
  EXPECT_FALSE(counts_.outOfRange.load());
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/ShopClips.h"
#include "engine/audio/WavFile.h"
#include "support/TempDir.h"
#include "support/WorldFixture.h"

namespace {

using eng::AudioClip;

double Rms(const AudioClip& clip, double from, double to) {
  const size_t a = static_cast<size_t>(from * clip.sampleRate());
  const size_t b = std::min(clip.samples().size(), static_cast<size_t>(to * clip.sampleRate()));
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += clip.sample(i) * clip.sample(i);
  return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

float Peak(const AudioClip& clip) {
  float peak = 0;
  for (size_t i = 0; i < clip.samples().size(); ++i) peak = std::max(peak, std::abs(clip.sample(i)));
  return peak;
}

// Upward zero crossings per second over a stretch: the pitch of a nearly pure tone.
double CrossingsPerSecond(const AudioClip& clip, double from, double to) {
  const size_t a = static_cast<size_t>(from * clip.sampleRate());
  const size_t b = static_cast<size_t>(to * clip.sampleRate());
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (clip.sample(i - 1) < 0 && clip.sample(i) >= 0) ++crossings;
  return crossings / (to - from);
}

struct ClipCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

// The names are lookup keys and must match the library's spelling exactly, odd as some are. The
// numbers are the shortest and longest length allowed, in seconds.
const ClipCase kClips[] = {
    {"mainMenu", 8, 20, true},           {"gamePlay", 8, 20, true},        {"buttonClick", 0.03, 0.2, false},
    {"celebration", 1, 4, false},        {"cashCollect", 0.5, 2.5, false}, {"barcodeScaning", 0.5, 4, true},
    {"barCodeScaned", 0.08, 0.4, false}, {"billGenerated", 1, 4, false},
};

class ClipSetTest : public test::WorldTest, public ::testing::WithParamInterface<ClipCase> {
 protected:
  eng::AudioClipPtr Clip(const char* name) {
    return AudioClip::Made(world().Service<eng::ClipLibrary>().Find(name));
  }
};

TEST_P(ClipSetTest, IsThereAudibleUnclippedAndOfAPlausibleLength) {
  const ClipCase& c = GetParam();
  auto clip = Clip(c.name);
  ASSERT_TRUE(clip) << c.name;
  EXPECT_EQ(clip->name(), c.name);
  EXPECT_GE(clip->length(), c.minSeconds);
  EXPECT_LE(clip->length(), c.maxSeconds);
  EXPECT_GT(Rms(*clip, 0, clip->length()), 0.02);
  EXPECT_GT(Peak(*clip), 0.3f);
  // The upper limit keeps the peak clear of full scale at 1.0.
  EXPECT_LT(Peak(*clip), 0.95f);
  EXPECT_EQ(eng::IsLoopingShopClip(c.name), c.loops);
}

// A looping clip joins its end to its start without a jump and does not fade out before it;
// a one-shot fades to silence, so cutting it off at its end makes no click.
TEST_P(ClipSetTest, JoinsSeamlesslyWhenLoopingAndEndsSilentOtherwise) {
  const ClipCase& c = GetParam();
  auto clip = Clip(c.name);
  ASSERT_TRUE(clip);
  const size_t n = clip->samples().size();
  double meanStep = 0;
  for (size_t i = 1; i < n; ++i) meanStep += std::abs(clip->sample(i) - clip->sample(i - 1));
  meanStep /= static_cast<double>(n - 1);
  const double length = clip->length();
  if (c.loops) {
    EXPECT_LT(std::abs(clip->sample(0) - clip->sample(n - 1)), 3 * meanStep) << c.name;
    EXPECT_GT(Rms(*clip, length - 0.1, length), 0.3 * Rms(*clip, 0, length)) << c.name;
  } else {
    EXPECT_LT(Rms(*clip, length - 0.005, length), 0.01) << c.name;
  }
}

// The last argument names each case after its clip, so a failure shows which sound it concerns.
// Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shop, ClipSetTest, ::testing::ValuesIn(kClips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShopClips, SoundLikeWhatTheyAreNamedAfter) {
  // An unknown name gives a null pointer, and the checks below use the result directly, so these
  // names must exist.
  auto find = [](const char* name) {
    for (auto& c : eng::ShopClips())
      if (c->name() == name) return c;
    return eng::AudioClipPtr();
  };
  // The scanner's beep: one high, steady tone.
  auto beep = find("barCodeScaned");
  EXPECT_NEAR(CrossingsPerSecond(*beep, 0.01, 0.14), 2400, 120);
  // A click is over almost at once.
  auto click = find("buttonClick");
  EXPECT_GT(Rms(*click, 0, 0.01), 10 * Rms(*click, 0.04, 0.08));
  // "Ka-ching": the bell still rings well after the clack.
  auto cash = find("cashCollect");
  EXPECT_GT(Rms(*cash, 0.3, 0.6), 0.1 * Rms(*cash, 0, 0.1));
  // The receipt printer rattles line by line: loud lines, quiet paper feeds between them.
  auto bill = find("billGenerated");
  // The first window falls on printed lines and the second on a paper feed, so a change to the
  // clip's timing must move both.
  EXPECT_GT(Rms(*bill, 0.08, 0.2), 3 * Rms(*bill, 0.24, 0.29));
}

TEST(ShopClips, AreTheSameOnEveryRun) {
  auto once = eng::SynthesizeShopClips();
  const auto& shared = eng::ShopClips();
  ASSERT_EQ(once.size(), shared.size());
  for (size_t i = 0; i < once.size(); ++i) {
    EXPECT_EQ(once[i]->name(), shared[i]->name());
    EXPECT_TRUE(AudioClip::Made(once[i])->samples() == AudioClip::Made(shared[i])->samples()) << once[i]->name();
  }
}

TEST(WavFile, HoldsTheClipAsSixteenBitPcm) {
  test::TempDir dir;
  // Six interleaved samples on two channels are three frames, or 12 bytes at two bytes a sample,
  // after a 44-byte header.
  const AudioClip clip("tone", 22050, 2, {0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 0.25f});
  const auto path = dir / "tone.wav";
  ASSERT_TRUE(eng::WriteWav(path.string(), clip));
  const std::string bytes = test::ReadFile(path);
  ASSERT_EQ(bytes.size(), 44u + 12u);
  auto u32 = [&](size_t at) {
    uint32_t v;
    // Copying the bytes avoids an unaligned read. The value comes out in the machine's own byte
    // order, so the test expects a little-endian machine, like the WAV format itself.
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto i16 = [&](size_t at) {
    int16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(i16(22), 2);  // channels
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(i16(34), 16);  // bits
  EXPECT_EQ(u32(40), 12u);
  const int16_t expected[] = {16384, -16384, 32767, -32767, 0, 8192};
  // A tolerance of one step allows for rounding: 0.5 times 32767 is 16383.5, which may be stored
  // as 16383 or 16384.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(i16(44 + 2 * static_cast<size_t>(i)), expected[i], 1) << i;
}

TEST(WavFile, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
  eng::ScopedLogCapture log;
  const AudioClip clip("tone", 48000, 1, {0.0f});
  EXPECT_FALSE(eng::WriteWav("/nonexistent-dir/tone.wav", clip));
  EXPECT_TRUE(log->Contains("Cannot write sound file '/nonexistent-dir/tone.wav'"));
}

}  // namespace

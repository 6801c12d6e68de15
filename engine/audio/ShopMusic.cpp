// The two music tracks: eight bars each, written as chords, a bass line, an accompaniment and a
// melody, with light drums. Both loop: notes sounding past the last bar ring into the first.
#include <array>
#include <cmath>
#include <map>
#include <span>
#include <tuple>

#include "engine/audio/ShopRecipes.h"
#include "engine/audio/Synth.h"

namespace eng::recipes {

namespace {

using namespace synth;

// Both chord tables, the bar loops and the buffer length hang on this; melody bars run from 0 to
// 7, and a bar of 8 would wrap round and sound in bar 0.
constexpr int kBars = 8;

struct Chord {
  int bass;                  // MIDI note of the root, low
  // Listed from low to high, an order the menu arpeggio relies on when it picks tones by index.
  std::array<int, 3> tones;  // MIDI notes of the chord, middle
};

// Bars and beats count from 0, and lengths are in beats. At 100 beats a minute {0, 3.5, 0.5, 83}
// starts 3.5 * 0.6 = 2.1 seconds in.
struct MelodyNote {
  int bar;
  float beat;
  float beats;
  int midi;
};

// Four beats to the bar, in a looping buffer of kBars bars.
class Score {
 public:
  // The buffer length uses beat_, so beat_ must stay declared before buffer_. At 100 beats a
  // minute a beat is 0.6 s and the loop 19.2 s; at 128 they are 0.46875 s and 15 s.
  explicit Score(double bpm) : beat_(60.0 / bpm), buffer_(beat_ * 4 * kBars, true) {}

  double Time(int bar, double beat) const { return (bar * 4 + beat) * beat_; }
  void Play(const Instrument& ins, int bar, double beat, double beats, int midi, float gain) {
    buffer_.Mix(Rendered(ins, beats, midi), Time(bar, beat), gain);
  }
  void Hit(NoiseBurst burst, int bar, double beat) {
    burst.start = Time(bar, beat);
    buffer_.Add(burst, noise_);
  }
  // A melody's notes seldom repeat, so each is mixed in as it is made rather than kept.
  void Melody(const Instrument& ins, std::span<const MelodyNote> notes, float gain, int transpose = 0) {
    for (const MelodyNote& n : notes)
      buffer_.Mix(RenderNote(ins, n.beats * 0.92 * beat_, MidiToHz(static_cast<float>(n.midi + transpose))),
                  Time(n.bar, n.beat), gain);
  }
  std::vector<float> Finish(float peak) {
    buffer_.Normalize(peak);
    return buffer_.Take();
  }

 private:
  // Each distinct note is rendered once; the tracks repeat most of theirs many times.
  const std::vector<float>& Rendered(const Instrument& ins, double beats, int midi) {
    // The instrument is identified by its address, so it must stay alive and unchanged while the
    // score is being written. Rounding to thousandths of a beat gives an exact integer key (0.45
    // becomes 450); lengths closer than that can share a rendering.
    const auto key = std::make_tuple(&ins, midi, std::llround(beats * 1000));
    auto it = rendered_.find(key);
    if (it == rendered_.end())
      it = rendered_.emplace(key, RenderNote(ins, beats * beat_, MidiToHz(static_cast<float>(midi)))).first;
    // The reference stays valid as more notes are added, because inserting into a std::map does
    // not move its elements.
    return it->second;
  }

  double beat_;
  Buffer buffer_;
  std::map<std::tuple<const Instrument*, int, long long>, std::vector<float>> rendered_;
  Noise noise_{0x5eed5};
};

// The pitch starts 24 semitones, or four times the frequency, above the note and falls within a
// few hundredths of a second, which makes the thump. Note 36 sweeps from about 262 Hz down to 65
// Hz.
const Instrument kKick{.wave = Wave::Sine,
                       .envelope = {.attack = 0.001f, .decay = 0.09f, .sustain = 0, .release = 0.02f},
                       .pitchDrop = 24,
                       .pitchDropTime = 0.025f};

NoiseBurst Shaker(float gain) {
  return {.start = 0, .length = 0.03, .gain = gain, .decay = 0.015f, .release = 0.01f, .highpassHz = 6500};
}

// --- main menu: relaxed and cheerful, C major, 100 beats a minute ---------------------------

constexpr std::array<Chord, kBars> kMenuChords{{
    {48, {60, 64, 67}},  // C
    {45, {60, 64, 69}},  // Am
    {41, {60, 65, 69}},  // F
    {43, {59, 62, 67}},  // G
    {48, {60, 64, 67}},  // C
    {45, {60, 64, 69}},  // Am
    {41, {60, 65, 69}},  // F
    {43, {59, 62, 65}},  // G7, leading back to C
}};

// One line a bar: bar, beat, beats, MIDI note.
// clang-format off
constexpr MelodyNote kMenuMelody[] = {
  {0, 0, 1, 76}, {0, 1, 1, 79}, {0, 2, 1.5f, 84}, {0, 3.5f, 0.5f, 83},
  {1, 0, 1.5f, 81}, {1, 1.5f, 0.5f, 79}, {1, 2, 2, 76},
  {2, 0, 1, 77}, {2, 1, 1, 81}, {2, 2, 1, 84}, {2, 3, 1, 81},
  {3, 0, 3, 79},
  {4, 0, 1, 76}, {4, 1, 1, 79}, {4, 2, 1, 84}, {4, 3, 1, 86},
  {5, 0, 1.5f, 88}, {5, 1.5f, 0.5f, 86}, {5, 2, 1, 84}, {5, 3, 1, 81},
  {6, 0, 1, 81}, {6, 1, 1, 79}, {6, 2, 1, 77}, {6, 3, 1, 81},
  {7, 0, 2, 79}, {7, 2, 1, 77}, {7, 3, 1, 74},
};
// clang-format on

}  // namespace

std::vector<float> MainMenuMusic() {
  Score score(100);
  const Instrument bass{.wave = Wave::Triangle,
                        .envelope = {.attack = 0.01f, .decay = 0.4f, .sustain = 0.6f, .release = 0.08f}};
  // The modulator runs at the note's own frequency, so the overtones stay in tune; its depth fades
  // over about a quarter second, leaving a bright strike that mellows.
  const Instrument piano{.wave = Wave::Sine,
                         .envelope = {.attack = 0.003f, .decay = 0.35f, .sustain = 0.15f, .release = 0.1f},
                         .fmRatio = 1,
                         .fmIndex = 0.35f,
                         .fmDecay = 0.25f};
  const Instrument flute{.wave = Wave::Triangle,
                         .envelope = {.attack = 0.03f, .decay = 0.3f, .sustain = 0.7f, .release = 0.08f},
                         .vibratoHz = 5,
                         .vibratoDepth = 0.004f};
  // Low, middle, high, middle, twice a bar: the C chord gives 60, 64, 67, 64.
  constexpr int kArpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kMenuChords[static_cast<size_t>(bar)];
    // The bass walks root, fifth, octave, fifth (48, 55, 60, 55 for C), each note released shortly
    // before the next begins.
    score.Play(bass, bar, 0, 1.4, c.bass, 0.55f);
    score.Play(bass, bar, 1.5, 0.45, c.bass + 7, 0.45f);
    score.Play(bass, bar, 2, 0.9, c.bass + 12, 0.5f);
    score.Play(bass, bar, 3, 0.9, c.bass + 7, 0.45f);
    for (int e = 0; e < 8; ++e)
      score.Play(piano, bar, e * 0.5, 0.45, c.tones[static_cast<size_t>(kArpeggio[e])],
                 e % 2 ? 0.16f : 0.22f);
    score.Play(kKick, bar, 0, 0.2, 36, 0.35f);
    // The shaker falls between the beats, a little louder after the second and fourth.
    for (int b = 0; b < 4; ++b) score.Hit(Shaker(b % 2 ? 0.07f : 0.05f), bar, b + 0.5);
  }
  // The last note's release runs past bar 7 and wraps into bar 0, under the opening note.
  score.Melody(flute, kMenuMelody, 0.38f);
  return score.Finish(0.7f);
}

namespace {

// --- gameplay: upbeat shop background, F major, 128 beats a minute -------------------------

constexpr std::array<Chord, kBars> kPlayChords{{
    {41, {60, 65, 69}},  // F
    {36, {60, 64, 67}},  // C
    {38, {62, 65, 69}},  // Dm
    {46, {62, 65, 70}},  // Bb
    {41, {60, 65, 69}},  // F
    {36, {60, 64, 67}},  // C
    {46, {62, 65, 70}},  // Bb
    {36, {60, 64, 70}},  // C7, leading back to F
}};

// One line a bar: bar, beat, beats, MIDI note.
// clang-format off
constexpr MelodyNote kPlayMelody[] = {
  {0, 0, 0.5f, 81}, {0, 0.5f, 0.5f, 84}, {0, 1, 0.5f, 81}, {0, 1.5f, 0.5f, 77}, {0, 2, 1, 79}, {0, 3, 1, 81},
  {1, 0, 0.5f, 79}, {1, 0.5f, 0.5f, 76}, {1, 1, 1, 72}, {1, 2, 0.5f, 76}, {1, 2.5f, 0.5f, 79}, {1, 3, 1, 84},
  {2, 0, 0.5f, 86}, {2, 0.5f, 0.5f, 84}, {2, 1, 1, 81}, {2, 2, 1, 77}, {2, 3, 1, 81},
  {3, 0, 1.5f, 82}, {3, 1.5f, 0.5f, 81}, {3, 2, 2, 79},
  {4, 0, 0.5f, 81}, {4, 0.5f, 0.5f, 84}, {4, 1, 0.5f, 81}, {4, 1.5f, 0.5f, 77}, {4, 2, 1, 79}, {4, 3, 1, 81},
  {5, 0, 0.5f, 79}, {5, 0.5f, 0.5f, 76}, {5, 1, 0.5f, 79}, {5, 1.5f, 0.5f, 84}, {5, 2, 1, 88}, {5, 3, 1, 86},
  {6, 0, 0.5f, 86}, {6, 0.5f, 0.5f, 84}, {6, 1, 0.5f, 82}, {6, 1.5f, 0.5f, 81}, {6, 2, 1, 79}, {6, 3, 1, 77},
  {7, 0, 0.5f, 76}, {7, 0.5f, 0.5f, 77}, {7, 1, 1, 79}, {7, 2, 1, 84}, {7, 3, 1, 82},
};
// clang-format on

}  // namespace

std::vector<float> GamePlayMusic() {
  Score score(128);
  const Instrument bass{.wave = Wave::Sine,
                        .envelope = {.attack = 0.003f, .decay = 0.15f, .sustain = 0.35f, .release = 0.04f},
                        .fmRatio = 1,
                        .fmIndex = 0.5f,
                        .fmDecay = 0.08f};
  const Instrument stab{.wave = Wave::Square,
                        .envelope = {.attack = 0.002f, .decay = 0.06f, .sustain = 0, .release = 0.03f}};
  const Instrument lead{.wave = Wave::Triangle,
                        .envelope = {.attack = 0.01f, .decay = 0.2f, .sustain = 0.6f, .release = 0.08f},
                        .vibratoHz = 6,
                        .vibratoDepth = 0.003f};
  // A modulator at 3.5 times the note gives overtones that are not whole multiples of it, hence
  // the metallic ring.
  const Instrument bell{.wave = Wave::Sine,
                        .envelope = {.attack = 0.002f, .decay = 0.25f, .sustain = 0, .release = 0.1f},
                        .fmRatio = 3.5f,
                        .fmIndex = 0.4f,
                        .fmDecay = 0.08f};
  const Instrument snareTone{.wave = Wave::Sine,
                             .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0, .release = 0.02f}};
  // The start of 0 is a placeholder that Hit replaces for each stroke.
  const NoiseBurst snare{.start = 0,
                         .length = 0.1,
                         .gain = 0.3f,
                         .decay = 0.05f,
                         .release = 0.03f,
                         .highpassHz = 1200,
                         .lowpassHz = 9000};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kPlayChords[static_cast<size_t>(bar)];
    for (int e = 0; e < 8; ++e) {
      // Eighth notes alternate between the root and its octave: 41 and 53 for F.
      score.Play(bass, bar, e * 0.5, 0.4, c.bass + (e % 2 ? 12 : 0), 0.5f);
      score.Hit(Shaker(e % 2 ? 0.12f : 0.08f), bar, e * 0.5);
    }
    for (int b = 0; b < 4; ++b) {
      // The three tones sound together and add up, so each one is kept quiet.
      for (int tone : c.tones) score.Play(stab, bar, b + 0.5, 0.25, tone, 0.07f);
      score.Play(kKick, bar, b, 0.25, 33, 0.55f);
    }
    // Counting from 0, these are the second and fourth beats. Filtered noise supplies the rattle
    // and a short tone near 185 Hz the body.
    for (int b : {1, 3}) {
      score.Hit(snare, bar, b);
      score.Play(snareTone, bar, b, 0.1, 54, 0.2f);
    }
  }
  score.Melody(lead, kPlayMelody, 0.3f);
  // The bell doubles the lead an octave higher and much softer, adding sparkle to the attacks; it
  // must be mixed before Finish sets the peak.
  score.Melody(bell, kPlayMelody, 0.12f, 12);
  return score.Finish(0.7f);
}

}  // namespace eng::recipes

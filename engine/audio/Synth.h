// Building blocks for making sounds from numbers: oscillators (sine, triangle, square, saw, with
// optional FM), envelopes, notes played by instruments into a mono buffer, filtered noise bursts
// from a seeded generator, and peak normalisation. A looping buffer wraps whatever sounds past
// its end back to its start, so a clip made in it is seamless at the loop point.
#pragma once

#include <cstdint>
#include <vector>

namespace eng::synth {

inline constexpr int kSampleRate = 48000;

float MidiToHz(float midiNote);

enum class Wave { Sine, Triangle, Square, Saw };

struct Envelope {
  float attack = 0.005f;  // seconds to full level (linear)
  float decay = 0.2f;     // time constant of the fall from full level to `sustain`
  float sustain = 1.0f;   // level while the note is held
  float release = 0.05f;  // time constant of the fade once the note ends
};

struct Instrument {
  Wave wave = Wave::Sine;
  Envelope envelope;
  float fmRatio = 0;  // modulator over carrier frequency; 0 turns FM off
  float fmIndex = 0;  // modulation depth (in cycles of phase) at the note's start
  float fmDecay = 0;  // time constant of the depth's fall; 0 holds it
  float vibratoHz = 0;
  float vibratoDepth = 0;   // fraction of the frequency
  float pitchDrop = 0;      // semitones above the note's pitch at its start (drums, blips)
  float pitchDropTime = 0;  // time constant of that fall
};

struct Note {
  double start;   // seconds
  double length;  // seconds held
  float hz;
  float gain;
};

// Deterministic white noise in [-1, 1] (xorshift).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();
  // A float in [lo, hi).
  float Range(float lo, float hi);

 private:
  uint32_t state_;
};

struct NoiseBurst {
  double start;
  double length;  // seconds until the fade-out starts
  float gain;
  float attack = 0.001f;
  float decay = 0;  // time constant of the fall during the burst; 0 holds the level
  float release = 0.01f;
  float highpassHz = 0;  // 0: none
  float lowpassHz = 0;   // 0: none
};

class Buffer {
 public:
  Buffer(double seconds, bool loops);

  int64_t size() const { return static_cast<int64_t>(samples_.size()); }
  void Play(const Instrument& instrument, const Note& note);
  // Adds a sound (made by RenderNote, for example) starting at `start` seconds.
  void Mix(const std::vector<float>& sound, double start, float gain);
  void Add(NoiseBurst burst, Noise& noise);
  // Adds one sample at `index` (wrapped when looping, dropped past the end otherwise).
  void AddAt(int64_t index, float value);
  // Fades the last `seconds` out linearly, so a clip cut short of its tails ends in silence.
  void FadeOut(double seconds);
  // Scales to the given peak; silence stays silence.
  void Normalize(float peak);
  std::vector<float> Take() { return std::move(samples_); }

 private:
  std::vector<float> samples_;
  bool loops_;
};

// A sine of phase in cycles, from a table.
float SineOfPhase(double phaseCycles);

// One note of `seconds` held, at full gain, from its start to where it has faded out. Scores
// that repeat notes render each distinct one once and mix it in wherever it recurs.
std::vector<float> RenderNote(const Instrument& instrument, double seconds, float hz);

}  // namespace eng::synth

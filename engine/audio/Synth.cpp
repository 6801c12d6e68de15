#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eng::synth {

namespace {

constexpr int kTableSize = 4096;

const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
    return t;
  }();
  return table;
}

// Coefficient of an exponential fall with time constant `seconds` per sample; 0 when instant.
float FallPerSample(float seconds) {
  return seconds > 0 ? static_cast<float>(std::exp(-1.0 / (static_cast<double>(seconds) * kSampleRate)))
                     : 0.0f;
}

// Coefficient of a one-pole low-pass at `hz`.
float OnePole(float hz) {
  return static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / kSampleRate));
}

// Smooths the steps of square and saw waves (PolyBLEP), so high notes do not alias harshly.
float Blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// x - floor(x), without the library call that floor costs here.
float Fraction(float x) {
  const float f = x - static_cast<float>(static_cast<int32_t>(x));
  return f < 0 ? f + 1.0f : f;
}
// A phase just advanced by less than a cycle, back into [0, 1).
float Wrap(float phase) { return phase >= 1.0f ? phase - 1.0f : phase; }

// Where a fading sound stops being worth computing, relative to its peak (-60 dB).
constexpr float kSilent = 1e-3f;

// Sine of a phase in [0, 1], from the table.
float SineOf(float phase) {
  const float x = phase * kTableSize;
  const int whole = static_cast<int>(x);
  const float frac = x - static_cast<float>(whole);
  const auto& t = SineTable();
  const size_t i = static_cast<size_t>(whole & (kTableSize - 1));
  return t[i] + (t[i + 1] - t[i]) * frac;
}

template <Wave W>
float WaveAt(float p, float dt) {
  if constexpr (W == Wave::Sine)
    return SineOf(p);
  else if constexpr (W == Wave::Triangle)
    return 4.0f * std::abs(p - 0.5f) - 1.0f;
  else if constexpr (W == Wave::Square)
    return (p < 0.5f ? 1.0f : -1.0f) + Blep(p, dt) - Blep(Wrap(p + 0.5f), dt);
  else
    return 2.0f * p - 1.0f - Blep(p, dt);
}

int64_t ToSamples(double seconds) { return static_cast<int64_t>(std::llround(seconds * kSampleRate)); }

// The level of a note sample by sample, up to where it has faded out: a linear attack, a fall
// toward the sustain level while held, an exponential release after.
std::vector<float> EnvelopeOf(const Envelope& env, int64_t held) {
  const int64_t attack = std::max<int64_t>(1, ToSamples(env.attack));
  const int64_t limit = held + ToSamples(env.release * 12.0) + 1;
  const float decayFall = FallPerSample(env.decay);
  const float releaseFall = FallPerSample(env.release);
  std::vector<float> out(static_cast<size_t>(limit));
  float* level = out.data();
  float current = 0, aboveSustain = 1;
  int64_t i = 0;
  for (; i < limit; ++i) {
    if (i >= held)
      current *= releaseFall;
    else if (i < attack)
      current = static_cast<float>(i + 1) / static_cast<float>(attack);
    else
      current = env.sustain + (1.0f - env.sustain) * (aboveSustain *= decayFall);
    if (current < kSilent && i >= attack) break;  // released, or a struck sound that has died away
    level[i] = current;
  }
  out.resize(static_cast<size_t>(i));
  out.shrink_to_fit();  // the tracks keep every distinct note while they are written
  return out;
}

// Phase steps (cycles per sample) of a note whose pitch moves: vibrato and an initial drop.
std::vector<float> PhaseSteps(const Instrument& ins, float hz, size_t count) {
  std::vector<float> steps(count);
  const float dropFall = FallPerSample(ins.pitchDropTime);
  const float vibratoStep = ins.vibratoHz / kSampleRate;
  float drop = ins.pitchDrop, vibratoPhase = 0;
  for (size_t i = 0; i < count; ++i) {
    float f = hz;
    if (ins.vibratoDepth != 0) {
      f *= 1.0f + ins.vibratoDepth * SineOf(vibratoPhase);
      vibratoPhase = Wrap(vibratoPhase + vibratoStep);
    }
    if (drop != 0) {
      f *= std::exp2(drop / 12.0f);
      drop *= dropFall;
    }
    steps[i] = f / kSampleRate;
  }
  return steps;
}

// Multiplies `io` by the instrument's oscillator; `steps` is null for a steady pitch.
template <Wave W>
void Oscillate(std::vector<float>& io, const Instrument& ins, float step, const float* steps) {
  const bool fm = ins.fmRatio > 0;
  const float fmFall = ins.fmDecay > 0 ? FallPerSample(ins.fmDecay) : 1.0f;
  float phase = 0, modPhase = 0, index = ins.fmIndex;
  for (size_t i = 0; i < io.size(); ++i) {
    const float dt = steps ? steps[i] : step;
    float p = phase;
    if (fm) {
      p += index * SineOf(modPhase);
      modPhase = Wrap(modPhase + dt * ins.fmRatio);
      index *= fmFall;
    }
    io[i] *= WaveAt<W>(Fraction(p), dt);
    phase = Wrap(phase + dt);
  }
}

}  // namespace

float MidiToHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

float SineOfPhase(double phaseCycles) {
  return SineOf(static_cast<float>(phaseCycles - std::floor(phaseCycles)));
}

std::vector<float> RenderNote(const Instrument& instrument, double seconds, float hz) {
  std::vector<float> sound = EnvelopeOf(instrument.envelope, std::max<int64_t>(1, ToSamples(seconds)));
  std::vector<float> steps;
  if (instrument.vibratoDepth != 0 || instrument.pitchDrop != 0)
    steps = PhaseSteps(instrument, hz, sound.size());
  const float step = hz / kSampleRate;
  const float* moving = steps.empty() ? nullptr : steps.data();
  switch (instrument.wave) {
    case Wave::Sine:
      Oscillate<Wave::Sine>(sound, instrument, step, moving);
      break;
    case Wave::Triangle:
      Oscillate<Wave::Triangle>(sound, instrument, step, moving);
      break;
    case Wave::Square:
      Oscillate<Wave::Square>(sound, instrument, step, moving);
      break;
    case Wave::Saw:
      Oscillate<Wave::Saw>(sound, instrument, step, moving);
      break;
  }
  return sound;
}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) * (2.0f / 4294967296.0f) - 1.0f;
}

float Noise::Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

Buffer::Buffer(double seconds, bool loops)
    : samples_(static_cast<size_t>(std::max<int64_t>(1, ToSamples(seconds)))), loops_(loops) {}

void Buffer::AddAt(int64_t index, float value) {
  const int64_t n = size();
  if (index < 0) return;
  if (index >= n) {
    if (!loops_) return;
    index %= n;
  }
  samples_[static_cast<size_t>(index)] += value;
}

void Buffer::Play(const Instrument& instrument, const Note& note) {
  Mix(RenderNote(instrument, note.length, note.hz), note.start, note.gain);
}

void Buffer::Mix(const std::vector<float>& sound, double start, float gain) {
  const int64_t n = size();
  int64_t at = ToSamples(start);
  if (at < 0) return;
  if (loops_) at %= n;
  size_t from = 0;
  while (from < sound.size() && at < n) {
    const size_t count = std::min(sound.size() - from, static_cast<size_t>(n - at));
    float* out = samples_.data() + at;
    for (size_t i = 0; i < count; ++i) out[i] += gain * sound[from + i];
    from += count;
    if (!loops_) break;
    at = 0;
  }
}

void Buffer::Add(NoiseBurst burst, Noise& noise) {
  const int64_t begin = ToSamples(burst.start);
  const int64_t held = std::max<int64_t>(1, ToSamples(burst.length));
  const int64_t attack = std::max<int64_t>(1, ToSamples(burst.attack));
  const int64_t limit = held + ToSamples(burst.release * 12.0) + 1;
  const float decayFall = burst.decay > 0 ? FallPerSample(burst.decay) : 1.0f;
  const float releaseFall = FallPerSample(burst.release);
  const float hp = burst.highpassHz > 0 ? OnePole(burst.highpassHz) : 0.0f;
  const float lp = burst.lowpassHz > 0 ? OnePole(burst.lowpassHz) : 1.0f;
  float level = 0, sustained = 1, slow = 0, low1 = 0, low2 = 0;
  for (int64_t i = 0; i < limit; ++i) {
    if (i < held)
      level = (i < attack ? static_cast<float>(i + 1) / static_cast<float>(attack) : 1.0f) *
              (sustained *= decayFall);
    else if ((level *= releaseFall) < kSilent)
      break;
    float x = noise.Next();
    slow += hp * (x - slow);
    x -= slow;  // high-pass: what the slow follower misses
    low1 += lp * (x - low1);
    low2 += lp * (low1 - low2);  // two poles for a softer top
    AddAt(begin + i, burst.gain * level * low2);
  }
}

void Buffer::FadeOut(double seconds) {
  const int64_t n = size();
  const int64_t count = std::min(n, std::max<int64_t>(1, ToSamples(seconds)));
  for (int64_t i = 0; i < count; ++i)
    samples_[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(count);
}

void Buffer::Normalize(float peak) {
  float max = 0;
  for (float s : samples_) max = std::max(max, std::abs(s));
  if (max <= 0) return;
  const float scale = peak / max;
  for (float& s : samples_) s *= scale;
}

}  // namespace eng::synth

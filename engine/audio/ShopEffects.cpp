// The sound effects: a UI click, a fanfare with sparkle, the cash register's "ka-ching", the
// scanner's looping hum, the scanner's beep and the receipt printer. Noise is seeded per effect.
#include <cmath>
#include <numbers>

#include "engine/audio/ShopRecipes.h"
#include "engine/audio/Synth.h"

namespace eng::recipes {

namespace {

using namespace synth;

// A struck metal partial: instant attack, exponential ring-out.
Instrument Ring(float seconds) {
  return {.wave = Wave::Sine,
          .envelope = {.attack = 0.0005f, .decay = seconds, .sustain = 0, .release = 0.01f}};
}

// A bell of inharmonic partials on `hz`.
void Bell(Buffer& b, double start, float hz, float gain, float ring) {
  constexpr float kRatios[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
  constexpr float kGains[] = {1.0f, 0.55f, 0.45f, 0.25f, 0.15f};
  for (int p = 0; p < 5; ++p) {
    const float seconds = ring / (1.0f + 0.6f * static_cast<float>(p));
    b.Play(Ring(seconds), {start, seconds * 6.0, hz * kRatios[p], gain * kGains[p]});
  }
}

// A small coin hitting others: two high inharmonic partials, very short.
void Coin(Buffer& b, Noise& n, double start, float gain) {
  const float hz = n.Range(3800, 6400);
  const float ring = n.Range(0.03f, 0.09f);
  b.Play(Ring(ring), {start, ring * 6.0, hz, gain});
  b.Play(Ring(ring * 0.6f), {start, ring * 4.0, hz * 1.47f, gain * 0.6f});
}

// Ends a one-shot effect: the last `fade` seconds fade to silence, the peak is set.
std::vector<float> Finish(Buffer& b, double fade, float peak) {
  b.FadeOut(fade);
  b.Normalize(peak);
  return b.Take();
}

}  // namespace

std::vector<float> ButtonClick() {
  Buffer b(0.08, false);
  Noise noise(0xc11c);
  const Instrument tick{.wave = Wave::Sine,
                        .envelope = {.attack = 0.0005f, .decay = 0.008f, .sustain = 0, .release = 0.004f},
                        .pitchDrop = 7,
                        .pitchDropTime = 0.004f};
  b.Play(tick, {0, 0.03, 1900, 0.8f});
  b.Play(Ring(0.012f), {0, 0.04, 620, 0.45f});
  b.Add({.start = 0, .length = 0.003, .gain = 0.4f, .release = 0.002f, .highpassHz = 3000}, noise);
  return Finish(b, 0.01, 0.8f);
}

std::vector<float> Celebration() {
  Buffer b(2.2, false);
  Noise noise(0xce1eb);
  const Instrument brass{.wave = Wave::Sine,
                         .envelope = {.attack = 0.02f, .decay = 0.3f, .sustain = 0.7f, .release = 0.15f},
                         .fmRatio = 1,
                         .fmIndex = 0.9f,
                         .fmDecay = 0.6f,
                         .vibratoHz = 5.5f,
                         .vibratoDepth = 0.005f};
  const Instrument pluck{.wave = Wave::Square,
                         .envelope = {.attack = 0.002f, .decay = 0.1f, .sustain = 0, .release = 0.05f}};
  constexpr int kRun[] = {72, 76, 79, 84, 88};  // C E G C E, rising
  for (int i = 0; i < 5; ++i) {
    const double t = 0.09 * i;
    b.Play(brass, {t, 0.12, MidiToHz(static_cast<float>(kRun[i])), 0.35f});
    b.Play(pluck, {t, 0.08, MidiToHz(static_cast<float>(kRun[i] + 12)), 0.08f});
  }
  for (int midi : {72, 76, 79, 84})  // the held C major chord
    b.Play(brass, {0.5, 1.1, MidiToHz(static_cast<float>(midi)), 0.3f});
  b.Play(Ring(0.4f), {0.5, 2.0, MidiToHz(48), 0.4f});  // low note under the chord
  for (int i = 0; i < 36; ++i) {                       // sparkle
    const double t = 0.35 + 1.5 * i / 36.0 + noise.Range(0, 0.04f);
    b.Play(Ring(noise.Range(0.025f, 0.07f)), {t, 0.5, noise.Range(2600, 7200), noise.Range(0.05f, 0.16f)});
  }
  return Finish(b, 0.2, 0.8f);
}

std::vector<float> CashCollect() {
  Buffer b(1.5, false);
  Noise noise(0xca54);
  // "ka": the key and the drawer's latch, two dry clacks with a thump.
  for (double t : {0.0, 0.05}) {
    b.Add({.start = t,
           .length = 0.012,
           .gain = 0.7f,
           .decay = 0.006f,
           .release = 0.004f,
           .highpassHz = 900,
           .lowpassHz = 4000},
          noise);
    b.Play(Ring(0.02f), {t, 0.06, 140, 0.5f});
  }
  // "ching": the bell, then coins settling.
  Bell(b, 0.09, 1318.5f, 0.55f, 0.28f);
  Bell(b, 0.13, 1975.5f, 0.35f, 0.2f);
  for (int i = 0; i < 14; ++i)
    Coin(b, noise, 0.12 + 0.045 * i + noise.Range(0, 0.03f), noise.Range(0.08f, 0.2f));
  return Finish(b, 0.25, 0.8f);
}

std::vector<float> BarcodeScanning() {
  // One second that loops: every periodic part fits a whole number of times, and the sweep's
  // phase returns to where it started.
  constexpr double kSeconds = 1.0;
  const int64_t n = static_cast<int64_t>(kSeconds * kSampleRate);
  Buffer b(kSeconds, true);
  const double twoPi = 2.0 * std::numbers::pi;
  for (int64_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // A mains-like hum of the scanner's motor.
    const double hum = 0.5 * SineOfPhase(100 * t) + 0.3 * SineOfPhase(200 * t) + 0.15 * SineOfPhase(300 * t);
    // The laser's tone sweeps up and down once a second (1150 Hz +- 250 Hz).
    const double sweepPhase = 1150 * t - 250 / twoPi * std::cos(twoPi * t);
    const double tremolo = 0.75 + 0.25 * SineOfPhase(10 * t);
    const double sweep = SineOfPhase(sweepPhase) * tremolo;
    b.AddAt(i, static_cast<float>(0.35 * hum + 0.3 * sweep));
  }
  Noise noise(0x5ca9);
  const Instrument blip{.wave = Wave::Square,
                        .envelope = {.attack = 0.001f, .decay = 0.01f, .sustain = 0, .release = 0.005f}};
  for (int k = 0; k < 4; ++k) b.Play(blip, {k * 0.25, 0.015, 2093, 0.12f});
  b.Add({.start = 0,
         .length = kSeconds,
         .gain = 0.06f,
         .attack = 0,
         .release = 0.001f,
         .highpassHz = 2500,
         .lowpassHz = 9000},
        noise);
  b.Normalize(0.6f);
  return b.Take();
}

std::vector<float> BarcodeScanned() {
  Buffer b(0.2, false);
  const Instrument beep{.wave = Wave::Sine,
                        .envelope = {.attack = 0.002f, .decay = 1.0f, .sustain = 1, .release = 0.008f}};
  b.Play(beep, {0, 0.15, 2400, 0.8f});
  b.Play(beep, {0, 0.15, 7200, 0.12f});  // a little edge, as from a small piezo speaker
  return Finish(b, 0.01, 0.8f);
}

std::vector<float> BillGenerated() {
  Buffer b(2.3, false);
  Noise noise(0xb111);
  const Instrument motor{.wave = Wave::Square,
                         .envelope = {.attack = 0.02f, .decay = 1.0f, .sustain = 1, .release = 0.02f},
                         .vibratoHz = 30,
                         .vibratoDepth = 0.02f};
  constexpr int kLines = 7;
  constexpr double kLine = 0.18, kFeed = 0.07;
  for (int line = 0; line < kLines; ++line) {
    const double start = 0.05 + line * (kLine + kFeed);
    // The print head: a rattle of needle strikes, each a tiny metallic tick, slightly uneven.
    for (double t = 0; t < kLine; t += 1.0 / 190) {
      const double at = start + t + noise.Range(0, 0.0006f);
      b.Play(Ring(0.0015f), {at, 0.01, noise.Range(2500, 4000), noise.Range(0.35f, 0.5f)});
      b.Add({.start = at, .length = 0.0005, .gain = 0.3f, .release = 0.0005f, .highpassHz = 2000}, noise);
    }
    b.Play(motor, {start, kLine, 420, 0.03f});
    // The paper feed: a short, soft whirr.
    b.Play(motor, {start + kLine, kFeed * 0.8, 210, 0.04f});
  }
  // The tear: rough, grainy noise rising in pitch over a quarter second.
  const double tear = 0.05 + kLines * (kLine + kFeed) + 0.1;
  for (int g = 0; g < 60; ++g) {
    const double t = tear + 0.26 * g / 60.0;
    b.Add({.start = t + noise.Range(0, 0.003f),
           .length = 0.004,
           .gain = noise.Range(0.4f, 0.9f),
           .release = 0.003f,
           .highpassHz = 1500.0f + 40.0f * static_cast<float>(g),
           .lowpassHz = 8000},
          noise);
  }
  return Finish(b, 0.02, 0.8f);
}

}  // namespace eng::recipes

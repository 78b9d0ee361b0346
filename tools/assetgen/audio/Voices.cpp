/*
 * Synthesizes single notes sample by sample: each voice fixes its length up front, then multiplies
 * an oscillator or noise by envelopes computed from the time t = i * kDt. Voices of steady pitch
 * take their phase from the sample index, while those whose pitch moves accumulate it step by
 * step. Voices held for a given time add five release constants to their length so the tail can
 * die away. chime and clink are partial sets handed to additive, and clink also mixes in a
 * filtered noiseHit.
 */
#include "audio/Voices.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * M_PI;
constexpr double kDt = 1.0 / kSampleRate;

// Linear attack then hold at 1.
double attackGain(double t, double attack) { return attack > 0 && t < attack ? t / attack : 1.0; }

// 1 while held, then a short exponential release after seconds.
double releaseGain(double t, double held, double release) {
  // Five release constants after the hold the gain is exp(-5), about 0.007, which is why callers
  // allocate release * 5 extra.
  return t <= held ? 1.0 : std::exp(-(t - held) / release);
}

}  // namespace

Signal additive(double hz, double seconds, std::initializer_list<Partial> partials, double attack) {
  Signal s(seconds);
  for (const Partial& p : partials) {
    double f = hz * p.ratio;
    if (f >= kSampleRate * 0.45) continue;  // above what we can play without aliasing
    double w = kTwoPi * f * kDt;
    // Multiplying by k once per sample gives exp(-t / decay) without calling exp in the loop;
    // decay must be positive.
    double k = std::exp(-kDt / p.decay);
    double env = p.amp;
    for (size_t i = 0; i < s.size(); ++i) {
      double t = i * kDt;
      s[i] += static_cast<float>(env * attackGain(t, attack) * sine(w * i));
      env *= k;
    }
  }
  return s;
}

Signal chime(double hz, double seconds, double decay) {
  // Higher partials die sooner, so the tone gets purer as it rings: with decay 0.5 the constants
  // are 0.5, 0.25, 0.15 and 0.1 s.
  return additive(hz, seconds,
                  {{1.0, 1.0, decay}, {2.0, 0.22, decay * 0.5}, {3.01, 0.08, decay * 0.3},
                   {4.17, 0.05, decay * 0.2}},
                  0.004);
}

// Seven decay constants bring the slowest partial down to about 0.001 by the end. The jitter draws
// come before the tick's noise, so reordering them changes the numbers each part receives from
// rng.
Signal clink(Rng& rng, double hz, double decay) {
  auto jitter = [&rng] { return 1.0 + rng.range(-0.015, 0.015); };
  Signal s = additive(hz, decay * 7, {{1.0 * jitter(), 1.0, decay}, {2.76 * jitter(), 0.7, decay * 0.75},
                                      {5.40 * jitter(), 0.45, decay * 0.5}, {8.93 * jitter(), 0.25, decay * 0.35}},
                      0.0005);
  // The strike itself: a very short bright tick.
  Signal tick = noiseHit(rng, 0.004, 0.0002, 0.0008);
  Biquad hp = Biquad::highpass(4000);
  hp.run(tick);
  s.mix(tick, 0, 0.6);
  return s;
}

Signal thump(double hz0, double hz1, double fall, double decay, double seconds) {
  Signal s(seconds);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = i * kDt;
    double f = hz1 + (hz0 - hz1) * std::exp(-t / fall);
    // Summing the phase keeps the wave continuous while f moves; computing it as f * t would give
    // the wrong pitch during the fall.
    phase += kTwoPi * f * kDt;
    s[i] = static_cast<float>(attackGain(t, 0.0015) * std::exp(-t / decay) * sine(phase));
  }
  return s;
}

Signal glide(double hz0, double hz1, double seconds, bool triangle) {
  Signal s(seconds);
  double phase = 0;
  double ratio = hz1 / hz0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = i * kDt;
    double u = t / seconds;
    // Equal times cover equal pitch ratios: from 200 to 800 Hz, the midpoint is 400. Both
    // frequencies must be positive.
    double f = hz0 * std::pow(ratio, u);
    phase += kTwoPi * f * kDt;
    double v = sine(phase);
    if (triangle) v += -sine(3 * phase) / 9.0 + sine(5 * phase) / 25.0;
    // The 10 ms rise and 40 ms fall multiply, so a glide shorter than 50 ms never reaches full
    // level; one of 20 ms peaks at 0.25.
    double env = std::min(1.0, t / 0.01) * std::min(1.0, (seconds - t) / 0.04);
    s[i] = static_cast<float>(v * env);
  }
  return s;
}

Signal noiseHit(Rng& rng, double seconds, double attack, double decay) {
  Signal s(seconds);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = i * kDt;
    // The decay waits until the attack is over. Each sample takes one draw from rng, so the length
    // affects what later users of rng get.
    s[i] = static_cast<float>(rng.noise() * attackGain(t, attack) * std::exp(-std::max(0.0, t - attack) / decay));
  }
  return s;
}

Signal electricPiano(double hz, double seconds, double velocity) {
  // Low notes ring longer, as on the instrument.
  double ring = std::clamp(2.6 - std::log2(hz / 130.0) * 0.7, 0.8, 3.0);
  double release = 0.18;
  Signal s(seconds + release * 5);
  double wc = kTwoPi * hz * kDt;
  double tineW = kTwoPi * hz * 14.0 * kDt;
  double bright = 0.35 + 0.65 * velocity;
  // Envelopes by recursion: exp per sample is costly over a whole song.
  const double ringK = std::exp(-kDt / ring), indexK = std::exp(-kDt / 0.30), tineK = std::exp(-kDt / 0.035);
  // All start at 1 and are multiplied down after use. The tine's falls below 1e-4 after about 0.32
  // s, and from then on its two sines are skipped.
  double ringEnv = 1, indexEnv = 1, tineEnv = 1;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = i * kDt;
    double ph = wc * i;
    // Body: carrier 1:1 with a modulation index that fades into a round tone.
    double index = bright * (0.25 + 1.3 * indexEnv);
    double body = sine(ph + index * sine(ph));
    // Tine: a brief metallic bark at the start of the note.
    double tine = tineEnv > 1e-4 ? 0.5 * bright * tineEnv * sine(ph + 1.2 * sine(tineW * i)) : 0.0;
    double env = attackGain(t, 0.002) * ringEnv * releaseGain(t, seconds, release);
    s[i] = static_cast<float>(velocity * env * (body + tine));
    ringEnv *= ringK;
    indexEnv *= indexK;
    tineEnv *= tineK;
  }
  return s;
}

Signal pluckedBass(double hz, double seconds, double velocity) {
  double release = 0.05;
  Signal s(seconds + release * 5);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = i * kDt;
    // The string starts a touch sharp and settles: the pluck's thump.
    double f = hz * (1 + 0.02 * std::exp(-t / 0.015));
    phase += kTwoPi * f * kDt;
    double v = sine(phase) + 0.45 * std::exp(-t / 0.25) * sine(2 * phase) +
               0.18 * std::exp(-t / 0.12) * sine(3 * phase) + 0.06 * std::exp(-t / 0.05) * sine(4 * phase);
    double env = attackGain(t, 0.004) * std::exp(-t / 1.1) * releaseGain(t, seconds, release);
    s[i] = static_cast<float>(velocity * env * v);
  }
  // Filtering the finished note softens the upper harmonics and the attack together.
  Biquad lp = Biquad::lowpass(1100);
  lp.run(s);
  return s;
}

Signal brass(double hz, double seconds, double velocity) {
  double release = 0.12;
  Signal s(seconds + release * 5);
  double harmonicScale[11];
  for (int n = 1; n <= 10; ++n) harmonicScale[n] = 1.0 / std::pow(n, 1.1);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = i * kDt;
    // The vibrato waits 0.22 s, then deepens over 0.2 s to 0.4 percent, about 1.8 Hz either way at
    // 440 Hz.
    double vib = t > 0.22 ? 0.004 * std::min(1.0, (t - 0.22) / 0.2) * sine(kTwoPi * 5.5 * t) : 0;
    phase += kTwoPi * hz * (1 + vib) * kDt;
    // Brightness: each harmonic is a factor g below the one before; the
    // attack blares (g high) and the tone then mellows.
    double g = std::exp(-(0.62 - 0.32 * velocity * std::exp(-t / 0.08)));
    double v = 0, amp = 1;
    for (int n = 1; n <= 10; ++n) {
      // Harmonics rise with n, so the first one too high ends the sum: at 2500 Hz the eighth,
      // 20000 Hz, is dropped.
      if (hz * n > kSampleRate * 0.45) break;
      v += amp * harmonicScale[n] * sine(n * phase);
      amp *= g;
    }
    double env = attackGain(t, 0.025) * (0.85 + 0.15 * std::exp(-t / 0.1)) * releaseGain(t, seconds, release);
    s[i] = static_cast<float>(velocity * env * v * 0.6);
  }
  return s;
}

}  // namespace assetgen

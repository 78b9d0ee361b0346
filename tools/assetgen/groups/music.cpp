// The background music: a gentle lounge loop in F major at 90 beats a
// minute, 16 bars (42.7 s), electric piano chords over a walking bass with
// brushed drums and a soft melody on top. Everything is rendered into one
// circular buffer of exactly the loop's length, so notes and the reverb that
// ring past the end come back in at the start: the loop has no seam.
#include <array>
#include <cmath>
#include <vector>

#include "AssetTable.h"
#include "audio/Signal.h"
#include "audio/Voices.h"
#include "kit/Rng.h"

namespace assetgen {
namespace {

constexpr int kBpm = 90;
constexpr size_t kBeat = static_cast<size_t>(kSampleRate) * 60 / kBpm;  // 29400 samples, exact
constexpr int kBars = 16;
constexpr size_t kLoop = kBeat * 4 * kBars;
constexpr double kBeatSeconds = 60.0 / kBpm;
// Swung eighths: the off-beat falls two thirds into the beat.
constexpr double kSwing = 2.0 / 3.0;

// The piano's rootless voicings (MIDI), one chord a bar: ii-V-I turns
// through the key, a minor-iv colour near the end, and C13 leading back into
// the first bar.
const std::array<int, 4> kChords[kBars] = {
    {57, 60, 64, 67},  // Fmaj9
    {60, 63, 66, 69},  // D7(b9)
    {58, 62, 65, 69},  // Gm9
    {58, 62, 64, 69},  // C13
    {57, 60, 64, 67},  // Fmaj9
    {53, 57, 60, 64},  // Dm9
    {58, 62, 65, 69},  // Gm9
    {58, 62, 64, 69},  // C13
    {60, 64, 67, 71},  // Am9
    {60, 63, 66, 69},  // D7(b9)
    {58, 62, 65, 69},  // Gm9
    {58, 62, 64, 69},  // C13
    {57, 60, 62, 65},  // Bbmaj9
    {58, 61, 65, 67},  // Bbm6
    {58, 62, 65, 69},  // Gm9
    {58, 62, 64, 67},  // C13 (sus colour)
};

// The walking bass, four quarter notes a bar: the root on the downbeat,
// chord tones through the bar and a step (mostly chromatic) into the next
// root; the last bar walks back into the first.
const int kBass[kBars][4] = {
    {41, 45, 48, 49}, {50, 48, 45, 44}, {43, 46, 50, 49}, {48, 46, 43, 40},
    {41, 40, 38, 37}, {38, 41, 45, 42}, {43, 45, 46, 47}, {48, 46, 43, 44},
    {45, 48, 52, 51}, {50, 48, 45, 44}, {43, 41, 38, 37}, {36, 40, 43, 45},
    {46, 48, 50, 45}, {46, 41, 43, 44}, {43, 46, 50, 49}, {48, 46, 43, 40},
};

struct Note {
  int bar;
  double beat;    // within the bar, 0..4
  int midi;
  double length;  // beats
};

// The tune: four phrases of four bars, answering each other.
const Note kMelody[] = {
    {0, 1.0, 84, 0.67}, {0, 1.67, 81, 0.33}, {0, 2.0, 79, 1.0}, {0, 3.0, 76, 1.0},
    {1, 0.0, 78, 1.5}, {1, 1.67, 81, 0.33}, {1, 2.0, 84, 1.0}, {1, 3.0, 82, 1.0},
    {2, 0.0, 81, 2.0}, {2, 2.67, 77, 0.33}, {2, 3.0, 79, 1.0},
    {3, 0.0, 76, 1.0}, {3, 1.0, 79, 0.67}, {3, 1.67, 81, 2.0},
    {4, 0.67, 72, 0.33}, {4, 1.0, 77, 0.67}, {4, 1.67, 79, 0.33}, {4, 2.0, 81, 1.0}, {4, 3.0, 84, 1.0},
    {5, 0.0, 81, 1.0}, {5, 1.0, 77, 1.0}, {5, 2.0, 76, 1.8},
    {6, 0.0, 74, 0.67}, {6, 0.67, 77, 0.33}, {6, 1.0, 81, 1.0}, {6, 2.0, 79, 0.67}, {6, 2.67, 77, 0.33},
    {6, 3.0, 74, 1.0},
    {7, 0.0, 76, 2.8},
    {8, 1.0, 83, 0.67}, {8, 1.67, 84, 0.33}, {8, 2.0, 83, 1.0}, {8, 3.0, 79, 1.0},
    {9, 0.0, 78, 1.0}, {9, 1.0, 81, 1.0}, {9, 2.0, 84, 1.8},
    {10, 0.0, 82, 1.0}, {10, 1.0, 81, 0.67}, {10, 1.67, 77, 0.33}, {10, 2.0, 74, 1.8},
    {11, 0.67, 76, 0.33}, {11, 1.0, 79, 1.0}, {11, 2.0, 82, 1.0}, {11, 3.0, 81, 1.0},
    {12, 0.0, 81, 2.0}, {12, 2.0, 84, 1.0}, {12, 3.0, 86, 1.0},
    {13, 0.0, 85, 2.0}, {13, 2.0, 82, 1.0}, {13, 3.0, 79, 1.0},
    {14, 0.0, 77, 1.5}, {14, 1.67, 79, 0.33}, {14, 2.0, 81, 1.8},
    {15, 0.0, 79, 1.8}, {15, 2.0, 76, 1.0},
};

// Piano comping patterns: (beat, length in beats, velocity).
struct Hit {
  double beat, length, velocity;
};
const std::vector<Hit> kComp[4] = {
    {{0, 1.5, 0.55}, {2.0 + kSwing, 1.2, 0.42}},
    {{0, 0.9, 0.5}, {1.0 + kSwing, 1.6, 0.45}},
    {{0, 2.4, 0.55}, {3.0 + kSwing, 0.3, 0.35}},
    {{0, 1.2, 0.5}, {1.0 + kSwing, 0.8, 0.4}, {3.0, 0.9, 0.38}},
};

size_t at(int bar, double beat) {
  return static_cast<size_t>(std::lround((bar * 4 + beat) * kBeat)) % kLoop;
}

// Equal-power pan: -1 left, 0 centre, 1 right.
void mixPanned(Signal& left, Signal& right, const Signal& note, size_t pos, double gain, double pan) {
  double theta = (pan + 1) * M_PI / 4;
  left.mixWrapped(note, pos, gain * std::cos(theta) * M_SQRT2);
  right.mixWrapped(note, pos, gain * std::sin(theta) * M_SQRT2);
}

// Loop reverb: a small room of parallel damped combs and two all-passes,
// run over the loop twice so that its tail from the end is already ringing
// at the start; only the second pass is kept.
class LoopReverb {
 public:
  explicit LoopReverb(int spread) {
    const int combs[4] = {1557, 1617, 1491, 1422};
    const int passes[2] = {556, 441};
    for (int i = 0; i < 4; ++i) comb_[i].assign(combs[i] + spread, 0.0f);
    for (int i = 0; i < 2; ++i) allpass_[i].assign(passes[i] + spread, 0.0f);
  }

  Signal process(const Signal& in) {
    Signal out = Signal::ofSamples(in.size());
    for (int lap = 0; lap < 2; ++lap) {
      for (size_t i = 0; i < in.size(); ++i) {
        float x = in[i];
        float y = 0;
        for (int k = 0; k < 4; ++k) {
          float& cell = comb_[k][combPos_[k]];
          float delayed = cell;
          damp_[k] = delayed * 0.72f + damp_[k] * 0.28f;  // high frequencies die first
          cell = x + damp_[k] * 0.80f;
          if (++combPos_[k] == comb_[k].size()) combPos_[k] = 0;
          y += delayed;
        }
        for (int k = 0; k < 2; ++k) {
          float& cell = allpass_[k][passPos_[k]];
          float delayed = cell;
          cell = y + delayed * 0.5f;
          y = delayed - y * 0.5f;
          if (++passPos_[k] == allpass_[k].size()) passPos_[k] = 0;
        }
        if (lap == 1) out[i] = y * 0.25f;
      }
    }
    return out;
  }

 private:
  std::vector<float> comb_[4], allpass_[2];
  size_t combPos_[4] = {0, 0, 0, 0}, passPos_[2] = {0, 0};
  float damp_[4] = {0, 0, 0, 0};
};

Audio bgm() {
  Rng rng(2024);
  Signal left = Signal::ofSamples(kLoop), right = Signal::ofSamples(kLoop);
  Signal piano = Signal::ofSamples(kLoop);  // gets the stereo tremolo below
  Signal send = Signal::ofSamples(kLoop);   // what goes to the reverb

  // Electric piano chords, each note a few milliseconds after the one below
  // it, as a hand lands.
  for (int b = 0; b < kBars; ++b) {
    for (const Hit& h : kComp[b % 4]) {
      double v = h.velocity * rng.range(0.9, 1.05);
      for (int k = 0; k < 4; ++k) {
        int midi = kChords[b][k];
        Signal note = electricPiano(midiHz(midi), h.length * kBeatSeconds, v * (k == 3 ? 1.0 : 0.85));
        size_t pos = at(b, h.beat) + k * 150 + rng.next() % 120;
        piano.mixWrapped(note, pos, 0.16);
        send.mixWrapped(note, pos, 0.05);
      }
    }
  }
  // Stereo tremolo, one sway every two beats (a whole number of sways per loop).
  for (size_t i = 0; i < kLoop; ++i) {
    double sway = sineCycles(static_cast<double>(i) / (2 * kBeat));
    left[i] += piano[i] * static_cast<float>(1 + 0.22 * sway);
    right[i] += piano[i] * static_cast<float>(1 - 0.22 * sway);
  }

  // Walking bass, quarter notes, a little short of legato.
  for (int b = 0; b < kBars; ++b) {
    for (int q = 0; q < 4; ++q) {
      double accent = q == 0 ? 1.0 : (q == 2 ? 0.88 : 0.8);
      Signal note = pluckedBass(midiHz(kBass[b][q]), 0.86 * kBeatSeconds, accent * rng.range(0.92, 1.0));
      mixPanned(left, right, note, at(b, q) + rng.next() % 200, 0.42, 0.0);
    }
  }

  // The melody: a mellow vibraphone-like tone, slightly right.
  for (const Note& n : kMelody) {
    double seconds = n.length * kBeatSeconds;
    Signal note = additive(midiHz(n.midi), seconds + 1.2, {{1, 1, 0.9}, {4, 0.12, 0.12}, {10, 0.03, 0.03}, {2, 0.08, 0.4}},
                           0.004);
    // Damp after the written length, with a slow shimmer throughout.
    for (size_t i = 0; i < note.size(); ++i) {
      double t = static_cast<double>(i) / kSampleRate;
      double damp = t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.2);
      note[i] *= static_cast<float>(damp * (1 - 0.09 * (1 - sineCycles(5.2 * t + 0.25))));
    }
    size_t pos = at(n.bar, n.beat);
    mixPanned(left, right, note, pos, 0.12, 0.25);
    send.mixWrapped(note, pos, 0.06);
  }

  // Brushes: a sweep every beat, taps on the ride pattern, a soft slap on 2
  // and 4 and a feathered kick on 1 and 3.
  for (int beat = 0; beat < kBars * 4; ++beat) {
    int bar = beat / 4;
    double b = beat % 4;
    Signal sweep = Signal::ofSamples(kBeat);
    Biquad bp = Biquad::bandpass(3800, 0.7);
    for (size_t i = 0; i < sweep.size(); ++i) {
      double u = static_cast<double>(i) / kBeat;
      float arc = sineCycles(0.5 * u);
      sweep[i] = bp(rng.noise()) * arc * arc;
    }
    mixPanned(left, right, sweep, at(bar, b), 0.035, -0.2);
    for (double tap : {0.0, kSwing}) {
      if (tap > 0 && (beat % 2 == 0)) continue;  // the skip beat only after 2 and 4
      Signal t = noiseHit(rng, 0.12, 0.001, tap > 0 ? 0.02 : 0.035);
      Biquad hp = Biquad::highpass(6000);
      hp.run(t);
      mixPanned(left, right, t, at(bar, b + tap), tap > 0 ? 0.05 : 0.075, -0.35);
    }
    if (beat % 2 == 1) {
      Signal slap = noiseHit(rng, 0.25, 0.003, 0.06);
      Biquad bp2 = Biquad::bandpass(2000, 0.8);
      bp2.run(slap);
      slap.mix(thump(230, 180, 0.02, 0.05, 0.2), 0, 0.15);
      mixPanned(left, right, slap, at(bar, b), 0.12, -0.1);
      send.mixWrapped(slap, at(bar, b), 0.03);
    } else {
      mixPanned(left, right, thump(95, 52, 0.03, 0.12, 0.35), at(bar, b), 0.18, 0.0);
    }
  }

  LoopReverb roomLeft(0), roomRight(23);
  Signal wetLeft = roomLeft.process(send), wetRight = roomRight.process(send);
  for (size_t i = 0; i < kLoop; ++i) {
    left[i] += wetLeft[i];
    right[i] += wetRight[i];
  }
  // Quieter than the effects: peaks at about -6 dBFS.
  float peak = std::max(left.peak(), right.peak());
  if (peak > 0) {
    left.scale(0.5 / peak);
    right.scale(0.5 / peak);
  }
  return toStereo(left, right);
}

void fill(AssetTable& t) {
  SoundDef def;
  def.path = "sound/BGM.ogg";
  def.make = bgm;
  def.loop = true;
  def.channels = 2;
  def.cost = 100;  // by far the longest: starts first
  t.sound(def);
}

const AssetGroup group("music", fill);

}  // namespace
}  // namespace assetgen

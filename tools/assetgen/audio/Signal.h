// The sound kit: a mono signal at 44.1 kHz and the few filters and finishing
// steps every effect and the music share. Times are seconds, frequencies Hz,
// levels linear (1 = full scale).
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "audio/Audio.h"

namespace assetgen {

class Signal {
 public:
  Signal() = default;
  explicit Signal(double seconds);
  static Signal ofSamples(size_t count);

  size_t size() const { return data_.size(); }
  double seconds() const { return static_cast<double>(data_.size()) / kSampleRate; }
  float& operator[](size_t i) { return data_[i]; }
  float operator[](size_t i) const { return data_[i]; }
  float* data() { return data_.data(); }
  const float* data() const { return data_.data(); }

  // Adds other, scaled by gain, starting at the given time; grows to fit.
  void mix(const Signal& other, double at, double gain = 1.0);
  // Adds other starting at sample index at, wrapping past the end to the
  // start: for loops, so that tails ring on into the loop's beginning.
  void mixWrapped(const Signal& other, size_t at, double gain = 1.0);
  void scale(double gain);
  float peak() const;

 private:
  std::vector<float> data_;
};

inline size_t toSamples(double seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * kSampleRate));
}
// sin(2 pi cycles) from a table with linear interpolation: the synthesizers
// call it hundreds of millions of times, and std::sin was most of the
// generator's run time. The error is below 1e-7, far under what 16 bits hear.
class SineTable {
 public:
  static constexpr int kSize = 8192;
  static const SineTable& get() {
    static const SineTable table;
    return table;
  }
  float operator()(double cycles) const {
    double f = (cycles - std::floor(cycles)) * kSize;
    int i = static_cast<int>(f);
    float frac = static_cast<float>(f - i);
    return values_[i] + (values_[i + 1] - values_[i]) * frac;
  }

 private:
  SineTable() {
    for (int i = 0; i <= kSize; ++i) values_[i] = static_cast<float>(std::sin(2 * M_PI * i / kSize));
  }
  float values_[kSize + 1];
};
inline float sineCycles(double cycles) { return SineTable::get()(cycles); }
// The same for an angle in radians.
inline float sine(double radians) { return SineTable::get()(radians * (0.5 / M_PI)); }

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A biquad filter (the usual cookbook forms), direct form I.
class Biquad {
 public:
  static Biquad lowpass(double hz, double q = 0.7071);
  static Biquad highpass(double hz, double q = 0.7071);
  static Biquad bandpass(double hz, double q);  // 0 dB at the centre
  // Re-tunes in place, keeping the state: for sweeps.
  void setBandpass(double hz, double q);
  void setLowpass(double hz, double q = 0.7071);

  float operator()(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }
  void run(Signal& s) {
    for (size_t i = 0; i < s.size(); ++i) s[i] = (*this)(s[i]);
  }

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Finishing steps.
// Removes any DC offset with a gentle high-pass at about 20 Hz.
void removeDc(Signal& s);
// Raised-cosine fades at both ends, so no effect starts or stops with a click.
void fadeEdges(Signal& s, double fadeIn, double fadeOut);
// Scales so that the largest sample is peak (0..1); a silent signal stays silent.
void normalize(Signal& s, double peak);
// Drops the quiet tail after the last sample above threshold (plus a short
// margin), so effects are no longer than they sound.
void trimTail(Signal& s, double threshold, double margin = 0.02);

// The usual end of an effect: no DC, faded edges, peak at about -1.4 dBFS
// (room for the encoder's small overshoots), as mono audio.
Audio finishEffect(Signal s, double fadeIn = 0.002, double fadeOut = 0.015);
Audio toStereo(const Signal& left, const Signal& right);

}  // namespace assetgen

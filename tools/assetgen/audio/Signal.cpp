/*
 * Edits mono sample buffers, tunes the biquads that filter them, and turns finished buffers into
 * Audio. Voices are layered with mix, or with mixWrapped where the buffer is a loop of fixed
 * length. The finishing steps change a Signal in place, and finishEffect chains them in an order
 * that matters before copying the result out as mono; toStereo interleaves two buffers instead.
 */
#include "audio/Signal.h"

#include <algorithm>

namespace assetgen {

Signal::Signal(double seconds) : data_(toSamples(seconds), 0.0f) {}

Signal Signal::ofSamples(size_t count) {
  Signal s;
  s.data_.assign(count, 0.0f);
  return s;
}

void Signal::mix(const Signal& other, double at, double gain) {
  size_t start = toSamples(at);
  // Growth is zero-filled, so the addition below works on new samples too: 100 samples mixed at
  // index 50 into 120 give 150.
  if (start + other.size() > data_.size()) data_.resize(start + other.size(), 0.0f);
  float g = static_cast<float>(gain);
  for (size_t i = 0; i < other.size(); ++i) data_[start + i] += g * other.data_[i];
}

void Signal::mixWrapped(const Signal& other, size_t at, double gain) {
  if (data_.empty()) return;
  float g = static_cast<float>(gain);
  size_t n = data_.size();
  // The empty check above keeps this modulo from dividing by zero. A source longer than the loop
  // simply goes round again.
  size_t pos = at % n;
  for (size_t i = 0; i < other.size(); ++i) {
    data_[pos] += g * other.data_[i];
    if (++pos == n) pos = 0;
  }
}

void Signal::scale(double gain) {
  float g = static_cast<float>(gain);
  for (float& v : data_) v *= g;
}

float Signal::peak() const {
  float p = 0;
  for (float v : data_) p = std::max(p, std::fabs(v));
  return p;
}

// Dividing by a0 here lets the per-sample step leave it out. The filter's history is untouched, so
// a sweep can re-tune between samples.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

void Biquad::setLowpass(double hz, double q) {
  // The upper clamp holds w at 0.9 pi, so sin(w) and, for positive q, alpha stay positive and the
  // filter stable.
  double w = 2 * M_PI * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
  double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::setBandpass(double hz, double q) {
  double w = 2 * M_PI * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
  double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::lowpass(double hz, double q) {
  Biquad f;
  f.setLowpass(hz, q);
  return f;
}

Biquad Biquad::highpass(double hz, double q) {
  Biquad f;
  double w = 2 * M_PI * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
  double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  f.set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
  return f;
}

Biquad Biquad::bandpass(double hz, double q) {
  Biquad f;
  f.setBandpass(hz, q);
  return f;
}

void removeDc(Signal& s) {
  // y[n] = x[n] - x[n-1] + R y[n-1], corner near 20 Hz.
  const double r = 1.0 - 2 * M_PI * 20.0 / kSampleRate;
  double x1 = 0, y1 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double x = s[i];
    double y = x - x1 + r * y1;
    x1 = x;
    y1 = y;
    s[i] = static_cast<float>(y);
  }
}

void fadeEdges(Signal& s, double fadeIn, double fadeOut) {
  size_t n = s.size();
  // A zero-length fade skips its loop, so the division by a or b never sees zero.
  size_t a = std::min(n, toSamples(fadeIn));
  size_t b = std::min(n, toSamples(fadeOut));
  for (size_t i = 0; i < a; ++i) s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / a));
  for (size_t i = 0; i < b; ++i) {
    s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(M_PI * i / b));
  }
}

void normalize(Signal& s, double peak) {
  float p = s.peak();
  if (p > 1e-9f) s.scale(peak / p);
}

void trimTail(Signal& s, double threshold, double margin) {
  // The limit is relative to the peak. In a silent signal nothing exceeds it, so only the margin
  // and one sample remain.
  float limit = static_cast<float>(threshold * s.peak());
  size_t last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::fabs(s[i]) > limit) last = i;
  }
  size_t keep = std::min(s.size(), last + toSamples(margin) + 1);
  Signal t = Signal::ofSamples(keep);
  for (size_t i = 0; i < keep; ++i) t[i] = s[i];
  s = std::move(t);
}

Audio finishEffect(Signal s, double fadeIn, double fadeOut) {
  // An offset would hold the tail above the trim limit, so it goes first. Fades must follow the
  // trim to land on the final end, and normalizing comes last because the earlier steps change the
  // peak.
  removeDc(s);
  trimTail(s, 0.0015);
  fadeEdges(s, fadeIn, fadeOut);
  normalize(s, 0.85);
  Audio a;
  a.channels = 1;
  // A lead of 3 ms of silence: the codec smears a sharp attack a little
  // ahead of itself, and the smear then falls before the first sample
  // rather than on it.
  a.samples.assign(toSamples(0.003), 0.0f);
  a.samples.insert(a.samples.end(), s.data(), s.data() + s.size());
  return a;
}

Audio toStereo(const Signal& left, const Signal& right) {
  Audio a;
  a.channels = 2;
  size_t n = std::max(left.size(), right.size());
  a.samples.assign(n * 2, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    a.samples[2 * i] = i < left.size() ? left[i] : 0.0f;
    a.samples[2 * i + 1] = i < right.size() ? right[i] : 0.0f;
  }
  return a;
}

}  // namespace assetgen

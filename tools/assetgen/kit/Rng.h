// A small deterministic random generator. Every picture and sound draws its
// randomness from one of these with a fixed seed, so that the generator
// writes the same bytes on every run and every machine.
#pragma once

#include <cstdint>

namespace assetgen {

class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

  // xorshift32: fast, and good enough for grain, sparkles and noise.
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  double uniform() { return (next() >> 8) * (1.0 / 16777216.0); }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // Uniform in [-1, 1): white noise samples.
  float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }

 private:
  uint32_t state_;
};

}  // namespace assetgen

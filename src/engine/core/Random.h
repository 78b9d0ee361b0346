// The game's one random number source. Whole numbers are drawn uniformly
// with both ends included. Seeded once from the time at start-up, or from
// the automation's --seed so runs repeat.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  static Random& instance();
  void seed(uint64_t s) { gen_.seed(s); }
  // A whole number in [lo, hi], both included; lo when hi < lo.
  int intIn(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi);
    return d(gen_);
  }
  // A real number in [0, 1).
  double real01() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
  std::mt19937_64& generator() { return gen_; }

 private:
  std::mt19937_64 gen_{1};
};

inline int randomInt(int lo, int hi) { return Random::instance().intIn(lo, hi); }

}  // namespace eng

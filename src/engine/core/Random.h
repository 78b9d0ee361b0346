// The game's one random number source. Whole numbers are drawn uniformly
// with both ends included. Seeded once from the time at start-up, or from
// the automation's --seed so runs repeat.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  static Random& instance();
  void seed(uint64_t s) { gen_.seed(s); }
  // A whole number in [lo, hi], both included; lo when hi < lo.
  //
  // The generator is the standard's fully specified mt19937_64, but the
  // standard library's distributions are not specified and differ between
  // library implementations. These two are written out so one seed draws the
  // same numbers on every build, desktop and web: they are the algorithms the
  // desktop build's library (GNU libstdc++) uses, so every seeded game and
  // test keeps the numbers it has always had.
  //
  // Whole numbers: multiply-and-shift with rejection (Lemire, "Fast Random
  // Integer Generation in an Interval"), on the 128-bit product of a draw and
  // the range's size.
  int intIn(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t range = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    unsigned __int128 product = (unsigned __int128)gen_() * range;
    uint64_t low = uint64_t(product);
    if (low < range) {
      const uint64_t threshold = (0 - range) % range;  // 2^64 mod range
      while (low < threshold) {
        product = (unsigned __int128)gen_() * range;
        low = uint64_t(product);
      }
    }
    return int(int64_t(lo) + int64_t(uint64_t(product >> 64)));
  }
  // A real number in [0, 1): one draw over 2^64, rounded to a double, kept
  // below 1 (the standard's generate_canonical for 53 bits from 64).
  double real01() {
    const double u = double(gen_()) / 18446744073709551616.0;  // 2^64
    return u >= 1.0 ? std::nextafter(1.0, 0.0) : u;
  }
  std::mt19937_64& generator() { return gen_; }

 private:
  std::mt19937_64 gen_{1};
};

inline int randomInt(int lo, int hi) { return Random::instance().intIn(lo, hi); }

}  // namespace eng

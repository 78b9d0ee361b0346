#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Random.h"

namespace {

// The numbers of one seed are fixed here: a build on another C++ library
// (the web build's) must draw the very same, so the same seed plays the same
// game everywhere, and they are the numbers the desktop library's own
// distributions draw, so seeded games and tests keep theirs. A change here
// changes every seeded game.
TEST(Random, OneSeedDrawsTheSameNumbersOnEveryBuild) {
  eng::Random r;
  r.seed(20240601);
  std::vector<int> dice, wide;
  for (int i = 0; i < 12; ++i) dice.push_back(r.intIn(1, 6));
  for (int i = 0; i < 4; ++i) wide.push_back(r.intIn(1000, 9999));
  const double real = r.real01();
  EXPECT_EQ(dice, (std::vector<int>{1, 2, 2, 6, 1, 5, 3, 4, 6, 6, 4, 5}));
  EXPECT_EQ(wide, (std::vector<int>{6402, 7989, 5748, 4878}));
  EXPECT_DOUBLE_EQ(real, 0.73696168902965409);
}

TEST(Random, DrawsWhatTheStandardLibrarysDistributionsDrawHere) {
  // On the library this suite is built with, the written-out distributions
  // and the standard's agree draw for draw (ranges small, wide and full).
  eng::Random r;
  std::mt19937_64 g;
  for (uint64_t seed : {1ull, 2ull, 20240601ull}) {
    r.seed(seed);
    g.seed(seed);
    for (int i = 0; i < 20000; ++i) {
      const int lo = i % 7 - 3;
      const int hi = i % 1000 == 0 ? INT32_MAX : lo + (i % 13 == 0 ? 1000000 : i % 9);
      const int lo2 = i % 1000 == 0 ? INT32_MIN : lo;
      const int want = hi <= lo2 ? lo2 : std::uniform_int_distribution<int>(lo2, hi)(g);
      ASSERT_EQ(r.intIn(lo2, hi), want) << "seed " << seed << " draw " << i;
      ASSERT_EQ(r.real01(), std::uniform_real_distribution<double>(0.0, 1.0)(g)) << "seed " << seed << " draw " << i;
    }
  }
}

TEST(Random, WholeNumbersCoverTheirRangeWithBothEndsAndNothingElse) {
  eng::Random r;
  r.seed(7);
  std::array<int, 6> seen{};
  for (int i = 0; i < 6000; ++i) {
    const int v = r.intIn(1, 6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    ++seen[size_t(v - 1)];
  }
  for (int n : seen) EXPECT_NEAR(n, 1000, 150) << "each face about a sixth of the time";
  EXPECT_EQ(r.intIn(5, 5), 5);
  EXPECT_EQ(r.intIn(5, 1), 5) << "hi below lo answers lo";
  // The widest range there is: no overflow, both ends reachable in principle.
  for (int i = 0; i < 100; ++i) {
    const int v = r.intIn(INT32_MIN, INT32_MAX);
    (void)v;
  }
  for (int i = 0; i < 1000; ++i) {
    const double u = r.real01();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

}  // namespace

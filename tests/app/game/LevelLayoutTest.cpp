// The challenge level layouts as shipped in res/Level: every one reads, has a
// green to pot and a cue ball, and racks on the pool table without two balls
// overlapping, a ball over a pocket or a ball outside the cushions; no two
// levels are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/data/Constants.h"
#include "app/data/Globals.h"
#include "app/entity/PlayerSelf.h"
#include "app/views/LevelBalls.h"
#include "engine/core/FileUtils.h"

namespace {

using game::BallAt;

// What is wrong with a rack, in words; empty when it is sound. Positions are
// table coordinates of the pool table, on which every level is played.
std::vector<std::string> rackProblems(const std::vector<BallAt>& balls) {
  std::vector<std::string> out;
  const float r = float(game::Ball_R_mode8);
  auto where = [](const BallAt& b) {
    return "ball " + std::to_string(b.num) + " at (" + std::to_string(int(b.position.x)) + ", " +
           std::to_string(int(b.position.y)) + ")";
  };
  const auto cues = std::count_if(balls.begin(), balls.end(), [](const BallAt& b) { return b.num == 0; });
  if (cues != 1) out.push_back("has " + std::to_string(cues) + " cue balls, not one");
  if (std::none_of(balls.begin(), balls.end(), [](const BallAt& b) { return b.num == 3; }))
    out.push_back("has no green");
  for (size_t i = 0; i < balls.size(); ++i) {
    const eng::Vec2 p = balls[i].position;
    // The area where the cue ball may be placed anywhere: a ball there is
    // clear of every cushion face.
    if (p.x < game::PlacingArea::kMinX || p.x > game::PlacingArea::kAnywhereMaxX ||
        p.y < game::PlacingArea::kMinY || p.y > game::PlacingArea::kMaxY)
      out.push_back(where(balls[i]) + " lies outside the cushions");
    for (int h = 1; h <= 6; ++h) {
      const eng::Vec2 c = game::hole_mode8[h];
      if (std::hypot(p.x - c.x, p.y - c.y) < game::hole_r_mode8 + r)
        out.push_back(where(balls[i]) + " lies over pocket " + std::to_string(h));
    }
    for (size_t j = 0; j < i; ++j) {
      const eng::Vec2 q = balls[j].position;
      if (std::hypot(p.x - q.x, p.y - q.y) < 2 * r)
        out.push_back(where(balls[i]) + " overlaps " + where(balls[j]));
    }
  }
  return out;
}

TEST(LevelLayoutCheck, FlagsEveryKindOfUnsoundRack) {
  struct Case {
    const char* name;
    std::vector<BallAt> balls;
    const char* expected;  // a piece of the first problem, or "" for a sound rack
  };
  const Case cases[] = {
      {"a sound rack", {{0, {300, 300}}, {3, {600, 300}}, {1, {336, 300}}}, ""},
      {"two balls closer than a ball's width", {{0, {300, 300}}, {3, {335, 300}}}, "overlaps"},
      {"a ball on the middle pocket's mouth", {{0, {300, 300}}, {3, {561, 83}}}, "over pocket 3"},
      {"a ball in the cushion", {{0, {300, 300}}, {3, {1045, 300}}}, "outside the cushions"},
      {"no green", {{0, {300, 300}}, {1, {600, 300}}}, "no green"},
      {"a second cue ball", {{0, {300, 300}}, {0, {400, 300}}, {3, {600, 300}}}, "2 cue balls"},
  };
  for (const auto& c : cases) {
    const auto problems = rackProblems(c.balls);
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(problems.empty()) << c.name << ": " << (problems.empty() ? "" : problems[0]);
    } else {
      ASSERT_FALSE(problems.empty()) << c.name;
      EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.name << ": " << problems[0];
    }
  }
}

class ShippedLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The source layouts first, so the check reads what is committed.
    eng::FileUtils::getInstance().setSearchPaths({std::string(BILLIARDS_SOURCE_DIR) + "/res",
                                                  std::string(BILLIARDS_BUILD_DIR) + "/gen",
                                                  std::string(BILLIARDS_BUILD_DIR) + "/res"});
    game::resetGlobals();
    racks_.assign(game::MaxLevel + 1, {});
    errors_.assign(game::MaxLevel + 1, {});
    for (int n = 1; n <= game::MaxLevel; ++n)
      if (auto rack = game::LevelBalls::read(n, errors_[size_t(n)])) racks_[size_t(n)] = *rack;
  }
  static std::vector<game::LevelRack> racks_;
  static std::vector<std::string> errors_;
};

std::vector<game::LevelRack> ShippedLevels::racks_;
std::vector<std::string> ShippedLevels::errors_;

TEST_F(ShippedLevels, EveryLevelReadsWithAShotLimit) {
  for (int n = 1; n <= game::MaxLevel; ++n) {
    EXPECT_EQ(errors_[size_t(n)], "") << "level " << n;
    EXPECT_GE(racks_[size_t(n)].cueNum, 1) << "level " << n;
  }
}

TEST_F(ShippedLevels, EveryLevelRacksSoundlyOnThePoolTable) {
  for (int n = 1; n <= game::MaxLevel; ++n) {
    for (const auto& p : rackProblems(racks_[size_t(n)].markers)) ADD_FAILURE() << "level " << n << " " << p;
  }
}

TEST_F(ShippedLevels, NoTwoLevelsAreTheSame) {
  auto key = [](const game::LevelRack& r) {
    std::vector<std::tuple<int, int, int>> k;
    for (const auto& b : r.markers) k.emplace_back(b.num, int(std::lround(b.position.x)), int(std::lround(b.position.y)));
    std::sort(k.begin(), k.end());
    return k;
  };
  for (int a = 1; a <= game::MaxLevel; ++a)
    for (int b = 1; b < a; ++b)
      EXPECT_NE(key(racks_[size_t(a)]), key(racks_[size_t(b)])) << "levels " << b << " and " << a;
}

}  // namespace

// Where the computer puts the cue ball in hand: the starting point of each
// ball-in-hand kind and the two ten-direction searches.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "app/data/Globals.h"
#include "app/entity/AIWeight.h"
#include "app/entity/AIWeightPlacement.h"

namespace game {
namespace {

constexpr double kDeg = std::numbers::pi / 180;
constexpr float kEps = 1e-3f;

// The spot 66 behind (x, y) for a direction of `deg` degrees, worked out by
// hand from the cue convention: the direction is (cos, -sin), behind is minus.
eng::Vec2 behindAt(eng::Vec2 c, double deg, double distance) {
  return {float(c.x - distance * std::cos(deg * kDeg)), float(c.y + distance * std::sin(deg * kDeg))};
}
eng::Vec2 behind66(eng::Vec2 c, double deg) { return behindAt(c, deg, 66); }

class AIWeightPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }

  static void useSnookerTable() {
    G().match.cur_mode = mode_singS;
    useGeometry(TableKind::Snooker);
    G().geo.Table8Rect = table8RectFor(TableKind::Snooker);
  }
};

void expectPoint(const std::optional<eng::Vec2>& got, eng::Vec2 expected) {
  ASSERT_TRUE(got.has_value());
  EXPECT_NEAR(got->x, expected.x, kEps);
  EXPECT_NEAR(got->y, expected.y, kEps);
}

// ---- The starting point by ball-in-hand kind ----------------------------------

// Target (400, 300) played towards the right (0 degrees) with the pool ghost
// 33.12: the straight spot is (333.76, 300); the cue ball lies at (900, 500).
struct StartCase {
  const char* what;
  int kind;
  eng::Vec2 target;
  std::vector<BallAt> others;  // object balls besides the target
  eng::Vec2 expected;
};

TEST_F(AIWeightPlacementTest, EachBallInHandKindStartsTheCueBallWhereItShould) {
  const eng::Vec2 W{900, 500};
  const StartCase cases[] = {
      {"no ball in hand: where it lies", 0, {400, 300}, {}, W},
      {"anywhere: straight behind, two ghosts back", 2, {400, 300}, {}, {333.76f, 300}},
      {"anywhere: the straight spot taken, the search turns 10 degrees away from the blocker", 2,
       {400, 300}, {{5, {333.76f, 330}}}, behind66({400, 300}, -10)},
      {"anywhere: the straight spot off the free area stays put", 2, {120, 300}, {}, W},
      {"head string: straight behind when inside x 60..300", 1, {300, 300}, {}, {233.76f, 300}},
      {"head string: other balls are not looked at", 1, {300, 300}, {{5, {233.76f, 300}}}, {233.76f, 300}},
      {"head string: a ball at the far end sends it to (200, 300)", 1, {900, 300}, {}, {200, 300}},
      {"head string: just past y 600 is outside", 1, {250, 610}, {}, {200, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BallAt> balls{{0, W}, {1, c.target}};
    balls.insert(balls.end(), c.others.begin(), c.others.end());
    const eng::Vec2 s = cueStartPoint(balls, W, c.target, 0, 33.12, c.kind);
    EXPECT_NEAR(s.x, c.expected.x, kEps);
    EXPECT_NEAR(s.y, c.expected.y, kEps);
  }
}

TEST_F(AIWeightPlacementTest, AnywhereFallsBackToTheCueBallWhenEverySpotIsTaken) {
  // Every one of the ten spots behind the ball, played at pocket 1, is taken.
  const eng::Vec2 W{900, 500}, T{400, 300};
  const double a = shotDirection(T, G().geo.aim_hole[1]);
  std::vector<BallAt> balls{{0, W}, {1, T}};
  for (int turn : {0, 10, -10, 20, -20, 30, -30, 40, -40, 50}) balls.push_back({5, behind66(T, a + turn)});
  EXPECT_FALSE(getFreePos(T.x, T.y, float(a * kDeg), balls).has_value());
  EXPECT_EQ(cueStartPoint(balls, W, T, a, 33.12, 2), W);
  // The direct shot then leaves the cue ball where it is.
  const AIWeight r = directCandidate(balls, 1, 2, 1);
  ASSERT_TRUE(r.shotPoint.has_value());
  EXPECT_EQ(*r.shotPoint, W);
}

TEST_F(AIWeightPlacementTest, DirectShotWithBallInHandPlacesTheCueBallInLineWithThePocket) {
  // 66.24 behind the ball on the line from pocket 3's aim point (561, 58).
  const std::vector<BallAt> balls{{0, {900, 500}}, {1, {561, 258}}};
  const AIWeight r = directCandidate(balls, 1, 2, 3);
  expectPoint(r.shotPoint, {561, 324.24f});
  EXPECT_NEAR(r.angele, 90, 1e-3);
}

// ---- The ten-direction searches -------------------------------------------------

TEST_F(AIWeightPlacementTest, FreePosTriesTenDirectionsInTurnAndSkipsSpotsOffTheFreeArea) {
  struct Case {
    const char* what;
    eng::Vec2 ball;
    double deg;
    std::vector<eng::Vec2> blockers;
    std::optional<double> expectedTurn;  // degrees added to the direction; empty: none
  };
  const Case cases[] = {
      {"a clear table takes the straight spot", {400, 300}, 0, {}, 0},
      {"straight blocked: +10 first", {400, 300}, 0, {{334, 265}}, 10},
      {"straight and +10 blocked: -10", {400, 300}, 0, {{334, 330}}, -10},
      // The spots left of x 90 are off the area until the turn reaches 30.
      {"near the left cushion the first spots fall off the area", {150, 300}, 0, {}, 30},
      // Three balls 95 behind, at -30, 0 and +30, each cover the spots
      // within 10 degrees of them: only the last direction, +50, is left.
      {"every direction but the last taken", {400, 300}, 0,
       {behindAt({400, 300}, -30, 95), behindAt({400, 300}, 0, 95), behindAt({400, 300}, 30, 95)}, 50},
      {"a spot exactly 2R from a ball is free", {400, 300}, 0, {{334, 336}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BallAt> balls{{0, {900, 500}}, {1, c.ball}};
    for (eng::Vec2 b : c.blockers) balls.push_back({5, b});
    const auto got = getFreePos(c.ball.x, c.ball.y, float(c.deg * kDeg), balls);
    if (!c.expectedTurn) {
      EXPECT_FALSE(got.has_value());
    } else {
      expectPoint(got, behind66(c.ball, c.deg + *c.expectedTurn));
    }
  }
}

TEST_F(AIWeightPlacementTest, FreePosIgnoresTheCueBallItIsPlacing) {
  const eng::Vec2 T{400, 300};
  const std::vector<BallAt> balls{{0, behind66(T, 0)}, {1, T}};
  expectPoint(getFreePos(T.x, T.y, 0, balls), behind66(T, 0));
}

TEST_F(AIWeightPlacementTest, SnookerSpotsAreMovedIntoTheDBeforeTheyAreTested) {
  useSnookerTable();
  struct Case {
    const char* what;
    eng::Vec2 ball;
    double deg;
    std::vector<eng::Vec2> blockers;
    std::optional<eng::Vec2> expected;
  };
  const Case cases[] = {
      {"a spot inside the D stays", {300, 306}, 0, {}, eng::Vec2{234, 306}},
      {"a spot right of the D goes to its straight side", {500, 306}, 0, {}, eng::Vec2{275, 306}},
      {"a spot left of the D goes onto its arc", {130, 306}, 0, {}, eng::Vec2{195, 306}},
      // Played to the left from inside the D, the straight spot comes back to
      // (275, 306), on the ball: the search goes on until it clears the ball.
      {"a moved spot on the ball it plays is not taken", {250, 306}, 180, {},
       eng::Vec2{275, float(306 - 66 * std::sin(20 * kDeg))}},
      {"a taken spot passes the search on", {500, 306}, 0, {{275, 335}},
       eng::Vec2{275, float(306 - 66 * std::sin(10 * kDeg))}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BallAt> balls{{0, {900, 500}}, {1, c.ball}};
    for (eng::Vec2 b : c.blockers) balls.push_back({1, b});
    const auto got = getSnokerFreePos(c.ball.x, c.ball.y, float(c.deg * kDeg), balls);
    if (!c.expected) {
      EXPECT_FALSE(got.has_value());
    } else {
      expectPoint(got, *c.expected);
    }
  }
}

TEST_F(AIWeightPlacementTest, InTheDTheCueBallStaysWhenNoSpotIsFree) {
  useSnookerTable();
  // A wall of reds along the D's straight side and over its inside.
  const eng::Vec2 W{700, 300}, T{600, 306};
  std::vector<BallAt> balls{{0, W}, {1, T}};
  for (float y = 200; y <= 410; y += 20) {
    for (float x = 200; x <= 280; x += 20) balls.push_back({1, {x, y}});
  }
  EXPECT_FALSE(getSnokerFreePos(T.x, T.y, 0, balls).has_value());
  EXPECT_EQ(cueStartPoint(balls, W, T, 0, 30.4704, 3), W);
  // With the D clear the direct shot puts it there.
  const std::vector<BallAt> open{{0, W}, {1, T}};
  const AIWeight r = directCandidate(open, 1, 3, 1);
  ASSERT_TRUE(r.shotPoint.has_value());
  EXPECT_LE(r.shotPoint->x, 275);
}

}  // namespace
}  // namespace game

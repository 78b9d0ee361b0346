/*
 * Exercises the table geometry helpers, the placement checks and the ball classification through
 * tables of literal inputs and expected results. Some helpers depend only on their arguments,
 * while others read a current table or match mode kept in global state, so a test selects that
 * state just before the call. The fixture resets the globals around each test, which lets the
 * tests run in any order. Coordinates have y pointing up, while angles grow clockwise, and the
 * expected signs follow from that pair of rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/data/Geometry.h"
#include "app/data/Globals.h"

namespace game {
namespace {

// Absolute tolerance for lengths and coordinates. Checks on angles computed back from vectors use
// the wider 1e-3, because degree values run up to 180 and carry more float rounding.
constexpr float kEps = 1e-4f;

class GeometryTest : public ::testing::Test {
 protected:
  // The reset comes before the test as well as after it, so a test starts from the default table
  // even when code outside this fixture has changed the globals.
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }
};

// ---- Angle convention -------------------------------------------------------

struct DirectionCase {
  float length;
  float degrees;
  eng::Vec2 expected;
};

TEST_F(GeometryTest, AnglesArePositiveClockwiseOnScreenWithYUp) {
  const DirectionCase cases[] = {
      {1, 0, {1, 0}},
      {1, 90, {0, -1}},  // a quarter turn clockwise points down
      {1, -90, {0, 1}},
      {2, 180, {-2, 0}},
      {10, 45, {7.0710678f, -7.0710678f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "F " << c.length << " at " << c.degrees);
    // The vector is (length * cos, -length * sin). For 10 at 45 degrees that gives (7.071,
    // -7.071), the minus sign turning a clockwise angle into a downward y.
    const eng::Vec2 v = GetXYcomponent(c.length, c.degrees);
    EXPECT_NEAR(v.x, c.expected.x, kEps);
    EXPECT_NEAR(v.y, c.expected.y, kEps);
    const eng::Vec2 r = GetXYcomponentByRadian(c.length, Angle2radian(c.degrees));
    EXPECT_NEAR(r.x, c.expected.x, kEps);
    EXPECT_NEAR(r.y, c.expected.y, kEps);
    // Back from the vector to the same angle (180 and -180 are one direction).
    const float back = GetDegressFromXY(v.x, v.y);
    // The remainder folds the difference into -180..180. If the 180 degree row comes back as -180,
    // the difference is -360 and folds to 0, so either sign passes.
    EXPECT_NEAR(std::remainder(back - c.degrees, 360.0f), 0, 1e-3f);
    EXPECT_NEAR(GetResultantF(v.x, v.y), c.length, kEps);
  }
  EXPECT_NEAR(Radian2angle(3.14159265f), 180, 1e-4f);
  EXPECT_NEAR(Angle2radian(180), 3.14159265f, 1e-6f);
}

struct TurnCase {
  const char* what;
  eng::Vec2 centre;
  eng::Vec2 previous;
  eng::Vec2 current;
  // Signed turn in degrees from previous to current, seen from the centre.
  float expected;
};

TEST_F(GeometryTest, CalcuAngleIsPositiveWhenTheFingerTurnsClockwise) {
  const TurnCase cases[] = {
      {"up to right, clockwise", {0, 0}, {0, 1}, {1, 0}, 90},
      {"right to up, counter-clockwise", {0, 0}, {1, 0}, {0, 1}, -90},
      {"around an offset centre", {640, 360}, {640, 460}, {740, 360}, 90},
      {"a small clockwise step", {0, 0}, {1, 0}, GetXYcomponent(1, 10), 10},
      {"no movement", {5, 5}, {9, 7}, {9, 7}, 0},
      {"a point on the centre has no direction", {5, 5}, {5, 5}, {9, 7}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only directions from the centre matter. In the offset row, (640,460) and (740,360) are
    // (0,100) and (100,0) relative to the centre, so the turn is again up to right, 90. A point
    // lying on the centre must yield 0.
    EXPECT_NEAR(CalcuAngle(c.centre.x, c.centre.y, c.previous, c.current), c.expected, 1e-3f);
  }
}

// ---- Distances and paths ----------------------------------------------------

struct LineCase {
  const char* what;
  eng::Vec2 p, a, b;
  float expected;
};

TEST_F(GeometryTest, PointToLineDistanceUsesTheInfiniteLineAndSurvivesADegenerateOne) {
  const LineCase cases[] = {
      {"above a horizontal segment", {5, 3}, {0, 0}, {10, 0}, 3},
      {"beyond the segment's end, still the line", {20, -3}, {0, 0}, {10, 0}, 3},
      {"on a diagonal", {0, 10}, {0, 0}, {10, 10}, 7.0710678f},
      {"a line through one point is that point", {3, 4}, {0, 0}, {0, 0}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float d = GetPoint2LineDistane(c.p, c.a, c.b);
    // When a equals b the line has no direction, and dividing by its zero length would give NaN.
    // The expected result is then the distance to that point, 5 for (3,4) from the origin.
    ASSERT_FALSE(std::isnan(d));
    EXPECT_NEAR(d, c.expected, kEps);
  }
}

struct PathCase {
  const char* what;
  eng::Vec2 p, a, b;
  float r;
  bool expected;
};

TEST_F(GeometryTest, IntersectLineCircleOnlySeesCirclesAlongTheSegment) {
  // Distance to the infinite line alone would not satisfy these rows: (300,0) lies on the line,
  // yet 280 past the end of the segment, so it is clear. (50,0) is only 30 past the end and hits,
  // since 30 < 36. The comparison is strict, so a distance of exactly r is no hit.
  const PathCase cases[] = {
      {"beside the middle of the path", {50, 20}, {0, 0}, {100, 0}, 36, true},
      {"exactly r from the line is clear", {50, 36}, {0, 0}, {100, 0}, 36, false},
      {"far off the end of a short segment, on its line", {300, 0}, {0, 0}, {20, 0}, 36, false},
      {"far off the start, on its line", {-300, 0}, {0, 0}, {20, 0}, 36, false},
      {"off the end of a diagonal, on its line", {200, 200}, {0, 0}, {20, 20}, 18, false},
      {"just past the end but within r of it", {50, 0}, {0, 0}, {20, 0}, 36, true},
      {"a segment of one point, circle over it", {10, 10}, {0, 0}, {0, 0}, 36, true},
      {"a segment of one point, circle away", {30, 30}, {0, 0}, {0, 0}, 36, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IntersectLine_circle(c.p, c.a, c.b, c.r), c.expected);
  }
}

// ---- Placement ----------------------------------------------------------------

TEST_F(GeometryTest, APointIsFreeFromTwiceTheRadiusOfTheCurrentTable) {
  struct Case {
    const char* what;
    TableKind kind;
    float distance;
    bool free;
  };
  // The pool limit of 36 is inclusive, while the snooker limit falls between 33.1 and 33.2. The
  // smaller limit shows that the radius comes from the selected table.
  const Case cases[] = {
      {"pool at 35", TableKind::Pool, 35, false},
      {"pool at 36", TableKind::Pool, 36, true},
      {"snooker at 33.1", TableKind::Snooker, 33.1f, false},
      {"snooker at 33.2", TableKind::Snooker, 33.2f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    useGeometry(c.kind);
    const std::vector<BallAt> balls{{5, {400, 300}}};
    // The function returns true when the spot is free, the reverse of what its name suggests. Ball
    // 5 counts here because the ignored number is 0.
    EXPECT_EQ(pointIsCollisisonBall({400 + c.distance, 300}, balls, 0), c.free);
  }
}

TEST_F(GeometryTest, APointIgnoresTheBallOfTheGivenNumberOnly) {
  const std::vector<BallAt> balls{{0, {300, 300}}, {8, {600, 300}}};
  EXPECT_TRUE(pointIsCollisisonBall({300, 310}, balls, 0));   // the ball being placed
  EXPECT_FALSE(pointIsCollisisonBall({300, 310}, balls, 8));  // another one is in the way
  EXPECT_FALSE(pointIsCollisisonBall({600, 290}, balls, 0));
  EXPECT_TRUE(pointIsCollisisonBall({600, 290}, {}, 0));
}

TEST_F(GeometryTest, TheFreePlacementAreaIncludesItsBounds) {
  struct Case {
    eng::Vec2 p;
    bool inside;
  };
  // The allowed rectangle is x 90..1070 and y 90..540. Each outside row crosses one edge by 0.1,
  // so a failure points at a single bound.
  const Case cases[] = {
      {{90, 90}, true},      {{1070, 540}, true},   {{580, 315}, true},
      {{89.9f, 300}, false}, {{1070.1f, 300}, false}, {{500, 89.9f}, false},
      {{500, 540.1f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(pointInalVidTable(c.p), c.inside);
  }
}

TEST_F(GeometryTest, TheNearestPocketWinsAndTiesGoToTheLowestNumber) {
  struct Case {
    const char* what;
    eng::Vec2 p;
    int pocket;
  };
  // The three rows at x = -5 step across the midline at y = 310. On it both left pockets are
  // equally far, so a scan in ascending order may replace its best pocket only for a strictly
  // smaller distance.
  const Case cases[] = {
      {"beyond the upper right corner", {1200, 700}, 6},
      {"left of the table, below the middle", {-5, 300}, 1},
      {"left of the table, above the middle", {-5, 320}, 2},
      {"equally far from pockets 1 and 2", {-5, 310}, 1},
      {"below the middle pocket", {561, -20}, 3},
      {"above the middle pocket", {560, 640}, 4},
      {"lower right", {1100, 20}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(getCurHole(c.p), c.pocket);
  }
}

TEST_F(GeometryTest, TheNearestPocketIsTakenFromTheCurrentTable) {
  // Between the lower left and lower middle pockets: nearer the corner on the
  // pool table, (52, 50) against (561, 38), but nearer the middle pocket on the
  // snooker table, (40, 40) against (560, 22).
  const eng::Vec2 p{302, 20};
  // Squared distances on the pool table are 63400 to the corner and 67405 to the middle pocket. On
  // the snooker table they are 69044 and 66568, so the winner changes with the same point.
  EXPECT_EQ(getCurHole(p), 1);
  setSnookerGeometry();
  EXPECT_EQ(getCurHole(p), 3);
}

struct DCase {
  const char* what;
  eng::Vec2 in;
  eng::Vec2 out;
};

TEST_F(GeometryTest, PointsAreMovedIntoTheSnookerD) {
  // The D is the left half of a circle around (275,306) with radius 80. Points right of x = 275
  // move to that line with y limited to 225..389, without projection onto the arc. Other outside
  // points are pulled towards the centre: offset (-300,-400) has length 500, so scaling by 80/500
  // gives (-48,-64).
  const DCase cases[] = {
      {"right of the D, within its side", {400, 300}, {275, 300}},
      {"right of the D, below its side", {300, 100}, {275, 225}},
      {"right of the D, above its side", {300, 500}, {275, 389}},
      {"left of the arc on the centre line", {100, 306}, {195, 306}},
      {"inside the half disc", {250, 306}, {250, 306}},
      {"on the straight side above the arc", {275, 400}, {275, 386}},
      {"the centre", {275, 306}, {275, 306}},
      {"inside, off the centre line", {230, 280}, {230, 280}},
      {"outside down-left, onto the arc", {275 - 300, 306 - 400}, {275 - 48, 306 - 64}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Vec2 p = c.in;
    eng::Vec2& result = pointInalVidSnokerFaqiu(p);
    EXPECT_EQ(&result, &p);  // the point itself is changed
    EXPECT_NEAR(p.x, c.out.x, 1e-3f);
    EXPECT_NEAR(p.y, c.out.y, 1e-3f);
  }
}

// ---- Ball classes ---------------------------------------------------------------

struct ClassCase {
  std::optional<int> num;
  bool small, big, eight, notEight;
};

TEST_F(GeometryTest, BallClassesFollowTheNumberAndAreFalseWithoutOne) {
  // Without a number all four answers are false, so IsNotEightBall is not simply the negation of
  // IsEightBall.
  const ClassCase cases[] = {
      {0, true, false, false, true},  // the cue ball counts as small
      {1, true, false, false, true},
      {7, true, false, false, true},
      {8, false, false, true, false},
      {9, false, true, false, true},
      {15, false, true, false, true},
      {std::nullopt, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num ? std::to_string(*c.num) : std::string("no number"));
    EXPECT_EQ(IsSmallBall(c.num), c.small);
    EXPECT_EQ(IsBigBall(c.num), c.big);
    EXPECT_EQ(IsEightBall(c.num), c.eight);
    EXPECT_EQ(IsNotEightBall(c.num), c.notEight);
  }
  EXPECT_EQ(getBallNum(12), 12);
  EXPECT_TRUE(IsSmallBall(0));  // a bare literal 0 is the cue ball's number
}

struct SameCase {
  int mode;
  std::optional<int> a, b;
  bool same;
};

TEST_F(GeometryTest, SameBallDependsOnTheCurrentMode) {
  // In mode_sing8 two balls match when both are small or both are big, and 8 belongs to neither
  // group, so it does not even match itself. In mode_sing9 the numbers must be equal. Two missing
  // numbers do not match, although a plain comparison of empty optionals would call them equal.
  const SameCase cases[] = {
      {mode_sing8, 3, 5, true},
      {mode_sing8, 9, 15, true},
      {mode_sing8, 3, 12, false},
      {mode_sing8, 3, 8, false},
      {mode_sing8, 8, 8, false},
      {mode_sing8, 3, std::nullopt, false},
      {mode_sing9, 3, 5, false},
      {mode_sing9, 4, 4, true},
      {mode_sing9, std::nullopt, std::nullopt, false},
      {mode_singS, 1, 1, false},
      {mode_singS, 3, 5, false},
      {mode_level, 3, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ": " << c.a.value_or(-99) << " and "
                                      << c.b.value_or(-99));
    // IsSameBall takes no mode argument, so the mode has to be in the globals before the call.
    G().match.cur_mode = c.mode;
    EXPECT_EQ(IsSameBall(c.a, c.b), c.same);
  }
}

}  // namespace
}  // namespace game

// The computer's shot weighting: direct shots, the nine-ball combination, bank
// shots and the bank shot's path correction, on hand-built tables.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/data/Globals.h"
#include "app/entity/AIWeight.h"

namespace game {
namespace {

constexpr double kWeightEps = 1e-3;
constexpr double kAngleEps = 1e-3;

eng::Vec2 along(eng::Vec2 from, eng::Vec2 unit, double length) {
  return {float(from.x + unit.x * length), float(from.y + unit.y * length)};
}

eng::Vec2 unitTowards(eng::Vec2 from, eng::Vec2 to) { return (to - from).normalized(); }

double dist(eng::Vec2 a, eng::Vec2 b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

class AIWeightTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGlobals(); }
  void TearDown() override { resetGlobals(); }

  static void useSnookerTable() {
    G().match.cur_mode = mode_singS;
    useGeometry(TableKind::Snooker);
    G().geo.Table8Rect = table8RectFor(TableKind::Snooker);
  }
};

// ---- The pieces ---------------------------------------------------------------

TEST_F(AIWeightTest, CutPenaltyGrowsByQuarterDegreesAndJumpsPastEightyAndNinety) {
  struct Case {
    double dr;
    int expected;
  };
  const Case cases[] = {
      {0, 0},        {3.99, 0},      {4, 1},          {79.9, 19},    {80, 20},
      {80.5, 40},    {90, 42},       {90.01, 72},     {180, 95},     {358, 139},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dr " << c.dr);
    EXPECT_EQ(cutPenalty(c.dr), c.expected);
  }
  // Directions just either side of 180 are not taken as nearly equal.
  EXPECT_EQ(cutPenalty(std::abs(179.0 - -179.0)), 139);
  EXPECT_EQ(cutPenalty(std::nan("")), cutPenalty(360));
}

TEST_F(AIWeightTest, StrengthFollowsTravelAndCutWithinItsLimits) {
  struct Case {
    double d, dr, reach, expected;
  };
  const Case cases[] = {
      {500, 0, kDirectReach, 1.0 / 3},  // the straight shot of 500 points
      {900, 45, kDirectReach, 0.9},     // a half-way cut stretches by 1.5
      {100, 0, kDirectReach, 0.3},      // never below 0.3
      {1200, 45, kDirectReach, 1.0},    // never above full force
      {600, 0, kNightReach, 0.5},       // the combination needs more for its travel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "d " << c.d << " dr " << c.dr << " reach " << c.reach);
    EXPECT_NEAR(shotStrength(c.d, c.dr, c.reach), c.expected, 1e-9);
  }
}

TEST_F(AIWeightTest, GhostPointLiesBehindTheBallInTheCueConvention) {
  // 0 degrees runs to the right, 90 straight down (clockwise on screen, y up).
  EXPECT_NEAR(shotDirection({0, 0}, {0, -5}), 90, kAngleEps);
  EXPECT_NEAR(shotDirection({0, 0}, {-1, -1}), 135, kAngleEps);
  const eng::Vec2 right = ghostPoint({400, 300}, 0, 33.12);
  EXPECT_NEAR(right.x, 366.88, 1e-3);
  EXPECT_NEAR(right.y, 300, 1e-3);
  const eng::Vec2 down = ghostPoint({400, 300}, 90, 33.12);
  EXPECT_NEAR(down.x, 400, 1e-3);
  EXPECT_NEAR(down.y, 333.12, 1e-3);
}

// ---- Direct shot --------------------------------------------------------------

// A ball `fromPocket` points out from a pocket's aim point, the cue ball 300
// further out on the same line, nothing else on the table, no ball in hand.
struct StraightCase {
  const char* what;
  int pocket;
  eng::Vec2 ball;   // the object ball; the cue ball is put in line behind it
  double extra;     // cost on top of the travel d / 500
};

TEST_F(AIWeightTest, DirectShotsInLineCostTheirTravelPlusThePocketsOwnCost) {
  const PocketTable& aim = G().geo.aim_hole;
  const StraightCase cases[] = {
      // The straight shot of the examples: 200 to the pocket, 300 from the cue ball.
      {"corner pocket 1, on the diagonal", 1, along(aim[1], eng::Vec2(1, 1).normalized(), 200), 0},
      {"corner pocket 6", 6, along(aim[6], eng::Vec2(-2, -1).normalized(), 150), 0},
      {"middle pocket 3, straight up from it", 3, {561, 258}, 5},
      // (479, 72) to (561, 58) runs through the jaw point (520, 65).
      {"middle pocket 3, grazing its left jaw", 3, {479, 72}, 75},
      // (643, 548) to (561, 562) passes 3.9 from the jaw point (596, 560).
      {"middle pocket 4, grazing its right jaw", 4, {643, 548}, 75},
      // (711, 258) to (561, 58) passes 23.8 from (596, 65): clear of a ball's radius.
      {"middle pocket 3, a ball's radius clear of its jaw", 3, {711, 258}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Vec2 P = aim[c.pocket];
    const eng::Vec2 W = along(c.ball, unitTowards(P, c.ball), 300);
    const std::vector<BallAt> balls{{0, W}, {1, c.ball}};
    const double d = 300 + dist(c.ball, P);

    const AIWeight r = directCandidate(balls, 1, 0, c.pocket);
    EXPECT_EQ(r.hole, c.pocket);
    EXPECT_NEAR(r.weight, d / 500 + c.extra, kWeightEps);
    EXPECT_NEAR(r.lidu, std::max(0.3, d / 1500), 1e-4);
    EXPECT_NEAR(r.angele, shotDirection(c.ball, P), kAngleEps);
    EXPECT_FALSE(r.shotPoint.has_value());
    EXPECT_FALSE(r.goalPoint.has_value());
  }
}

TEST_F(AIWeightTest, DirectShotPicksThePocketTheBallsLineUpWith) {
  const PocketTable& aim = G().geo.aim_hole;
  const eng::Vec2 centre{561, 310};
  for (int p = 1; p <= 6; ++p) {
    SCOPED_TRACE(::testing::Message() << "pocket " << p);
    const eng::Vec2 u = unitTowards(aim[p], centre);
    const std::vector<BallAt> balls{{0, along(aim[p], u, 400)}, {1, along(aim[p], u, 150)}};
    const AIWeight r = calculateWeight(balls, 1, 0);
    EXPECT_EQ(r.hole, p);
    const bool middle = p == 3 || p == 4;
    EXPECT_NEAR(r.weight, 400.0 / 500 + (middle ? 5 : 0), kWeightEps);
  }
}

TEST_F(AIWeightTest, TheStraightShotOfTwoHundredAndThreeHundredScoresOne) {
  const eng::Vec2 P = G().geo.aim_hole[1];
  const eng::Vec2 u = eng::Vec2(1, 1).normalized();
  const std::vector<BallAt> balls{{0, along(P, u, 500)}, {3, along(P, u, 200)}};
  const AIWeight r = calculateWeight(balls, 1, 0);
  EXPECT_EQ(r.hole, 1);
  EXPECT_NEAR(r.weight, 1.0, kWeightEps);
  EXPECT_NEAR(r.lidu, 0.333, 1e-3);
  EXPECT_NEAR(r.angele, 135, kAngleEps);
}

// The layout of the obstruction cases: ball 1 at (561, 258) straight above
// pocket 3's aim point (561, 58), the cue ball at (561, 558) above it; the
// ghost point is (561, 291.12). Alone it weighs 500 / 500 + 5.
struct BlockCase {
  const char* what;
  int mode;
  std::vector<BallAt> others;
  double extra;
};

TEST_F(AIWeightTest, BallsAcrossEitherPathCostByWhereTheyLieAndWhoseTheyAre) {
  const BlockCase cases[] = {
      {"a ball on the way to the pocket", mode_sing8, {{9, {561, 158}}}, 100},
      {"two balls on the way to the pocket", mode_sing8, {{9, {561, 158}}, {10, {561, 110}}}, 200},
      {"a ball 35.9 beside the way to the pocket", mode_sing8, {{9, {596.9f, 158}}}, 100},
      {"a ball exactly 36 beside it passes", mode_sing8, {{9, {597, 158}}}, 0},
      {"a ball on the line beyond the aim point passes", mode_sing8, {{9, {561, 20}}}, 0},
      {"eight-ball: the other group between ghost and cue ball", mode_sing8, {{9, {561, 420}}}, 600},
      {"eight-ball: the own group between ghost and cue ball", mode_sing8, {{2, {561, 420}}}, 200},
      {"eight-ball: the black between ghost and cue ball", mode_sing8, {{8, {561, 420}}}, 600},
      {"nine-ball: any ball between ghost and cue ball", mode_sing9, {{2, {561, 420}}}, 600},
      {"snooker: a red behind a red", mode_singS, {{1, {561, 420}}}, 600},
      {"a ball beside the cue ball's way, 30 off", mode_sing8, {{2, {591, 420}}}, 200},
      {"one ball on each path", mode_sing8, {{9, {561, 158}}, {9, {561, 420}}}, 700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    G().match.cur_mode = c.mode;
    std::vector<BallAt> balls{{0, {561, 558}}, {1, {561, 258}}};
    balls.insert(balls.end(), c.others.begin(), c.others.end());
    const AIWeight r = directCandidate(balls, 1, 0, 3);
    EXPECT_NEAR(r.weight, 1 + 5 + c.extra, kWeightEps);
  }
}

TEST_F(AIWeightTest, TheCutIsJudgedFromTheCueBallEvenWhenItIsPlacedElsewhere) {
  // Ball in hand anywhere: the cue ball goes 66.24 behind the ball in line with
  // the pocket, so the aim is straight, but the weight counts the cut from
  // where the cue ball lies now: (300, 258) sees the ghost at (561, 291.12)
  // 7.2 degrees off the straight line down.
  const std::vector<BallAt> balls{{0, {300, 258}}, {1, {561, 258}}};
  const AIWeight r = directCandidate(balls, 1, 2, 3);
  ASSERT_TRUE(r.shotPoint.has_value());
  EXPECT_NEAR(r.shotPoint->x, 561, 1e-3);
  EXPECT_NEAR(r.shotPoint->y, 258 + 66.24, 1e-3);
  EXPECT_NEAR(r.angele, 90, kAngleEps);
  const double dr = std::abs(90 - shotDirection({300, 258}, {561, 291.12f}));
  ASSERT_GT(dr, 80);  // steep enough to carry the extra 20
  // Ball in hand: the travel is only the cue ball's distance from the ball.
  EXPECT_NEAR(r.weight, cutPenalty(dr) + 261.0 / 500 + 5, kWeightEps);
  EXPECT_NEAR(r.lidu, std::max(0.3, 261.0 / 1500 * (1 + dr / 90)), 1e-4);
}

TEST_F(AIWeightTest, ACutAcrossOneEightyDegreesCountsTheLongWayRound) {
  // Pocket 1 lies at 133.7 degrees from the ball; the cue ball to its right
  // sees the ghost at -175.1. The turn between them is 51 degrees, but the
  // difference taken as it stands is 309, which makes the shot all but
  // unplayable.
  const eng::Vec2 W{600, 310}, B{300, 310}, P = G().geo.aim_hole[1];
  const std::vector<BallAt> balls{{0, W}, {1, B}};
  const double a = shotDirection(B, P);
  const double dr = std::abs(a - shotDirection(W, ghostPoint(B, a, 33.12)));
  ASSERT_GT(dr, 300);
  EXPECT_NEAR(directCandidate(balls, 1, 0, 1).weight, 127 + (300 + dist(B, P)) / 500, kWeightEps);
}

TEST_F(AIWeightTest, OfEqualPocketsTheLowerNumberWins) {
  // Mirror images about y = 310, the line halfway between pockets 5 and 6.
  std::vector<BallAt> balls{{0, {500, 310}}, {1, {800, 310}}};
  const AIWeight low = directCandidate(balls, 1, 0, 5), high = directCandidate(balls, 1, 0, 6);
  ASSERT_EQ(low.weight, high.weight);
  EXPECT_EQ(calculateWeight(balls, 1, 0).hole, 5);
  // Nudged towards pocket 6, the tie breaks the other way.
  balls[1].position.y = 311;
  EXPECT_EQ(calculateWeight(balls, 1, 0).hole, 6);
}

TEST_F(AIWeightTest, SnookerGhostIsNinetyTwoHundredthsOfItsSmallerBall) {
  useSnookerTable();
  // Ball in hand anywhere puts the cue ball two ghost offsets behind the ball.
  const std::vector<BallAt> balls{{0, {300, 500}}, {4, {560, 258}}};
  const AIWeight r = directCandidate(balls, 1, 2, 3);
  ASSERT_TRUE(r.shotPoint.has_value());
  EXPECT_NEAR(r.shotPoint->y, 258 + 2 * 30.4704, 1e-3);
}

// ---- Combination on the nine --------------------------------------------------

TEST_F(AIWeightTest, CombinationPicksThePocketTheThreeBallsLineUpWith) {
  G().match.cur_mode = mode_sing9;
  const PocketTable& aim = G().geo.aim_hole;
  const eng::Vec2 centre{561, 310};
  for (int p = 1; p <= 6; ++p) {
    SCOPED_TRACE(::testing::Message() << "pocket " << p);
    const eng::Vec2 P = aim[p], u = unitTowards(P, centre);
    const std::vector<BallAt> balls{{0, along(P, u, 450)}, {9, along(P, u, 150)}, {2, along(P, u, 300)}};
    const AIWeight r = calculateNightWeight(balls, 1, 2, 0);
    EXPECT_EQ(r.hole, p);
    const bool middle = p == 3 || p == 4;
    // d: nine to cue ball 300 plus nine to pocket 150.
    EXPECT_NEAR(r.weight, 450.0 / 500 + (middle ? 5 : 0), kWeightEps);
    EXPECT_NEAR(r.lidu, 450.0 / 1200, 1e-4);
    EXPECT_NEAR(r.angele, shotDirection(along(P, u, 450), P), kAngleEps);
    EXPECT_FALSE(r.shotPoint.has_value());
  }
}

// On the diagonal out of pocket 1 (aim point (80, 80)), at these distances
// from it: the nine at 200, the ball on at 400, the cue ball at 650. The nine's
// ghost lies at 233, the ball on's ghost at 433. Alone it weighs 650 / 500.
struct NightCase {
  const char* what;
  std::vector<double> others;  // distances out of the pocket of other object balls
  double extra;
};

TEST_F(AIWeightTest, CombinationCountsEveryBallAcrossItsThreePaths) {
  G().match.cur_mode = mode_sing9;
  const eng::Vec2 P = G().geo.aim_hole[1], u = eng::Vec2(1, 1).normalized();
  const NightCase cases[] = {
      {"a clear table", {}, 0},
      {"a ball between the nine and the pocket", {100}, 100},
      {"a ball between the ball on and the nine", {316}, 600},
      {"a ball between the cue ball and the ball on", {540}, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BallAt> balls{{0, along(P, u, 650)}, {9, along(P, u, 200)}, {2, along(P, u, 400)}};
    for (double at : c.others) balls.push_back({5, along(P, u, at)});
    EXPECT_NEAR(nightCandidate(balls, 1, 2, 0, 1).weight, 650.0 / 500 + c.extra, kWeightEps);
  }
}

TEST_F(AIWeightTest, CombinationCountsTheBallOnAgainstTheNinesWayToThePocket) {
  G().match.cur_mode = mode_sing9;
  // The ball on at 100 lies between the nine at 200 and the pocket, the cue
  // ball at 30 beyond it. The ball on would have to travel away from the
  // pocket (a cut of 180: 45 + 50); the cue ball plays it straight.
  const eng::Vec2 P = G().geo.aim_hole[1], u = eng::Vec2(1, 1).normalized();
  const std::vector<BallAt> balls{{0, along(P, u, 30)}, {9, along(P, u, 200)}, {2, along(P, u, 100)}};
  EXPECT_NEAR(nightCandidate(balls, 1, 2, 0, 1).weight, 100 + 95 + (170.0 + 200) / 500, kWeightEps);
}

// The cue ball lies nearer the pocket than the nine and would have to run
// through it to reach the ball on: it meets the nine first, a foul and no
// combination, so the candidate carries the cost of a ball in the way. (Both
// sides once played it with ball in hand, foul after foul, for ever.)
TEST_F(AIWeightTest, CombinationWhoseCueBallMeetsTheNineFirstIsNeverCheap) {
  G().match.cur_mode = mode_sing9;
  const eng::Vec2 P = G().geo.aim_hole[1], u = eng::Vec2(1, 1).normalized();
  const std::vector<BallAt> balls{{0, along(P, u, 100)}, {9, along(P, u, 200)}, {2, along(P, u, 400)}};
  EXPECT_GE(nightCandidate(balls, 1, 2, 0, 1).weight, 600);
}

TEST_F(AIWeightTest, CombinationWithBallInHandPlacesTheCueBallBehindTheBallOn) {
  G().match.cur_mode = mode_sing9;
  const eng::Vec2 P = G().geo.aim_hole[1], u = eng::Vec2(1, 1).normalized();
  const std::vector<BallAt> balls{{0, {900, 300}}, {9, along(P, u, 200)}, {2, along(P, u, 400)}};
  const AIWeight r = nightCandidate(balls, 1, 2, 2, 1);
  ASSERT_TRUE(r.shotPoint.has_value());
  const eng::Vec2 expected = along(P, u, 466);  // 2 × 33 behind the ball on
  EXPECT_NEAR(r.shotPoint->x, expected.x, 1e-2);
  EXPECT_NEAR(r.shotPoint->y, expected.y, 1e-2);
  EXPECT_NEAR(r.angele, 135, kAngleEps);
}

// ---- Bank shot ----------------------------------------------------------------

TEST_F(AIWeightTest, BankContactMirrorsTheCueBallWhenTheGhostIsSquareToTheCushion) {
  // Ball at (561, 300) for pocket 3 straight below: its ghost (561, 333.12)
  // lies square above it, so off the bottom and the top cushion the contact is
  // the mirror point: equal angles in and out.
  const eng::Vec2 W{300, 300}, B{561, 300}, ghost{561, 333.12f};
  for (Cushion c : {Cushion::Bottom, Cushion::Top}) {
    const auto K = bankContactPoint(W, B, ghost, c);
    ASSERT_TRUE(K.has_value());
    const double line = c == Cushion::Bottom ? 83 : 540;
    EXPECT_FLOAT_EQ(K->y, float(line));
    const double in = (K->x - W.x) / std::abs(W.y - line), out = (ghost.x - K->x) / std::abs(ghost.y - line);
    EXPECT_NEAR(in, out, 1e-5);
  }
  EXPECT_NEAR(bankContactPoint(W, B, ghost, Cushion::Bottom)->x, 300 + 261 * 217 / 467.12, 1e-3);
}

TEST_F(AIWeightTest, BankContactSharesItsHeightOutFromTheBallsCentre) {
  // Aimed at pocket 1 the ghost (591.12, 313.78) sits above the ball's centre,
  // but the height along the left cushion is shared out from the centre
  // (561, 300), level with the cue ball: the contact stays at y 300.
  const eng::Vec2 W{300, 300}, B{561, 300};
  const eng::Vec2 ghost = ghostPoint(B, shotDirection(B, G().geo.aim_hole[1]), 33.12);
  ASSERT_GT(ghost.y, 310);
  const auto left = bankContactPoint(W, B, ghost, Cushion::Left);
  ASSERT_TRUE(left.has_value());
  EXPECT_FLOAT_EQ(left->x, 83);
  EXPECT_FLOAT_EQ(left->y, 300);
  const auto right = bankContactPoint(W, B, ghost, Cushion::Right);
  EXPECT_FLOAT_EQ(right->x, 1042);
  EXPECT_FLOAT_EQ(right->y, 300);
  // Cue ball and ghost both on the cushion line: there is no bank to play.
  EXPECT_FALSE(bankContactPoint({83, 300}, {120, 400}, {83, 380}, Cushion::Left).has_value());
}

TEST_F(AIWeightTest, BankContactsNearPocketsAreThePoorOnes) {
  struct Case {
    eng::Vec2 contact;
    bool poor;
  };
  const Case cases[] = {
      {{300, 83}, false},    {{80, 300}, false},    {{1040, 300}, false},  {{520, 83}, false},
      {{600, 540}, false},   {{560, 83}, true},     {{520.5f, 540}, true}, {{599.5f, 83}, true},
      {{1042, 300}, true},   {{79.9f, 300}, true},  {{300, 540.1f}, true}, {{300, 79.9f}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "contact (" << c.contact.x << ", " << c.contact.y << ")");
    EXPECT_EQ(isPoorBankContact(c.contact), c.poor);
  }
}

TEST_F(AIWeightTest, APoorBankContactAddsFiveHundredToTheCandidate) {
  // Cue ball straight above the ball: the contact on the bottom cushion is at
  // their x. Just inside a middle pocket's mouth the shot costs 500 more than
  // just outside it.
  const auto bottomWeight = [](float x) {
    const std::vector<BallAt> balls{{0, {x, 300}}, {1, {x, 200}}};
    return edgeCandidate(balls, 1, 1, Cushion::Bottom).weight;
  };
  EXPECT_NEAR(bottomWeight(520.01f) - bottomWeight(520), 500, 0.1);
  EXPECT_NEAR(bottomWeight(560) - bottomWeight(400), 500, 10);
  // Every contact on the pool table's right cushion, and on every cushion of
  // the snooker table, is poor.
  const std::vector<BallAt> pool{{0, {700, 200}}, {1, {800, 400}}};
  for (int p = 1; p <= 6; ++p) EXPECT_GE(edgeCandidate(pool, 1, p, Cushion::Right).weight, 500);
  useSnookerTable();
  for (int p = 1; p <= 6; ++p) {
    for (Cushion c : kCushions) EXPECT_GE(edgeCandidate(pool, 1, p, c).weight, 500) << "pocket " << p;
  }
}

// The bank layout: cue ball (300, 300), ball (561, 300) for pocket 3 off the
// bottom cushion: contact K (421.25, 83), ghost (561, 333.12), pocket aim
// point (561, 58).
struct BankBlockCase {
  const char* what;
  eng::Vec2 other;
  double extra;
};

TEST_F(AIWeightTest, BankShotCountsBallsAcrossEachOfItsThreeLegs) {
  const BankBlockCase cases[] = {
      {"a clear table", {900, 500}, 0},
      {"on the way from the cue ball to the cushion", {360, 190}, 100},
      {"on the way from the cushion to the ball", {491, 190}, 100},
      {"on the ball's way to the pocket", {561, 150}, 100},
      {"where the two legs meet, by the cushion", {421, 100}, 200},
  };
  const std::vector<BallAt> alone{{0, {300, 300}}, {1, {561, 300}}};
  const AIWeight clear = edgeCandidate(alone, 1, 3, Cushion::Bottom);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<BallAt> balls{{0, {300, 300}}, {1, {561, 300}}, {12, c.other}};
    EXPECT_NEAR(edgeCandidate(balls, 1, 3, Cushion::Bottom).weight - clear.weight, c.extra, kWeightEps);
  }
}

TEST_F(AIWeightTest, BankShotAimsAtTheContactAndSteersToTheGhost) {
  const std::vector<BallAt> balls{{0, {300, 300}}, {1, {561, 300}}};
  const AIWeight r = edgeCandidate(balls, 1, 3, Cushion::Bottom);
  const eng::Vec2 K{float(300 + 261 * 217 / 467.12), 83};
  EXPECT_EQ(r.hole, 3);
  EXPECT_NEAR(r.angele, shotDirection({300, 300}, K), kAngleEps);
  ASSERT_TRUE(r.goalPoint.has_value());
  EXPECT_NEAR(r.goalPoint->x, 561, 1e-3);
  EXPECT_NEAR(r.goalPoint->y, 333.12, 1e-3);
  // The ghost is square above the ball: the cushion sends the cue ball
  // straight on at it, no cut. d: cue ball to cushion, cushion to ghost,
  // ball to pocket.
  const double d = dist({300, 300}, K) + dist(K, {561, 333.12f}) + 242;
  const double dr = std::abs(90 - shotDirection(K, {561, 333.12f}));
  EXPECT_NEAR(r.weight, cutPenalty(dr) + d / 500 + 3, kWeightEps);
  EXPECT_NEAR(r.lidu, std::clamp(d / 1500 * (1 + dr / 90), 0.3, 1.0), 1e-4);

  // The whole evaluation never moves the cue ball, and keeps a goal point.
  const AIWeight best = edgeWeight(balls, 1);
  ASSERT_TRUE(best.shotPoint.has_value());
  EXPECT_EQ(*best.shotPoint, eng::Vec2(300, 300));
  EXPECT_TRUE(best.goalPoint.has_value());
  EXPECT_LT(best.weight, 500);
}

TEST_F(AIWeightTest, BankShotOfEqualCandidatesKeepsTheLowerPocket) {
  // With the bottom and top lines moved to mirror each other about y 310, the
  // line halfway between pockets 1 and 2 (3 and 4, 5 and 6), a layout level on
  // y 310 gives every candidate a mirror twin of equal weight in the pocket
  // across, and the odd pocket of the best pair must win.
  G().geo.Table8Rect = {83, 80, 1042, 540};
  std::vector<BallAt> balls{{0, {300, 310}}, {1, {700, 310}}};
  ASSERT_EQ(edgeCandidate(balls, 1, 1, Cushion::Bottom).weight,
            edgeCandidate(balls, 1, 2, Cushion::Top).weight);
  EXPECT_EQ(edgeWeight(balls, 1).hole % 2, 1);
  // Nudged down a point, the bank off the bottom cushion into pocket 6
  // shortens and the tie breaks the other way.
  balls[1].position.y = 309;
  EXPECT_EQ(edgeWeight(balls, 1).hole, 6);
}

// ---- Path correction ------------------------------------------------------------

TEST_F(AIWeightTest, InterventionTurnsTheCueBallTowardsItsGoalAtTheSameSpeed) {
  struct Case {
    const char* what;
    eng::Vec2 position, velocity;
    std::optional<eng::Vec2> goal;
    eng::Vec2 expected;
  };
  const Case cases[] = {
      {"goal straight above", {400, 100}, {800, 0}, eng::Vec2{400, 500}, {0, 800}},
      {"goal down and to the left", {400, 300}, {0, 500}, eng::Vec2{100, -100}, {-300, -400}},
      {"no goal", {400, 100}, {800, 0}, std::nullopt, {800, 0}},
      {"already on the goal", {400, 100}, {800, 0}, eng::Vec2{400, 100}, {800, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<eng::Vec2> goal = c.goal;
    const eng::Vec2 v = intervention(c.position, c.velocity, goal);
    EXPECT_NEAR(v.x, c.expected.x, 1e-3);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3);
    EXPECT_FALSE(goal.has_value()) << "the goal point is used up";
  }
}

// ---- Bad input ------------------------------------------------------------------

TEST_F(AIWeightTest, ATableWithoutACueBallGivesNoCandidate) {
  const std::vector<BallAt> balls{{1, {400, 300}}, {9, {600, 300}}};
  for (const AIWeight& r : {calculateWeight(balls, 0, 0), calculateNightWeight(balls, 1, 0, 2),
                            edgeWeight(balls, 0)}) {
    EXPECT_EQ(r.weight, kUnweighed);
    EXPECT_EQ(r.hole, 0);
    EXPECT_FALSE(r.shotPoint.has_value());
  }
}

TEST_F(AIWeightTest, NamingABallThatIsNotAnObjectBallThrowsWithTheReason) {
  const std::vector<BallAt> balls{{0, {300, 300}}, {1, {400, 300}}, {9, {600, 300}}};
  EXPECT_THROW(calculateWeight(balls, 3, 0), std::out_of_range);
  EXPECT_THROW(edgeWeight(balls, 0), std::invalid_argument);
  EXPECT_THROW(calculateNightWeight(balls, 2, 2, 0), std::invalid_argument);
  EXPECT_THROW(calculateNightWeight(balls, 2, 0, 0), std::invalid_argument);
  EXPECT_THROW(directCandidate(balls, 1, 0, 7), std::out_of_range);
  EXPECT_THROW(edgeCandidate(balls, 1, 0, Cushion::Left), std::out_of_range);
  try {
    calculateWeight(balls, 0, 0);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("cue ball"), std::string::npos) << e.what();
  }
}

TEST_F(AIWeightTest, AnUnknownBallInHandKindPlaysFromWhereTheCueBallLies) {
  const std::vector<BallAt> balls{{0, {561, 558}}, {1, {561, 258}}};
  const AIWeight none = calculateWeight(balls, 1, 0);
  for (int kind : {-1, 4, 99}) {
    SCOPED_TRACE(::testing::Message() << "kind " << kind);
    const AIWeight r = calculateWeight(balls, 1, kind);
    EXPECT_EQ(r.weight, none.weight);
    EXPECT_FALSE(r.shotPoint.has_value());
  }
}

}  // namespace
}  // namespace game

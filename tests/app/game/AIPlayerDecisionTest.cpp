// The computer's choice of stroke: the aiming error of the weaker levels,
// when a bank shot replaces a direct one, the nine-ball combination, the
// online second-best ball, the break, and the choose-only entry point.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "AIPlayerTestFixture.h"
#include "app/entity/AIDecision.h"

namespace aitest {
namespace {

using namespace game;

// An open eight-ball table with a few balls and the cue ball at (300, 300).
AIView openTable(int mode, int combo) {
  AIView v;
  v.mode = mode;
  v.cue = eng::Vec2{300, 300};
  // None of these is the 8, which the open table forbids as first contact. Slots and ball numbers
  // differ on purpose, so code that confuses the two shows up.
  v.balls = {at(1, 3, 600, 350), at(2, 12, 800, 200), at(3, 5, 420, 460), at(4, 10, 900, 420)};
  v.comboNum = combo;
  v.WhitePoint = {250, 310};
  return v;
}

// Nothing here calls startTurn, so the tests build their own views and set the global mode and
// geometry themselves where they need them.
class AIDecisionTest : public AIPlayerFixture {
 protected:
  void SetUp() override {
    AIPlayerFixture::SetUp();
    resetGlobals();
  }
};

// The error is isolated by subtraction: the decided angle minus the exact angle of the best direct
// ball on the same view. Whatever remains must be a whole number of degrees from -3 to 3.
TEST_F(AIDecisionTest, WeakerLevelsAimTrueUntilTheirRunIsLongThenMissByUpToThreeDegrees) {
  struct Case {
    const char* name;
    AIVariant variant;
    int mode;
    int combo;
    bool errs;
  };
  // Cases for Easy and Medium come in pairs around a threshold: the last run length that still
  // aims true, then the first that errs. Easy at snooker, for example, is exact with comboNum 5
  // and errs with 6.
  const Case cases[] = {
      {"easy eight-ball, two potted", AIVariant::Easy, mode_sing8, 1, false},
      {"easy eight-ball, third stroke", AIVariant::Easy, mode_sing8, 2, true},
      {"easy snooker, five potted", AIVariant::Easy, mode_singS, 5, false},
      {"easy snooker, six potted", AIVariant::Easy, mode_singS, 6, true},
      {"medium nine-ball, three potted", AIVariant::Medium, mode_sing9, 3, false},
      {"medium nine-ball, four potted", AIVariant::Medium, mode_sing9, 4, true},
      {"medium snooker, ten potted", AIVariant::Medium, mode_singS, 10, false},
      {"medium snooker, eleven potted", AIVariant::Medium, mode_singS, 11, true},
      {"hard, a long run", AIVariant::Hard, mode_sing8, 7, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.cur_mode = c.mode;
    // Mode and geometry are global, so both must be in place before the view is weighed, or the
    // case would be judged on the previous case's table.
    useGeometry(tableKindOfMode(c.mode));
    const AIView v = openTable(c.mode, c.combo);
    const float exact = AIDecision::getBestBall(v, ShotKind::Direct).best->result.angele;
    std::set<int> errors;
    // Seven outcomes over 60 seeds give each about eight turns if they are evenly spread. The
    // seeds are fixed, so the result is the same on every run.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      eng::Random::instance().seed(seed);
      // A fresh state per seed keeps one turn's aim from leaking into the next measurement.
      AIShotState s;
      AIDecision::decide(c.variant, v, s);
      const float e = s.shotAngle - exact;
      EXPECT_NEAR(e, std::round(e), 1e-3);
      EXPECT_LE(std::fabs(e), 3.0f + 1e-3f);
      errors.insert(int(std::lround(e)));
    }
    if (c.errs)
      EXPECT_EQ(errors.size(), 7u) << "every error from -3 to 3 turns up over 60 turns";
    else
      EXPECT_EQ(errors, std::set<int>{0});
  }
}

// Lower weights are better. A bank shot is taken when the direct weight is above 50, the bank
// weight is below the direct one, and the bank weight is below 100.
TEST_F(AIDecisionTest, ABankShotReplacesOnlyAPoorDirectShotAndOnlyWhenBetterAndGoodEnough) {
  struct Case {
    double direct, bank;
    bool takes;
  };
  // The pairs sit on the limits: 50 against 10 stays direct because 50 is not above 50, 60 against
  // 60 because the bank is no better, and 700 against 100 because 100 is not below 100.
  const Case cases[] = {{40, 10, false}, {50, 10, false}, {60, 55, true},
                        {60, 60, false}, {60, 100, false}, {700, 99, true}, {700, 100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "direct " << c.direct << ", bank " << c.bank);
    EXPECT_EQ(AIDecision::takesBank(c.direct, c.bank), c.takes);
  }
}

// Every direct line to the 3 runs through the 8 at (500, 300), which the open
// table forbids; the cushions are clear.
AIView blockedTable(int mode) {
  AIView v;
  v.mode = mode;
  v.cue = eng::Vec2{300, 300};
  v.balls = {at(1, 3, 700, 300), at(2, 8, 500, 300)};
  v.WhitePoint = {250, 310};
  return v;
}

TEST_F(AIDecisionTest, HardPlaysABankShotWhenTheDirectLineIsBlockedAndSteersTheCueBall) {
  struct Case {
    const char* name;
    AIVariant variant;
    int mode;
    bool spinAfter;
  };
  const Case cases[] = {
      {"hard eight-ball: no spin on a bank shot", AIVariant::Hard, mode_sing8, false},
      {"online eight-ball keeps its spin", AIVariant::Online, mode_sing8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.cur_mode = c.mode;
    AIView v = blockedTable(c.mode);
    // The 8 is declared not to be a ball to play, which leaves it as the obstacle in front of the
    // 3.
    v.isMyBall = [](int num) { return num != 8; };
    const auto direct = AIDecision::getBestBall(v, ShotKind::Direct);
    const auto bank = AIDecision::getBestBall(v, ShotKind::Bank);
    // These two checks guard the fixture: if a change to the weighing made the direct shot good or
    // the bank poor, the test would stop here instead of blaming the decision.
    ASSERT_GT(direct.best->result.weight, 50);
    ASSERT_LT(bank.best->result.weight, 100) << "the fixture offers a good bank shot";
    eng::Random::instance().seed(3);
    AIShotState s;
    s.shotAngleTemp.reset();
    AIDecision::decide(c.variant, v, s);
    EXPECT_EQ(s.kind, AIShotKind::Bank);
    EXPECT_FLOAT_EQ(s.shotAngle, bank.best->result.angele);
    ASSERT_TRUE(s.goalPoint);
    EXPECT_EQ(*s.goalPoint, *bank.best->result.goalPoint);
    EXPECT_EQ(s.setGasser, c.spinAfter);
  }
}

TEST_F(AIDecisionTest, AStraightShotLeavesNoBankGoalFromAnEarlierTurn) {
  G().match.cur_mode = mode_sing8;
  AIShotState s;
  // The state outlives a turn, so a goal left by an earlier bank shot has to be cleared; otherwise
  // a direct stroke would carry it along to the strike.
  s.goalPoint = eng::Vec2{1, 1};
  AIDecision::decide(AIVariant::Hard, openTable(mode_sing8, 0), s);
  EXPECT_EQ(s.kind, AIShotKind::Direct);
  EXPECT_FALSE(s.goalPoint);
}

TEST_F(AIDecisionTest, HardNineBallTakesAGoodCombinationOnTheNineFirst) {
  G().match.cur_mode = mode_sing9;
  // The 2 (ball on) sits on the line from the cue ball through the 9 into
  // pocket 5 (1040, 80).
  AIView v;
  v.mode = mode_sing9;
  v.cue = eng::Vec2{500, 420};
  v.balls = {at(2, 2, 700, 280), at(5, 9, 860, 190), at(3, 6, 300, 500)};
  v.isMyBall = [](int num) { return num == 2; };
  // The same table as v.balls, in the form the combination's weighing takes: ball number and
  // position, with the cue ball included as number 0.
  const std::vector<BallAt> list{{0, *v.cue}, {2, {700, 280}}, {9, {860, 190}}, {6, {300, 500}}};
  const AIWeight night = calculateNightWeight(list, 2, 1, 0);
  // The decision is only expected to prefer the combination while its weight is good, so the
  // fixture has to prove that first.
  ASSERT_LT(night.weight, 50);
  for (AIVariant variant : {AIVariant::NeightHard, AIVariant::NeightOnline}) {
    SCOPED_TRACE(aiVariantName(variant));
    eng::Random::instance().seed(5);
    AIShotState s;
    AIDecision::decide(variant, v, s);
    EXPECT_EQ(s.kind, AIShotKind::Combination);
    EXPECT_FLOAT_EQ(s.shotAngle, night.angele);
    EXPECT_FLOAT_EQ(s.lidu, night.lidu);
  }
  // The ball on is the nine itself: no combination.
  v.balls = {at(5, 9, 860, 190)};
  v.isMyBall = [](int num) { return num == 9; };
  AIShotState s;
  AIDecision::decide(AIVariant::NeightHard, v, s);
  EXPECT_EQ(s.kind, AIShotKind::Direct);
}

TEST_F(AIDecisionTest, TheOnlineOpponentPlaysItsSecondBestBallAboutOneTurnInTen) {
  G().match.cur_mode = mode_sing8;
  const AIView v = openTable(mode_sing8, 0);
  const auto best = AIDecision::getBestBall(v, ShotKind::Direct);
  ASSERT_TRUE(best.second);
  // At 50 or less takesBank refuses whatever bank is offered, so every angle seen below belongs to
  // the best or the second-best direct ball.
  ASSERT_LE(best.best->result.weight, 50) << "no bank shot comes into it";
  int second = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    eng::Random::instance().seed(seed);
    AIShotState s;
    AIDecision::decide(AIVariant::Online, v, s);
    // Exact comparison works because the angle is taken over unchanged; the weaker levels' aiming
    // error would break it.
    if (s.shotAngle == best.second->result.angele) {
      ++second;
      EXPECT_FALSE(s.shotAngleTemp) << "a turn on the second-best ball keeps no feint aim";
    } else {
      EXPECT_FLOAT_EQ(s.shotAngle, best.best->result.angele);
      ASSERT_TRUE(s.shotAngleTemp);
      EXPECT_FLOAT_EQ(*s.shotAngleTemp, best.second->result.angele);
    }
  }
  // One turn in ten means about 40 of 400, with a standard deviation of 6, so the accepted 21 to
  // 64 leaves more than three deviations on either side.
  EXPECT_GT(second, 20);
  EXPECT_LT(second, 65);
}

TEST_F(AIDecisionTest, WithTwoBallsLeftTheOnlineOpponentFallsBackToItsBestBall) {
  G().match.cur_mode = mode_sing8;
  AIView v = openTable(mode_sing8, 0);
  v.balls.resize(2);
  const auto best = AIDecision::getBestBall(v, ShotKind::Direct);
  EXPECT_FALSE(best.second);
  // About four of the 40 turns should ask for the second-best ball, which does not exist here. If
  // such a turn left the aim alone, the stale 123 would show.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    eng::Random::instance().seed(seed);
    AIShotState s;
    s.shotAngle = 123;  // a stale aim from an earlier turn
    AIDecision::decide(AIVariant::Online, v, s);
    EXPECT_FLOAT_EQ(s.shotAngle, best.best->result.angele);
  }
}

TEST_F(AIDecisionTest, ADecisionWithNothingToWeighKeepsThePreviousStroke) {
  AIView v = openTable(mode_sing8, 0);
  v.balls.clear();
  AIShotState s;
  s.shotAngle = 42;
  s.lidu = 0.7f;
  s.wballPos = eng::Vec2{200, 200};
  // The state is deliberately shared by all four variants, so a change made by one of them would
  // also be caught in the next.
  for (AIVariant variant : {AIVariant::Easy, AIVariant::Hard, AIVariant::NeightHard, AIVariant::Online}) {
    AIDecision::decide(variant, v, s);
    EXPECT_FLOAT_EQ(s.shotAngle, 42);
    EXPECT_FLOAT_EQ(s.lidu, 0.7f);
    EXPECT_EQ(s.wballPos, (eng::Vec2{200, 200}));
  }
}

TEST_F(AIDecisionTest, TheBreakIsStrongerAtEasyAndPlacedNearTheSpotAimedAtTheRack) {
  struct Case {
    const char* name;
    int mode;
    int level;
    int minLidu;
  };
  const Case cases[] = {
      {"easy eight-ball", mode_sing8, easy, 80},
      {"medium nine-ball", mode_sing9, medium, 60},
      {"hard eight-ball", mode_sing8, hard, 40},
      {"hard snooker", mode_singS, hard, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useGeometry(tableKindOfMode(c.mode));
    AIView v;
    v.mode = c.mode;
    v.isServerBall = true;
    // The strength range follows this level and not the variant: every case below decides as Hard,
    // yet the easy level never breaks below 80 percent.
    v.singleLevel = c.level;
    v.WhitePoint = G().geo.WhitePoint;
    v.cue = eng::Vec2{260, 330};
    // The apex in slot 1 (pool), the fourth row's first red in slot 7 (snooker).
    v.balls = {at(1, 1, 800, 310), at(7, 1, 880, 280), at(2, 2, 830, 330)};
    int low = 100, high = 0;
    // The lowest and highest strength are compared exactly, so both ends must turn up. The widest
    // range, 40 to 100, has 61 values, each drawn about 16 times if evenly spread.
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
      eng::Random::instance().seed(seed);
      AIShotState s;
      AIDecision::decide(AIVariant::Hard, v, s);
      EXPECT_EQ(s.kind, AIShotKind::Break);
      const int pct = int(std::lround(s.lidu * 100));
      low = std::min(low, pct);
      high = std::max(high, pct);
      ASSERT_TRUE(s.wballPos);
      // Snooker shifts the cue ball from where it lies, pool from the table's WhitePoint. The aim
      // is then measured from the new place, not from the old one.
      const eng::Vec2 from = c.mode == mode_singS ? *v.cue : v.WhitePoint;
      const eng::Vec2 d = *s.wballPos - from;
      if (c.mode == mode_singS) {
        EXPECT_TRUE(d.x >= -30 && d.x <= 0 && d.y >= -15 && d.y <= 0) << d.x << "," << d.y;
        EXPECT_FLOAT_EQ(s.shotAngle, float(shotDirection(*s.wballPos, {880, 280})));
      } else {
        EXPECT_TRUE(d.x >= -50 && d.x <= 0 && d.y >= -60 && d.y <= 60) << d.x << "," << d.y;
        EXPECT_FLOAT_EQ(s.shotAngle, float(shotDirection(*s.wballPos, {800, 310})));
      }
    }
    EXPECT_EQ(low, c.minLidu);
    EXPECT_EQ(high, 100);
  }
}

TEST_F(AIDecisionTest, ABreakWithNoTargetBallAimsStraightAlongTheTable) {
  for (int mode : {mode_sing8, mode_singS}) {
    AIView v;
    v.mode = mode;
    v.isServerBall = true;
    v.cue = eng::Vec2{260, 330};
    v.balls = {at(12, 3, 800, 310)};  // neither slot 7 nor slots 1..10
    AIShotState s;
    // A stale aim that must be replaced by 0, unlike a decision with no balls at all, which keeps
    // the previous stroke.
    s.shotAngle = 77;
    AIDecision::decide(AIVariant::Easy, v, s);
    EXPECT_FLOAT_EQ(s.shotAngle, 0);
  }
}

TEST_F(AIDecisionTest, ChooseOnlyGivesTheStrokeInTheUnitsOfThePersonsControls) {
  struct Case {
    const char* name;
    int isMoveWhite;
    bool hasPlacement;
  };
  const Case cases[] = {{"no ball in hand", 0, false}, {"ball in hand anywhere", 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.cur_mode = mode_sing8;
    AIView v = openTable(mode_sing8, 0);
    v.isMoveWhite = c.isMoveWhite;
    AIShotState state;
    eng::Random::instance().seed(11);
    const AIStroke s = AIPlayer::chooseStroke(hard, v, state);
    EXPECT_EQ(s.ballInHand.has_value(), c.hasPlacement);
    // Hard's strength is a share of a plain cue's stroke (its pace for the
    // shot, AIDecision::hardPace): the force handed to its cue 3 has that
    // cue's factor taken out.
    EXPECT_EQ(s.cue, hard);
    // With a strength of 0.8 and a cue factor of 125, for instance, the force would be 0.8 * 100 *
    // 100 / 125 = 64 percent.
    EXPECT_FLOAT_EQ(s.forcePercent, state.lidu * 100 * 100 / float(CueReticle[hard]));
    EXPECT_GE(state.lidu, AIDecision::kPaceLeast - 1e-6);
    EXPECT_LE(state.lidu, 1 + 1e-6);
    EXPECT_FLOAT_EQ(s.angle, state.shotAngle);
    EXPECT_FLOAT_EQ(s.elevation, 0);
    if (!s.spin) {
      EXPECT_EQ(s.spinPoint, (eng::Vec2{0, 0}));
    }
  }
}

TEST_F(AIDecisionTest, ChooseOnlyDrawsSpinAtTheChanceOfEachLevel) {
  struct Case {
    int level;
    double chance;
  };
  const Case cases[] = {{easy, 4.0 / 50}, {medium, 4.0 / 30}, {hard, 3.0 / 10}};
  G().match.cur_mode = mode_sing8;
  const AIView v = openTable(mode_sing8, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Seeded once per level, outside the loop: reseeding for each stroke would repeat the same
    // draw 3000 times.
    eng::Random::instance().seed(21);
    int spins = 0;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
      AIShotState state;
      const AIStroke s = AIPlayer::chooseStroke(c.level, v, state);
      if (s.spin) {
        ++spins;
        EXPECT_TRUE(std::fabs(s.spinPoint.x) <= 150 && std::fabs(s.spinPoint.y) <= 150);
      }
    }
    // At the highest chance, 0.3, the standard deviation over 3000 strokes is about 0.008, so 0.03
    // is a wide margin.
    EXPECT_NEAR(double(spins) / n, c.chance, 0.03);
  }
  // A bank shot leaves spin out of that stroke and gives it back for the next.
  AIView b = blockedTable(mode_sing8);
  b.isMyBall = [](int num) { return num != 8; };
  // One state serves all 50 strokes, as in a real match. At Hard's usual 3 in 10 about 15 of them
  // would carry spin, so seeing none shows that the bank shot suppresses it.
  AIShotState state;
  for (int i = 0; i < 50; ++i) {
    const AIStroke s = AIPlayer::chooseStroke(hard, b, state);
    ASSERT_EQ(s.kind, AIShotKind::Bank);
    EXPECT_FALSE(s.spin);
  }
}

}  // namespace
}  // namespace aitest

// The aim prediction: where the ghost ball stands, how the two short lines
// share the speed, and that the trial steps leave every ball where it rests.
#include <gtest/gtest.h>

#include <cmath>

#include "TableTestHarness.h"

using namespace game;
using game::testing::TableScene;
using game::testing::TableSetup;

namespace {

class Predict : public ::testing::Test {
 protected:
  explicit Predict(int mode = mode_sing8) : t({.mode = mode}) { t.clearObjectBalls(); }
  Ball* ball(int num, eng::Vec2 at) {
    Ball* b = t.table->createBall(num, at);
    Table::balls[num] = b;
    return b;
  }
  TableScene t;
};

class PredictSnooker : public Predict {
 protected:
  PredictSnooker() : Predict(mode_singS) {}
};

}  // namespace

TEST_F(Predict, AStraightShotPutsTheGhostThirtySixShortAndGivesTheBallAllTheSpeed) {
  Ball* target = ball(5, {500, 300});
  t.white()->setPos({300, 300});
  t.aim(0);
  ASSERT_TRUE(t.white()->simulatPos);
  EXPECT_NEAR(t.white()->simulatPos->x, 464, 1e-3f);
  EXPECT_NEAR(t.white()->simulatPos->y, 300, 1e-3f);
  EXPECT_EQ(t.white()->fistGoal, 5);
  EXPECT_NEAR(t.cue()->ballLineFactor(), 1, 1e-5f);
  EXPECT_TRUE(t.cue()->ballLineVisible());
  EXPECT_NEAR(t.cue()->whiteLineFactor(), 0, 1e-5f);
  EXPECT_NEAR(t.cue()->whitePercet, 0, 1e-5f);
  EXPECT_NEAR(t.cue()->ballPercent, 1, 1e-5f);
  EXPECT_NEAR(*target->newVecAngle, 0, 1e-5f);
  EXPECT_NEAR(Cue::shownLength(t.cue()->ballLineFactor(), 1), 56, 1e-3f);
  EXPECT_TRUE(t.cue()->isSimulBallWhite());
  EXPECT_EQ(G().match.OnSimulating, 0);
  // The aim line runs from the cue ball to 17 short of the ghost.
  EXPECT_NEAR(t.cue()->aimLineLength(), 164 - 17, 1e-3f);
}

TEST_F(Predict, ASixtyDegreeCutSharesTheSpeedByTheCosineAndTheSine) {
  const float offset = 36 * std::sin(Angle2radian(60));
  Ball* target = ball(5, {500, 300 - offset});
  t.white()->setPos({300, 300});
  t.aim(0);
  EXPECT_NEAR(t.cue()->ballPercent, 0.5f, 1e-4f);
  EXPECT_NEAR(t.cue()->ballLineFactor(), 0.25f, 1e-4f);
  EXPECT_NEAR(t.cue()->whitePercet, 0.8660f, 1e-4f);
  EXPECT_NEAR(t.cue()->whiteLineFactor(), 0.8660f, 1e-4f);
  // The object ball leaves along the line of centres, 60° clockwise; the cue
  // ball at right angles to it, away from where it came.
  EXPECT_NEAR(t.cue()->ballLineAngle(), 60, 1e-2f);
  EXPECT_NEAR(Radian2angle(*target->newVecAngle), 60, 1e-2f);
  EXPECT_NEAR(t.cue()->whiteLineAngle(), -30, 1e-2f);
  EXPECT_NEAR(Radian2angle(*t.white()->newVecAngle), -30, 1e-2f);
  EXPECT_NEAR(t.white()->simulatPos->x, 482, 1e-2f);
}

TEST_F(Predict, TheGhostBallIsRedWhenTheFirstBallIsNotThePersonsToHit) {
  ball(5, {500, 300});
  t.white()->setPos({300, 300});
  t.host.player.mine = [](int n) { return n != 5; };
  t.aim(0);
  EXPECT_FALSE(t.cue()->isSimulBallWhite());
}

TEST_F(PredictSnooker, TheGhostStandsThirtySixFromABallOnTheSnookerTableToo) {
  ball(5, {500, 300});
  t.white()->setPos({300, 300});
  t.aim(0);
  ASSERT_TRUE(t.white()->simulatPos);
  EXPECT_NEAR(t.white()->simulatPos->distance({500, 300}), 36, 1e-3f);
  EXPECT_NEAR(G().geo.Ball_2R, 33.12f, 1e-4f);
}

TEST_F(Predict, AStraightStretchOfCushionMirrorsTheCueBall) {
  t.white()->setPos({300, 300});
  t.aim(160);
  ASSERT_TRUE(t.white()->simulatPos);
  EXPECT_NEAR(t.white()->simulatPos->x, 78, 0.05f);
  EXPECT_NEAR(t.white()->simulatPos->y, 219.2f, 0.05f);
  EXPECT_EQ(t.white()->fistGoal, rail_left);
  EXPECT_NEAR(t.cue()->whiteLineAngle(), 20, 1e-2f);
  EXPECT_NEAR(t.cue()->whiteLineFactor(), 1, 1e-5f);
  EXPECT_NEAR(Radian2angle(*t.white()->newVecAngle), 20, 1e-2f);
  EXPECT_FALSE(t.cue()->ballLineVisible());
}

TEST_F(Predict, ABallAgainstTheCushionItAimsAtHasItsOwnCentreAsTheGhost) {
  t.white()->setPos({400, 539});
  t.aim(-90);
  ASSERT_TRUE(t.white()->simulatPos);
  EXPECT_EQ(*t.white()->simulatPos, (eng::Vec2{400, 539}));
  EXPECT_EQ(t.white()->fistGoal, rail_upper);
}

TEST_F(Predict, AimingIntoACornerMouthRunsATrialThatEndsInThePocket) {
  Ball* far = ball(9, {800, 400});
  const eng::Vec2 c{200, 190};
  t.white()->setPos(c);
  const float a = GetDegressFromXY(52 - c.x, 50 - c.y);
  t.aim(a);
  ASSERT_TRUE(t.white()->simulatPos);
  EXPECT_EQ(Ball::isInto(t.white()->simulatPos->x, t.white()->simulatPos->y), 1);
  EXPECT_EQ(t.white()->fistGoal, rail_lower);  // the lower closure of the mouth
  EXPECT_NEAR(t.cue()->whiteLineFactor(), 0, 1e-6f);
  EXPECT_FALSE(t.cue()->ballLineVisible());
  // Every ball back at rest where it was, the cue ball meeting balls again.
  EXPECT_EQ(G().match.OnSimulating, 0);
  EXPECT_EQ(t.white()->getPosition(), c);
  EXPECT_EQ(t.white()->getVelocity(), (eng::Vec2{0, 0}));
  EXPECT_EQ(t.white()->getMask(), ball_mask::inPlay);
  EXPECT_EQ(far->getPosition(), (eng::Vec2{800, 400}));
  EXPECT_EQ(far->getVelocity(), (eng::Vec2{0, 0}));
}

TEST_F(Predict, NearACushionsEndTheTrialDrawsTheBounceTheWorldGives) {
  // Up the left cushion towards its upper end, at a slant: past the straight
  // stretch the trial finds the bounce in the world.
  t.white()->setPos({200, 450});
  t.aim(210);
  ASSERT_TRUE(t.white()->simulatPos);
  EXPECT_EQ(t.white()->fistGoal, rail_left);
  EXPECT_GT(t.white()->simulatPos->y, 498);
  // A cushion takes none of the speed; the line leaves as the world bounced
  // the ball off the face's rounded end at (65, 518), met first.
  EXPECT_NEAR(t.cue()->whiteLineFactor(), 1, 1e-4f);
  const eng::Vec2 d = GetXYcomponent(1, 210);
  eng::Vec2 n = *t.white()->simulatPos - eng::Vec2{65, 518};
  n = n / n.length();
  const eng::Vec2 out = d - n * (2 * d.dot(n));
  EXPECT_NEAR(t.cue()->whiteLineAngle(), GetDegressFromXY(out.x, out.y), 1);
  EXPECT_FALSE(t.cue()->ballLineVisible());
  EXPECT_EQ(t.white()->getPosition(), (eng::Vec2{200, 450}));
  EXPECT_EQ(t.white()->getMask(), ball_mask::inPlay);
}

TEST_F(Predict, APredictionAskedWhileOneRunsIsIgnored) {
  ball(5, {500, 300});
  t.white()->setPos({300, 300});
  G().match.OnSimulating = 1;
  t.cue()->setShow(true);
  t.table->pathPredict();
  EXPECT_FALSE(t.white()->fistGoal);
  EXPECT_EQ(G().match.OnSimulating, 1);
  G().match.OnSimulating = 0;
}

TEST_F(Predict, DuringTheComputersTurnTheCueIsHalfSeeThroughAndDrawsNoLines) {
  ball(5, {500, 300});
  t.white()->setPos({300, 300});
  t.aim(0);
  G().match.cur_player = player_AI;
  t.cue()->setShow(true);
  EXPECT_EQ(t.cue()->getOpacity(), 140);
  EXPECT_FALSE(t.cue()->getLine()->isVisible());
  EXPECT_FALSE(t.cue()->getSimulatBall()->isVisible());
  EXPECT_FALSE(t.cue()->ballLineVisible());
  G().match.cur_player = player_people;
  t.cue()->setShow(true);
  EXPECT_EQ(t.cue()->getOpacity(), 255);
  EXPECT_TRUE(t.cue()->getLine()->isVisible());
  EXPECT_TRUE(t.cue()->ballLineVisible());
}

TEST(CueLines, AShortLineIsDrawnLongByItsFactorAndTheCuesReticle) {
  struct Case {
    float factor;
    int cue;
    float length;
  };
  const Case cases[] = {
      {1, 1, 56}, {1, 2, 72.8f}, {1, 3, 89.6f}, {0.5f, 1, 36}, {0.02f, 1, 13.6f}, {0, 1, 0}, {0.025f, 1, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.factor) + " cue " + std::to_string(c.cue));
    EXPECT_NEAR(Cue::shownLength(c.factor, c.cue), c.length, 1e-3f);
  }
}

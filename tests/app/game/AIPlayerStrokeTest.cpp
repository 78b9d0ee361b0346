// The computer's turn as it plays out in time: the steps, the ball-in-hand
// placement, the staged stroke with its one strike, the online opponent's
// feints and pauses, AIStop, and the same turn again from the same seed.
#include <gtest/gtest.h>

#include <cmath>

#include "AIPlayerTestFixture.h"

namespace aitest {
namespace {

using namespace game;

// Angles equal up to whole turns.
bool sameDirection(float a, float b, float tolerance = 0.05f) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d) <= tolerance;
}

class AIStrokeTest : public AIPlayerFixture {
 protected:
  void SetUp() override {
    AIPlayerFixture::SetUp();
    onFrame = [this] {
      for (const auto& e : effects())
        if (e == Sound_Pole) poleFrames.push_back(frame);
      if (cue) rotations.push_back(cue->getRotation());
    };
  }

  // A turn on a table of four balls, the cue ball at (300, 300).
  void begin(int mode, int level, bool online, uint64_t seed, int isMoveWhite = 0) {
    if (ai) {
      ai->stopAllActions();
      ai->removeFromParent();
      cue->stopAllActions();
      cue->removeFromParent();
    }
    table = FakeTable{};
    host = FakeHost{};
    poleFrames.clear();
    rotations.clear();
    table.balls = {at(1, 3, 600, 350), at(2, 12, 800, 200), at(3, 5, 420, 460), at(4, 10, 900, 420)};
    if (mode == mode_singS)
      table.balls = {at(1, 1, 800, 350), at(2, 1, 850, 250), at(3, 4, 700, 460), at(4, 7, 900, 420)};
    startTurn(mode, level, online, seed, isMoveWhite);
  }

  const FakeTable::Strike& onlyStrike() {
    EXPECT_EQ(table.strikes.size(), 1u);
    return table.strikes.at(0);
  }

  std::vector<int> poleFrames;
  std::vector<float> rotations;
};

TEST_F(AIStrokeTest, ASingleMatchStrokeStartsAfterOneSecondAndStrikesOnceAfterTheAimAndSwing) {
  struct Case {
    const char* name;
    int level;
  };
  const Case cases[] = {{"easy", easy}, {"medium", medium}, {"hard", hard}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int withSpin = 0, without = 0;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
      SCOPED_TRACE(seed);
      begin(mode_sing8, c.level, false, seed);
      EXPECT_EQ(table.cueLook, c.level) << "the cue of the difficulty";
      EXPECT_EQ(table.cueShown, true);
      seconds(0.55f);
      EXPECT_EQ(host.offLineCalls, 1) << "the decision comes at the first step";
      EXPECT_TRUE(table.strikes.empty());
      seconds(5);
      const auto& s = onlyStrike();
      const bool spin = host.spins == 1;
      (spin ? withSpin : without)++;
      // 1.0 s to the stroke's start, then 0.8 s turning, 0.2 s back-swing,
      // 0.1 s forward; 0.2 s more when spin is added.
      EXPECT_NEAR(since(s.frame), spin ? 2.3f : 2.1f, 2.5f / 60);
      ASSERT_EQ(poleFrames.size(), 1u);
      EXPECT_NEAR(float(s.frame - poleFrames[0]) / 60, 0.1f, 1.5f / 60);
      // The impulse: MaxForce × lidu along the aim, with the computer's cue,
      // whose factor is taken out (the strength is meant as a share of a
      // plain cue's stroke); Hard strikes through the person's prediction.
      const float lidu = ai->chosen.lidu;
      const float share = lidu * 100 / float(CueReticle[c.level]);
      EXPECT_NEAR(std::hypot(s.fx, s.fy), MaxForce * share, MaxForce * 1e-5);
      EXPECT_NEAR(GetDegressFromXY(s.fx, s.fy), ai->chosen.shotAngle, 0.01);
      EXPECT_EQ(s.cue, c.level);
      if (c.level == hard) {
        ASSERT_EQ(table.predicted.size(), 1u) << "one prediction, at the strike";
        EXPECT_NEAR(table.predicted[0], ai->chosen.shotAngle, 1e-4);
      } else {
        EXPECT_TRUE(table.predicted.empty()) << "Easy and Medium play as the balls meet";
      }
      // The cue turned onto the aim and the step timer is done.
      EXPECT_TRUE(sameDirection(cue->getRotation(), ai->chosen.shotAngle));
      EXPECT_EQ(ai->getActionByTag(AIPlayer::kStepTag), nullptr);
      EXPECT_EQ(ai->strikes, 1);
    }
    if (c.level == hard) {
      EXPECT_GT(withSpin, 0);
      EXPECT_GT(without, 0);
    }
  }
}

TEST_F(AIStrokeTest, TheCueDrawsBackByTheStrengthAndFollowsThroughPastTheBall) {
  begin(mode_sing8, hard, false, 2);
  std::vector<eng::Vec2> positions;
  onFrame = [&] { positions.push_back(cue->getPosition()); };
  seconds(5);
  onlyStrike();
  const eng::Vec2 w{300, 300};
  const float a = ai->chosen.shotAngle;
  float back = 0, forward = 0;
  for (const auto& p : positions) {
    const eng::Vec2 d = p - w;
    const float along = d.x * std::cos(Angle2radian(a)) - d.y * std::sin(Angle2radian(a));
    back = std::min(back, along);
    forward = std::max(forward, along);
  }
  EXPECT_NEAR(back, -AIPlayer::kPullBack * ai->chosen.lidu, 0.05);
  EXPECT_NEAR(forward, AIPlayer::kFollowThrough, 0.05);
}

TEST_F(AIStrokeTest, WithBallInHandTheCueBallIsPlacedFirstAndTheStrokeWaitsForItsGlide) {
  struct Case {
    const char* name;
    int mode;
    int kind;
    std::optional<eng::Vec2> expected;  // when the kind fixes the spot
  };
  const Case cases[] = {
      {"no ball in hand", mode_sing8, 0, std::nullopt},
      {"behind the head string, object ball far off", mode_sing8, 1, eng::Vec2{200, 300}},
      {"anywhere", mode_sing8, 2, std::nullopt},
      {"in the D", mode_singS, 3, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    begin(c.mode, hard, false, 4, c.kind);
    seconds(6);
    const auto& s = onlyStrike();
    if (c.kind == 0) {
      EXPECT_TRUE(table.resets.empty());
      EXPECT_NEAR(since(s.frame), 2.1f, 0.25f);
      continue;
    }
    ASSERT_EQ(table.resets.size(), 1u);
    const auto& r = table.resets[0];
    EXPECT_EQ(r.point, *ai->chosen.wballPos);
    if (c.expected) {
      EXPECT_EQ(r.point, *c.expected);
    }
    if (c.kind == 2) {
      EXPECT_TRUE(pointInalVidTable(r.point));
    }
    if (c.kind == 3) {
      eng::Vec2 inD = r.point;
      EXPECT_EQ(pointInalVidSnokerFaqiu(inD), r.point) << "the spot lies in the D already";
    }
    EXPECT_NEAR(since(r.frame), 1.0f, 1.5f / 60);
    // The stroke starts at the first step after the 1 s glide.
    EXPECT_GE(s.frame - r.frame, 60 + 66 - 1);
    EXPECT_LE(s.frame - r.frame, 60 + 30 + 78 + 2);
    EXPECT_EQ(ai->isMoveWhite, 0) << "the ball in hand ends with the strike";
  }
}

TEST_F(AIStrokeTest, TheOnlineOpponentFeintsAndHesitatesYetSettlesOnItsAimAndStrikesOnce) {
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    begin(mode_sing8, medium, true, seed);
    seconds(40);
    const auto& s = onlyStrike();
    const float aim = ai->chosen.shotAngle;
    // Shortest: a quick look away (0.43 s), the settling (2.6 s), a 1 s wait,
    // the final turn, the quickest swing and the strike. Longest: every wait
    // at its longest, the feint, spin and a 3 s swing.
    EXPECT_GE(since(s.frame), 1.0f + 5.1f);
    EXPECT_LE(since(s.frame), 1.0f + 26.0f);
    EXPECT_TRUE(sameDirection(GetDegressFromXY(s.fx, s.fy), aim, 0.01f));
    ASSERT_EQ(poleFrames.size(), 1u);
    EXPECT_NEAR(float(s.frame - poleFrames[0]) / 60, 0.1f, 1.5f / 60);
    // The swing takes 1..15 fifths of a second.
    const float swing = ai->liduTime;
    EXPECT_GE(swing, 0.2f - 1e-4f);
    EXPECT_LE(swing, 3.0f + 1e-4f);
    EXPECT_NEAR(swing * 5, std::round(swing * 5), 1e-3);
    // The settling swings 8 degrees either side of the aim.
    bool plus8 = false, minus8 = false;
    for (float r : rotations) {
      plus8 = plus8 || sameDirection(r, aim + 8, 0.3f);
      minus8 = minus8 || sameDirection(r, aim - 8, 0.3f);
    }
    EXPECT_TRUE(plus8 && minus8);
    EXPECT_TRUE(sameDirection(cue->getRotation(), aim));
  }
}

TEST_F(AIStrokeTest, WhileTheOpponentSeemsOfflineItsStepsWaitAndThenCarryOn) {
  begin(mode_sing8, hard, true, 9);
  seconds(40);
  const int plain = onlyStrike().frame - turnStart;

  begin(mode_sing8, hard, true, 9);
  host.dropFor = 180;  // the first step's aiOffLine takes the connection down for 3 s
  seconds(2);
  EXPECT_FALSE(G().match.isNetWork);
  EXPECT_EQ(ai->action_step, 1) << "decided, then held";
  seconds(40);
  const int delayed = onlyStrike().frame - turnStart;
  // The second step, due 0.5 s after the first, comes at the first tick once
  // the connection is back 3 s after the first step.
  EXPECT_GE(delayed - plain, 180 - 30);
  EXPECT_LE(delayed - plain, 180);
}

TEST_F(AIStrokeTest, ThePauseHoldsTheStepsToo) {
  begin(mode_sing8, easy, false, 3);
  G().match.isPause = true;
  seconds(3);
  EXPECT_EQ(ai->action_step, 0);
  EXPECT_TRUE(table.strikes.empty());
  G().match.isPause = false;
  seconds(4);
  onlyStrike();
}

TEST_F(AIStrokeTest, AIStopCancelsEveryPendingStepAndTheNextTurnPlaysNormally) {
  struct Case {
    const char* name;
    int kind;
    float stopAt;  // seconds after the turn started
  };
  const Case cases[] = {
      {"before the decision", 0, 0.2f},
      {"after the decision", 0, 0.7f},
      {"while the cue turns", 0, 1.4f},
      {"during the back-swing", 0, 2.02f},
      {"while the placed cue ball glides", 2, 1.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    begin(mode_sing8, medium, false, 6, c.kind);
    const StatisticsList before = *ai->onlineData;
    seconds(c.stopAt);
    ASSERT_TRUE(table.strikes.empty());
    const std::size_t resets = table.resets.size();
    ai->AIStop();
    poleFrames.clear();
    EXPECT_EQ(ai->action_step, 0);
    EXPECT_EQ(ai->getActionByTag(AIPlayer::kStepTag), nullptr);
    EXPECT_EQ(cue->getActionByTag(AIPlayer::kStrokeTag), nullptr);
    seconds(10);
    EXPECT_TRUE(table.strikes.empty());
    EXPECT_TRUE(poleFrames.empty());
    EXPECT_EQ(table.resets.size(), resets);
    // One more made-up online match on its record, the rate with it.
    EXPECT_EQ((*ai->onlineData)[stat_played], before[stat_played] + 1);
    EXPECT_DOUBLE_EQ(ai->onlineData->winRate, winRateOf(before[stat_won], before[stat_played] + 1));
    EXPECT_EQ(ai->score, 0);

    G().match.isWorldRun = false;
    ai->turnSelfDoing(false);
    seconds(6);
    onlyStrike();
  }
}

TEST_F(AIStrokeTest, ABankShotPutsItsGoalOnTheCueBallAtTheStrikeAndAPlainStrokeClearsIt) {
  // Every direct line to the 3 runs through the 8, which the open table
  // forbids, also from behind the head string.
  begin(mode_sing8, hard, false, 8, 1);
  table.balls = {at(1, 3, 700, 300), at(2, 8, 500, 300)};
  G().match.isWorldRun = false;
  ai->turnSelfDoing(false);
  seconds(8);
  const auto& bank = onlyStrike();
  ASSERT_EQ(ai->chosen.kind, AIShotKind::Bank);
  EXPECT_EQ(table.resets.size(), 1u) << "the cue ball in hand was put down first";
  ASSERT_TRUE(bank.goal) << "set after the placement, which clears the cue ball's pending fields";
  EXPECT_EQ(*bank.goal, *ai->chosen.goalPoint);

  table.strikes.clear();
  table.balls = {at(1, 3, 600, 350), at(2, 12, 800, 200), at(3, 5, 420, 460)};
  table.cueBall = eng::Vec2{300, 300};
  seconds(3);
  ai->isMoveWhite = 0;
  ai->turnSelfDoing(false);
  seconds(8);
  EXPECT_EQ(ai->chosen.kind, AIShotKind::Direct);
  EXPECT_FALSE(onlyStrike().goal);
}

TEST_F(AIStrokeTest, TheSameSeedPlaysTheSameTurnAgain) {
  struct Run {
    FakeTable::Strike strike;
    std::vector<int> pole;
    std::vector<float> rotations;
    eng::Vec2 spin;
  };
  auto run = [this](uint64_t seed) {
    begin(mode_sing8, hard, true, seed, 2);
    seconds(40);
    Run r{onlyStrike(), poleFrames, rotations, G().match.gasserPoint};
    r.strike.frame -= turnStart;
    for (int& f : r.pole) f -= turnStart;
    return r;
  };
  const Run a = run(17), b = run(17), other = run(18);
  EXPECT_EQ(a.strike.fx, b.strike.fx);
  EXPECT_EQ(a.strike.fy, b.strike.fy);
  EXPECT_EQ(a.strike.frame, b.strike.frame);
  EXPECT_EQ(a.pole, b.pole);
  EXPECT_EQ(a.rotations, b.rotations);
  EXPECT_EQ(a.spin, b.spin);
  EXPECT_NE(a.rotations, other.rotations);
}

TEST_F(AIStrokeTest, TheChooseOnlyStrokeIsTheOneTheComputerPlaysFromTheSameSeed) {
  for (int level : {easy, medium, hard}) {
    for (uint64_t seed = 30; seed < 36; ++seed) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      begin(mode_sing8, level, false, seed, 2);
      ai->comboNum = 4;  // long enough for every level's aiming error
      seconds(8);
      const FakeTable::Strike s = onlyStrike();
      ASSERT_EQ(table.resets.size(), 1u);
      const eng::Vec2 placed = table.resets[0].point;
      const bool spun = host.spins == 1;
      const eng::Vec2 spin = G().match.gasserPoint;

      begin(mode_sing8, level, false, seed, 2);
      AIView view = AIPlayer::viewFor(*ai, table);
      view.comboNum = 4;
      AIShotState state;
      eng::Random::instance().seed(seed);
      const AIStroke choice = AIPlayer::chooseStroke(level, view, state);
      ASSERT_TRUE(choice.ballInHand);
      EXPECT_EQ(*choice.ballInHand, placed);
      EXPECT_NEAR(GetDegressFromXY(s.fx, s.fy), choice.angle, 0.01);
      EXPECT_EQ(choice.spin, spun);
      if (spun) {
        EXPECT_EQ(choice.spinPoint, spin);
      }
      EXPECT_NEAR(std::hypot(s.fx, s.fy), MaxForce * choice.forcePercent / 100, MaxForce * 1e-5);
    }
  }
}

}  // namespace
}  // namespace aitest

// A stroke from the strike to the rest: the impulse, the table's update, the
// cue ball's return, the contact gate and the scripted first contact, and
// the collision loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TableTestHarness.h"

using namespace game;
using game::testing::TableScene;
using game::testing::TableSetup;

namespace {

// Follows strokes on a real table scene, from the impulse given to the cue ball through the
// contacts to the moment everything rests. Aiming leaves a script on the balls: the target's
// number, the ghost point where the cue ball will meet it, and the angles at which both leave. The
// strike sends the cue ball off, and the first contact uses the script up or drops it. Tests
// therefore place the balls, aim, and only then strike. Table, PhysicsLayer and the game's globals
// hold shared state, so loops that reuse a scene reset it between cases.
float mass() { return 3.14159265f * 18 * 18; }

class Shot : public ::testing::Test {
 protected:
  // Only the cue ball is left, so a test meets just the balls it places itself.
  explicit Shot(TableSetup setup = {}) : t(setup) { t.clearObjectBalls(); }
  // Registers the ball under its own number as well as creating it, since the tests walk
  // Table::balls. A second ball with the same number would replace the first entry.
  Ball* ball(int num, eng::Vec2 at) {
    Ball* b = t.table->createBall(num, at);
    Table::balls[num] = b;
    return b;
  }
  // Strikes at once, without the cue's movement that cueShot plays first. The stroke uses up
  // ForcePercent, so it has to be set for each one.
  void strike(float percent) {
    Table::ForcePercent = percent;
    t.table->shotball();
  }
  // Frames until the ball starts moving; -1 when it does not.
  int framesUntilMoving(Ball* b, int limit = 240) {
    // Stops at the end of the first frame in which the ball moves, so the speeds read next are
    // those just after the contact. Counting from 1 lets callers treat a result above 0 as
    // success.
    for (int i = 1; i <= limit; ++i) {
      t.frame();
      if (b->getVelocity().length() > 0) return i;
    }
    return -1;
  }
  TableScene t;
};

int count(const std::vector<std::string>& v, const std::string& s) { return int(std::count(v.begin(), v.end(), s)); }

}  // namespace

// [SECTION] the stroke ------------------------------------------------------------------

TEST_F(Shot, TheImpulseIsMaxForceTimesThePercentageTimesTheCuesReticle) {
  struct Case {
    float percent;
    int cue;
    float speed;  // points per second, as struck
  };
  // Full force with cue 1 gives 2947.3. The other cues multiply it, cue 2 by 1.3 and cue 3 by 1.6:
  // 70% with cue 3 is 0.7 × 2947.3 × 1.6 = 3300.9.
  const Case cases[] = {{50, 1, 1473.6f}, {100, 1, 2947.3f}, {70, 3, 3300.9f}, {77, 2, 2950.2f}, {10, 2, 383.1f}};
  // The constant is a squared speed, hence the root.
  const float limit = std::sqrt(Ball::kMaxSpeed2);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.percent) + "% cue " + std::to_string(c.cue));
    t.white()->setPos({300, 300});
    // The impulse adds to whatever speed the ball has, so the last case's must be gone.
    t.white()->setVelocity({0, 0});
    t.cue()->setAngle(0);
    G().player.curCue = c.cue;
    strike(c.percent);
    EXPECT_NEAR(t.white()->getVelocity().x, c.speed, 0.5f);
    EXPECT_FLOAT_EQ(Table::ForcePercent, 0);
    EXPECT_TRUE(Table::ball_doing);
    EXPECT_FALSE(t.cue()->isVisible());
    // The first update limits it before the factor.
    t.frame();
    // A stroke below the limit only takes the factor: 1473.6 × 0.986 is about 1453.0.
    EXPECT_NEAR(t.white()->getVelocity().x, std::min(c.speed, limit) * 0.986f, 0.5f);
    // The stroke is not played to its end here, so the flag is cleared by hand for the next case.
    Table::ball_doing = false;
  }
}

TEST_F(Shot, NoStrokeWithoutAPendingPercentage) {
  // Zero means that no stroke is waiting, so shotball must leave both the flag and the ball alone.
  strike(0);
  EXPECT_FALSE(Table::ball_doing);
  EXPECT_EQ(t.white()->getVelocity(), (eng::Vec2{0, 0}));
}

TEST(ShotTutorial, TutorialStrokesHaveTheirOwnStrengthAndEndTheTutorial) {
  struct Case {
    int level;
    float impulse;
  };
  for (const Case c : {Case{1, 2400000}, Case{4, 2310000}, Case{5, 4320000}}) {
    SCOPED_TRACE(c.level);
    // A new scene for each level, because the stroke ends the tutorial and removes the hint.
    TableScene t({.mode = mode_level});
    G().match.curLevel = c.level;
    G().match.isTutorial = true;
    G().player.curCue = 3;
    t.cue()->setAngle(0);
    auto hint = eng::Node::create();
    hint->setName("handShowLidu");
    t.table->addChild(hint);
    // 10% with cue 3 would give only about 472 by the usual formula. Level 1 expects 2400000 / (π
    // × 18²), about 2358, so the two cannot be mistaken for each other.
    Table::ForcePercent = 10;
    t.table->shotball();
    EXPECT_NEAR(t.white()->getVelocity().x, c.impulse / mass(), 0.5f);
    EXPECT_FALSE(G().match.isTutorial);
    EXPECT_EQ(t.table->getChildByName("handShowLidu"), nullptr);
  }
}

TEST_F(Shot, ThePersonsStrokeDrawsTheCueBackThenStrikesAfterTheCueMoves) {
  t.white()->setPos({300, 300});
  t.cue()->setPos(300, 300);
  t.cue()->setShow(true);
  t.cue()->setAngle(0);
  t.table->cuePumping(50);
  // Drawn back 20 along the aim, from 300 to 280.
  EXPECT_EQ(t.cue()->getPosition(), (eng::Vec2{280, 300}));
  AudioUtil::takeEffectLog();
  t.table->cueShot(30);
  EXPECT_EQ(t.host.btnShown, (std::vector<bool>{false}));
  EXPECT_EQ(count(AudioUtil::takeEffectLog(), Sound_Pole), 1);
  // The sound and the hidden buttons come at once, but the strike waits until the cue has moved
  // forward, within the 8 frames below.
  EXPECT_FALSE(Table::ball_doing);
  t.frames(8);
  EXPECT_TRUE(Table::ball_doing);
  EXPECT_NEAR(t.cue()->getPositionX(), 320, 1e-3f);
  EXPECT_GT(t.white()->getVelocity().x, 0);
}

TEST_F(Shot, TheUpdateWritesWhetherTheWorldRunsEveryFrameAndEndsTheStrokeOnce) {
  t.white()->setPos({300, 300});
  t.cue()->setAngle(0);
  t.frame();
  EXPECT_FALSE(G().match.isWorldRun);
  strike(3);
  int frames = 0;
  bool alwaysRunning = true;
  while (t.strokesEnded == 0 && frames < 600) {
    t.frame();
    ++frames;
    // This includes the frame in which the stroke ends: the world still counts as running there,
    // and only the frame after it reports rest.
    alwaysRunning = alwaysRunning && G().match.isWorldRun;
  }
  EXPECT_EQ(t.strokesEnded, 1);
  EXPECT_TRUE(alwaysRunning);
  EXPECT_FALSE(Table::ball_doing);
  EXPECT_EQ(t.white()->getVelocity(), (eng::Vec2{0, 0}));
  EXPECT_EQ(t.white()->curPos, t.white()->getPosition());
  EXPECT_EQ(t.cue()->getPosition(), t.white()->getPosition());
  t.frame();
  EXPECT_FALSE(G().match.isWorldRun);
  // Further frames at rest must not report the end of the same stroke again.
  EXPECT_EQ(t.strokesEnded, 1);
}

// [SECTION] the cue ball's return ---------------------------------------------------------

TEST_F(Shot, APocketedCueBallGlidesBackAboveABallOnItsSpot) {
  // Occupies the cue ball's spot at {306, 317}, so the return has to look further up.
  ball(3, WhitePoint_mode8);
  t.white()->setPos(G().geo.hole[1]);
  t.white()->isIntoHole = true;
  t.white()->setVisible(false);
  t.white()->setMask(ball_mask::dropped);
  t.table->whiteballReset();
  // Seven steps give 35, still less than two radii of 18; the eighth gives 40, hence y = 317 + 40
  // = 357.
  const eng::Vec2 target{306, 357};  // the first step of 5 at least 36 from the ball
  int running = 0;
  // The ball is still on its way in all of these frames. Its gliding mask marks it as not yet in
  // play, and the world must count as running so that nobody strikes early.
  for (int i = 0; i < 59; ++i) {
    t.frame();
    if (G().match.isWorldRun) ++running;
    EXPECT_EQ(t.white()->getMask(), ball_mask::gliding);
  }
  EXPECT_EQ(running, 59);
  // Two frames instead of one leave room for rounding at the end of the glide.
  t.frames(2);
  EXPECT_EQ(t.white()->getPosition(), target);
  EXPECT_EQ(t.white()->curPos, target);
  EXPECT_EQ(t.white()->getMask(), ball_mask::inPlay);
  EXPECT_FALSE(t.white()->isIntoHole);
  EXPECT_TRUE(t.white()->isVisible());
  EXPECT_TRUE(t.cue()->isVisible());
  EXPECT_EQ(t.cue()->getPosition(), target);
  t.frame();
  EXPECT_FALSE(G().match.isWorldRun);
}

TEST_F(Shot, ACueBallReturnBlockedUpToTheCushionFindsTheNearestFreePoint) {
  // Seven touching balls from y = 317 to 533. The next free place straight above would be 569,
  // past the limit of 539, so the search upwards finds nothing and another point must be taken.
  for (int k = 0; k < 7; ++k) ball(k + 1, {306, 317 + 36.0f * k});
  t.white()->setPos(G().geo.hole[1]);
  t.table->whiteballReset();
  t.frames(65);
  const eng::Vec2 p = t.white()->getPosition();
  EXPECT_GE(p.y, 62 + 19);
  EXPECT_LE(p.y, 558 - 19);
  // Two radii from every ball, less a little for float rounding: the cue ball may touch a ball but
  // not overlap it.
  for (auto& [slot, b] : Table::balls) EXPECT_GE(b->getPosition().distance(p), 36 - 1e-3f);
  // Any free point would satisfy the checks above; this one asks for a point near the spot.
  EXPECT_LT(p.distance(WhitePoint_mode8), 60);
}

TEST_F(Shot, TheNextStrokeAfterTheReturnDoesNotSweepFromThePocket) {
  // A ghost lying between the pocket and the spot must not catch the cue
  // ball on the first frame of the next stroke.
  t.white()->setPos(G().geo.hole[1]);
  t.table->whiteballReset();
  t.frames(62);
  // The start of the next sweep must have moved to the spot together with the ball.
  EXPECT_EQ(t.white()->lastPoint, WhitePoint_mode8);
}

// [SECTION] the gate ---------------------------------------------------------------------

TEST_F(Shot, TheGateLetsTheCueBallMeetOnlyItsTargetWhileTheGhostIsPending) {
  Ball* target = ball(5, {600, 300});
  Ball* other = ball(6, {600, 400});
  eng::Node* cushion = t.table->getChildByName("a1");
  Ball* w = t.white();
  // Builds by hand what aiming would leave. The ghost is 36 short of the target at 600, and the
  // shares give the cue ball a quarter of the speed and the target three quarters. Each check may
  // use the script up, so it is built again before each one.
  auto pending = [&] {
    w->fistGoal = 5;
    w->simulatPos = eng::Vec2{564, 300};
    w->newVecAngle = 0.5f;
    target->newVecAngle = 0.1f;
    target->setVelocity({0, 0});
    w->setVelocity({1000, 0});
    t.cue()->setVecPercent(0.25f, 0.75f);
  };

  pending();
  // A ball that is not the target is refused, and the script stays for the real contact.
  EXPECT_FALSE(PhysicsLayer::doCheckWhiteFistCollision(w, other));
  EXPECT_TRUE(w->simulatPos && w->fistGoal);

  pending();
  EXPECT_TRUE(PhysicsLayer::doCheckWhiteFistCollision(w, target));
  // The meeting uses up the ghost and the goal, but the cue ball's angle has to survive until the
  // post-solve turns it.
  EXPECT_FALSE(w->simulatPos || w->fistGoal);
  EXPECT_TRUE(w->newVecAngle);  // turned by the post-solve

  // A cushion first: the target is still sent off along its line.
  pending();
  EXPECT_TRUE(PhysicsLayer::doCheckWhiteFistCollision(w, cushion));
  EXPECT_FALSE(w->simulatPos || w->fistGoal || w->newVecAngle);
  // 1000 × 0.75, the target's share of the cue ball's speed. It also counts as the first ball met,
  // although the cushion came first.
  EXPECT_NEAR(target->getVelocity().length(), 750, 0.5f);
  EXPECT_EQ(t.host.player.firstBall, 5);

  // An elevated cue: the scripted contact is dropped instead.
  t.host.player.firstBall = -1;
  pending();
  // Raised after the script is built, so that the gate itself has to drop it.
  G().match.gasserAngle = 5;
  EXPECT_TRUE(PhysicsLayer::doCheckWhiteFistCollision(w, cushion));
  EXPECT_FALSE(target->newVecAngle);
  EXPECT_EQ(target->getVelocity(), (eng::Vec2{0, 0}));
  EXPECT_EQ(t.host.player.firstBall, -1);
  G().match.gasserAngle = 0;

  // Nothing pending: any contact stands.
  w->fistGoal.reset();
  // An angle left without a goal must not turn the cue ball later, so the contact clears it.
  w->newVecAngle = 1;
  EXPECT_TRUE(PhysicsLayer::doCheckWhiteFistCollision(w, other));
  EXPECT_FALSE(w->newVecAngle);
}

// [SECTION] the scripted first contact --------------------------------------------------------

TEST_F(Shot, AStraightScriptedContactStopsTheCueBallAndSendsTheBallOn) {
  Ball* target = ball(5, {600, 300});
  t.white()->setPos({300, 300});
  t.aim(0);
  strike(50);
  ASSERT_GT(framesUntilMoving(target), 0);
  // Put onto the ghost, or met there in the world's sub-step: either way the
  // cue ball stops where the ghost ball stood.
  EXPECT_LT(t.white()->getPosition().distance({564, 300}), 10);
  // Head on, the whole speed goes to the target and the cue ball keeps none.
  EXPECT_NEAR(t.white()->getVelocity().length(), 0, 1);
  EXPECT_NEAR(target->getVelocity().y, 0, 1e-3f);
  EXPECT_GT(target->getVelocity().x, 1000);
  EXPECT_EQ(t.host.player.firstBall, 5);
  const eng::Vec2 stopped = t.white()->getPosition();
  // A few more frames show that the world adds no second push to the balls, which are still close
  // together.
  t.frames(5);
  EXPECT_NEAR(target->getPositionY(), 300, 1e-3f);
  EXPECT_LT(t.white()->getPosition().distance(stopped), 0.5f);
}

TEST_F(Shot, ACutFollowsTheDrawnLinesAndSharesTheSpeed) {
  // The sine of the cut is 18 / 36 = 0.5, the sideways offset over the distance between centres at
  // contact. The cue ball leaves at right angles to the target: 30 - 90 = -60.
  Ball* target = ball(5, {600, 282});  // 18 off the aim: a 30° cut
  t.white()->setPos({300, 300});
  t.aim(0);
  ASSERT_NEAR(t.cue()->ballLineAngle(), 30, 1e-2f);
  const float whiteAngle = t.cue()->whiteLineAngle();
  EXPECT_NEAR(whiteAngle, -60, 1e-2f);
  strike(60);
  ASSERT_GT(framesUntilMoving(target), 0);
  const eng::Vec2 vb = target->getVelocity(), vw = t.white()->getVelocity();
  EXPECT_NEAR(GetDegressFromXY(vb.x, vb.y), 30, 0.05f);
  EXPECT_NEAR(GetDegressFromXY(vw.x, vw.y), -60, 0.05f);
  // The shares of the prediction, or the world's at the touching point a
  // sub-step away: cos and sin of the cut, give or take the sub-step.
  EXPECT_NEAR(vb.length() / vw.length(), std::cos(Angle2radian(30)) / std::sin(Angle2radian(30)), 0.15f);
  // They part without the world adding anything.
  t.frames(3);
  EXPECT_NEAR(GetDegressFromXY(target->getVelocity().x, target->getVelocity().y), 30, 0.05f);
  EXPECT_NEAR(GetDegressFromXY(t.white()->getVelocity().x, t.white()->getVelocity().y), -60, 0.05f);
}

TEST_F(Shot, TheCueBallPassesThroughABallInItsWayToTheGhost) {
  Ball* target = ball(5, {600, 282});
  t.white()->setPos({300, 300});
  // Aimed before the blocker is placed, because the prediction only knows the balls on the table
  // at that time.
  t.aim(0);
  // A ball in the way that the prediction did not see.
  Ball* blocker = ball(9, {450, 300});
  strike(60);
  ASSERT_GT(framesUntilMoving(target), 0);
  // It lies right on the cue ball's line, so standing still shows that the contact was refused and
  // not just missed.
  EXPECT_EQ(blocker->getVelocity(), (eng::Vec2{0, 0}));
  EXPECT_EQ(blocker->getPosition(), (eng::Vec2{450, 300}));
  EXPECT_EQ(t.host.player.firstBall, 5);
  const eng::Vec2 vb = target->getVelocity();
  EXPECT_NEAR(GetDegressFromXY(vb.x, vb.y), 30, 0.05f);
  EXPECT_EQ(PhysicsLayer::curCollisionNum, 0);
}

TEST_F(Shot, AnElevatedCueCancelsTheScriptAndSpendsTheSpinOnTheFirstContact) {
  Ball* target = ball(5, {600, 300});
  t.white()->setPos({300, 300});
  t.aim(0);
  // Makes sure that there is a script to cancel; without one the checks after the strike would
  // prove nothing.
  ASSERT_TRUE(target->newVecAngle);
  G().match.gasserAngle = 10;
  G().match.gasserPoint = {0, 100};
  strike(50);
  // The strike drops the script before any ball is met, so the world resolves this contact.
  EXPECT_FALSE(t.white()->fistGoal || t.white()->simulatPos || t.white()->newVecAngle);
  EXPECT_FALSE(target->newVecAngle);
  ASSERT_GT(framesUntilMoving(target), 0);
  t.frame();
  EXPECT_EQ(t.host.player.firstBall, 5);
  EXPECT_EQ(G().match.gasserPoint, (eng::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(G().match.gasserAngle, 0);
  // Top spin: the cue ball follows the ball instead of stopping dead.
  EXPECT_GT(t.white()->getVelocity().x, 30);
}

TEST_F(Shot, AStrokeThatStopsShortLeavesNoGhostForTheNext) {
  Ball* target = ball(5, {900, 300});
  t.white()->setPos({300, 300});
  t.aim(0);
  // Far too weak to cover the 564 points to the ghost, so the stroke ends with its script unused.
  strike(1);
  ASSERT_GT(t.runStroke(), 0);
  // Whatever stayed here would steer the next stroke towards a ball it was never aimed at.
  EXPECT_FALSE(t.white()->simulatPos);
  EXPECT_FALSE(t.white()->fistGoal);
  EXPECT_FALSE(target->newVecAngle);
  EXPECT_EQ(target->getVelocity(), (eng::Vec2{0, 0}));
}

TEST_F(Shot, AStrokeWithoutAPredictionIsResolvedByTheWorld) {
  // The computer's strokes: nothing scripted, the balls simply collide.
  Ball* target = ball(5, {600, 300});
  t.white()->setPos({300, 300});
  // Goes round ForcePercent and the aiming, so no ball carries a script.
  t.table->shot(float(MaxForce) * 0.4f, 0, 1);
  ASSERT_GT(framesUntilMoving(target), 0);
  t.frames(3);
  EXPECT_GT(target->getVelocity().x, 800);
  // Nearly all the speed passes on in a straight hit, but the world's solver may leave a little,
  // so the bound is looser than for a scripted contact.
  EXPECT_LT(std::fabs(t.white()->getVelocity().x), 50);
  EXPECT_EQ(t.host.player.firstBall, 5);
}

// [SECTION] the collision sound ----------------------------------------------------------------

TEST(ShotSound, TheClickIsAsLoudAsTheBallsCloseAndTheFrameKeepsItsLoudest) {
  TableScene t;
  struct Case {
    const char* what;
    eng::Vec2 a, b;
    // With a normal only the speed along it counts: 1200 × 0.5 / 1200 = 0.5 for the half-ball hit.
    // Without one the whole relative speed does: 300 across 300 is 424.3, giving 0.3536. The
    // result may pass 1.
    std::optional<eng::Vec2> normal;
    float loudness;  // closing speed / 1200
  };
  const Case cases[] = {
      {"head on, no normal given", {100, 0}, {-100, 0}, std::nullopt, 200.0f / 1200},
      {"head on along the normal", {600, 0}, {-600, 0}, eng::Vec2{1, 0}, 1},
      {"a fast ball on a resting one", {900, 900}, {0, 0}, std::nullopt, 1.0607f},
      {"the other way round", {-900, -900}, {0, 0}, std::nullopt, 1.0607f},
      {"crossing paths", {300, 0}, {0, 300}, std::nullopt, 0.3536f},
      {"a half-ball hit: the normal part only", {1200, 0}, {0, 0}, eng::Vec2{0.5f, 0.8660254f}, 0.5f},
      {"a graze along the normal's side", {2000, 0}, {0, 0}, eng::Vec2{0, 1}, 0},
      {"running together", {500, 0}, {500, 0}, std::nullopt, 0},
      {"a touch below the silent speed", {10, 0}, {0, 0}, std::nullopt, 0},
  };
  auto a = Ball::create(1), b = Ball::create(2);
  for (const auto& c : cases) {
    // The loudest contact is kept, so a louder case would hide the ones after it.
    PhysicsLayer::collision_ball = 0;
    a->setVelocity(c.a);
    b->setVelocity(c.b);
    PhysicsLayer::playCollisionEffect(a.get(), b.get(), c.normal);
    EXPECT_NEAR(PhysicsLayer::collision_ball, c.loudness, 1e-3f) << c.what;
  }
  EXPECT_FLOAT_EQ(PhysicsLayer::collision_cushion, 0) << "balls never thud";
  // The loudest of the frame stays; cushions, and the prediction's trials, make none.
  PhysicsLayer::collision_ball = 0.5f;
  a->setVelocity({90, 0});
  b->setVelocity({0, 0});
  // 90 / 1200 is 0.075, quieter than the 0.5 already kept.
  PhysicsLayer::playCollisionEffect(a.get(), b.get());
  EXPECT_FLOAT_EQ(PhysicsLayer::collision_ball, 0.5f);
  // A cushion makes no click; the prediction's trials make no sound at all.
  a->setVelocity({1800, 0});
  PhysicsLayer::playCollisionEffect(a.get(), t.table->getChildByName("a1"), eng::Vec2{1, 0});
  // The cushion contact just above may have set the thud, so it is cleared before the silent
  // trials are checked.
  PhysicsLayer::collision_cushion = 0;
  // Not zero while the prediction runs its trials. It is set back below, or the sounds after it
  // would stay silent too.
  G().match.OnSimulating = 2;
  PhysicsLayer::playCollisionEffect(a.get(), b.get());
  PhysicsLayer::playCollisionEffect(a.get(), t.table->getChildByName("a1"), eng::Vec2{1, 0});
  G().match.OnSimulating = 0;
  EXPECT_FLOAT_EQ(PhysicsLayer::collision_ball, 0.5f);
  EXPECT_FLOAT_EQ(PhysicsLayer::collision_cushion, 0);

  AudioUtil::takeEffectLog();
  EXPECT_TRUE(PhysicsLayer::playFrameCollisionSound());
  // Playing clears the kept loudness, so a second call in the same frame has nothing left to play.
  EXPECT_FALSE(PhysicsLayer::playFrameCollisionSound());
  EXPECT_EQ(count(AudioUtil::takeEffectLog(), Sound_collosion), 1);
  EXPECT_FLOAT_EQ(PhysicsLayer::collision_ball, 0);
}

TEST(ShotSound, ABallThudsOnACushionOrJawAsHardAsItMeetsItButNotOnThePocketsBack) {
  TableScene t;
  auto a = Ball::create(1);
  struct Case {
    const char* what;
    const char* body;
    // The cushion is passed first, so the normal points from it to the ball and a speed against
    // the normal is a hit. {-900, 900} on {1, 0} gives 900 / 1500 = 0.6; the part along the face
    // makes no sound.
    eng::Vec2 v, normal;
    float loudness;  // speed along the normal / 1500
  };
  const Case cases[] = {
      {"straight into a face", "a1", {-1500, 0}, {1, 0}, 1},
      {"at an angle: the part into the face", "a1", {-900, 900}, {1, 0}, 0.6f},
      {"into a jaw", "edge_1", {0, -750}, {0, 1}, 0.5f},
      {"running along the face", "a1", {0, 1500}, {1, 0}, 0},
      {"the mouth closure behind a pocket", "edgeb", {-1500, 0}, {1, 0}, 0},
  };
  for (const auto& c : cases) {
    PhysicsLayer::collision_cushion = 0;
    a->setVelocity(c.v);
    // Found by name, which also sets the pocket's closure apart: the same straight hit at 1500 is
    // 1 on "a1" and 0 on "edgeb".
    eng::Node* body = t.table->getChildByName(c.body);
    ASSERT_NE(body, nullptr) << c.body;
    // The ball comes second here and first in the test above; the thud must not depend on the
    // order of the pair.
    PhysicsLayer::playCollisionEffect(body, a.get(), c.normal);
    EXPECT_NEAR(PhysicsLayer::collision_cushion, c.loudness, 1e-3f) << c.what;
    EXPECT_FLOAT_EQ(PhysicsLayer::collision_ball, 0) << c.what;
  }
  // The frame plays the thud once, at its hardest contact, beside a click.
  PhysicsLayer::collision_cushion = 0.3f;
  PhysicsLayer::collision_ball = 0.7f;
  AudioUtil::takeEffectLog();
  EXPECT_TRUE(PhysicsLayer::playFrameCollisionSound());
  // Click and thud are kept apart, so one frame may play both, each once and the click first.
  EXPECT_EQ(AudioUtil::takeEffectLog(), (std::vector<std::string>{Sound_collosion, Sound_cushion}));
  EXPECT_FALSE(PhysicsLayer::playFrameCollisionSound());
}

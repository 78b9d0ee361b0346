// The ball's own motion rules over the physics world: the speed limit, the
// factor per frame, the stop rule, the curve of an elevated cue, the spin at
// the first contact, the snap onto the ghost position and the model's roll.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TableTestHarness.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/BallSprite.h"

using namespace game;
using game::testing::TableScene;

namespace {

// A bare ball, not in any world: its body still carries a velocity.
class BareBall : public ::testing::Test {
 protected:
  // The tests write to the shared match state and some change the table geometry, so the globals
  // are reset before and after each one. The log sink is swapped for one that drops every message.
  void SetUp() override {
    eng::setLogSink([](const std::string&) {});
    resetGlobals();
  }
  void TearDown() override {
    resetGlobals();
    eng::setLogSink(nullptr);
  }
  // Without a world nothing steps the body, so the tests play that part: setPosition stands for
  // the distance covered in a frame and updateState then applies the ball's own rules once.
  BallPtr make(int num, eng::Vec2 at = {500, 300}) {
    auto b = Ball::create(num);
    b->setPos(at);
    return b;
  }
};

// The velocity is set before a single updateState; state is what that call returns and after is
// the velocity it leaves.
struct MotionCase {
  const char* name;
  eng::Vec2 velocity;
  BallState state;
  eng::Vec2 after;
};

}  // namespace

TEST_F(BareBall, OneUpdateAppliesTheSpeedLimitTheStopRuleAndTheFactor) {
  // kMaxSpeed2 is a squared speed, so its root is the speed a ball is held to.
  const float limit = std::sqrt(Ball::kMaxSpeed2);
  // The stop rule looks at each axis, not at the length: (-4.99, 4.99) has a length of about 7.06
  // and still stops. It also judges the velocity before the factor: (5, 0) leaves as 4.93, under
  // the threshold, yet the ball counts as moving in this frame.
  const MotionCase cases[] = {
      {"slow on both axes stops", {4, -4}, BallState::STOP, {0, 0}},
      {"just under the threshold on both axes stops", {-4.99f, 4.99f}, BallState::STOP, {0, 0}},
      {"one axis at the threshold keeps moving", {5, 0}, BallState::MOVED, {5 * 0.986f, 0}},
      {"slightly faster slows by the factor", {6, 0}, BallState::MOVED, {5.916f, 0}},
      {"a fast ball is limited before the factor", {3000, 0}, BallState::MOVED, {limit * 0.986f, 0}},
      {"the limit keeps the direction", {-2400, 2400},
       BallState::MOVED, {-limit * 0.986f / std::sqrt(2.0f), limit * 0.986f / std::sqrt(2.0f)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = make(3);
    b->setVelocity(c.velocity);
    EXPECT_EQ(b->updateState(), c.state);
    EXPECT_NEAR(b->getVelocity().x, c.after.x, 0.01f);
    EXPECT_NEAR(b->getVelocity().y, c.after.y, 0.01f);
  }
}

// The ball is made at (400, 300) and then moved with setPosition, so curPos can equal (410, 305)
// only if the stopping update copies the position the ball has at that moment.
TEST_F(BareBall, ABallThatStopsRemembersWhereItRests) {
  auto b = make(5, {400, 300});
  b->setPosition(410, 305);
  b->setVelocity({1, 1});
  EXPECT_EQ(b->updateState(), BallState::STOP);
  EXPECT_EQ(b->curPos, (eng::Vec2{410, 305}));
}

TEST_F(BareBall, TheModelTurnsByFourPointEightDegreesPerPointOnlyWhereItMayRoll) {
  struct Case {
    const char* name;
    int mode;
    int num;
    bool turns;
  };
  const Case cases[] = {
      {"eight-ball object ball", mode_sing8, 3, true},
      {"snooker cue ball", mode_singS, 0, true},
      {"snooker red keeps its orientation", mode_singS, 1, false},
      {"challenge level ball", mode_level, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G().match.cur_mode = c.mode;
    auto b = make(c.num, {400, 300});
    // A copy is kept because the turn is checked as a difference, so the orientation the ball
    // starts with does not matter.
    const ModelRotation before = b->modelRotation();
    b->setPosition(410, 295);
    b->setVelocity({100, 0});
    b->updateState();
    const ModelRotation after = b->modelRotation();
    // The ball moved by (10, -5). Travel along x turns the model about y, 10 × 4.8 = 48, and
    // travel along y turns it about x, -5 × 4.8 = -24.
    EXPECT_NEAR(after.y - before.y, c.turns ? 48.0f : 0.0f, 1e-3f);
    EXPECT_NEAR(after.x - before.x, c.turns ? -24.0f : 0.0f, 1e-3f);
  }
}

TEST_F(BareBall, TheCueBallSnapsOntoTheGhostWhenItsPathCrossesIt) {
  struct Case {
    const char* name;
    eng::Vec2 ghost;
    bool target;
    bool snaps;
    bool collision;
  };
  // The ball moves from (300, 300) to (340, 310) in the frame.
  const Case cases[] = {
      {"ghost inside the swept box, target pending", {320, 305}, true, true, true},
      {"ghost on the box's corner counts", {340, 310}, true, true, true},
      {"no target pending: snap without a scripted contact", {320, 305}, false, true, false},
      {"ghost beyond the box", {345, 305}, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = make(0, {300, 300});
    b->simulatPos = c.ghost;
    // A set fistGoal is the pending target. Without it the cue ball still snaps onto the ghost,
    // but isCollision stays false.
    if (c.target) b->fistGoal = 4;
    b->setPosition(340, 310);
    b->setVelocity({1000, 0});
    b->updateState();
    EXPECT_EQ(b->getPosition() == c.ghost, c.snaps);
    // A snap uses the ghost up. In the corner case the ball already stands on the ghost, so the
    // position alone proves nothing there and only the cleared simulatPos shows that the snap took
    // place.
    EXPECT_EQ(b->simulatPos.has_value(), !c.snaps);
    EXPECT_EQ(b->isCollision, c.collision);
  }
}

// The ghost lies on the path and a target is pending, the setup in which ball 0 would snap; only
// the ball number stands in the way.
TEST_F(BareBall, AnObjectBallNeverSnapsOntoAGhost) {
  auto b = make(7, {300, 300});
  b->simulatPos = eng::Vec2{320, 300};
  b->fistGoal = 4;
  b->setPosition(340, 300);
  b->setVelocity({1000, 0});
  b->updateState();
  EXPECT_EQ(b->getPosition(), (eng::Vec2{340, 300}));
  EXPECT_FALSE(b->isCollision);
}

TEST_F(BareBall, TheCurveBrakesAndPushesSidewaysWhileTheElevationLasts) {
  auto& m = G().match;
  auto b = make(0, {300, 300});
  // forceTemp holds the stroke's impulse. The curve is computed from it and from the cue's
  // elevation and spin point, not from the current velocity.
  b->forceTemp = {1000000, 0};
  b->setVelocity({1000, 0});
  m.gasserAngle = 30;
  m.gasserPoint = {100, 0};
  const float mass = b->getBody()->getMass();
  b->updateState();
  // ix = 30 × 1e6 × 0.0015 × (−200) / 500, iy = −30 × 1e6 × 0.0045 × 100 / 500.
  const float ix = 30 * 1e6f * 0.0015f * -200 / 500, iy = -30 * 1e6f * 0.0045f * 100 / 500;
  // With these numbers ix is -18000 and iy is -27000. The mass is about 1018, so x ends near 986 -
  // 17.7 = 968.3 and y near -26.5. The push is added after the slowing factor, so it is not itself
  // scaled by 0.986.
  EXPECT_NEAR(b->getVelocity().x, 1000 * 0.986f + ix / mass, 0.05f);
  EXPECT_NEAR(b->getVelocity().y, iy / mass, 0.05f);
  EXPECT_FLOAT_EQ(m.gasserAngle, 29);
  EXPECT_FLOAT_EQ(b->forceTemp.x, 900000);

  // It runs on at most 30 frames in all.
  int frames = 1;
  // The count starts at 1 for the update above, and 29 more bring the angle from 29 to 0. The
  // velocity is set anew on each pass so that braking cannot stop the ball first, and the bound of
  // 100 ends the loop if the angle never reaches zero.
  for (; frames < 100 && m.gasserAngle > 0; ++frames) {
    b->setVelocity({1000, 0});
    b->updateState();
  }
  EXPECT_EQ(frames, 30);
  EXPECT_FLOAT_EQ(m.gasserAngle, 0);
}

// Only the factor acts, 100 × 0.986 = 98.6, and the angle stays at 10: an object ball that moves
// during the stroke must not use up the elevation meant for the cue ball.
TEST_F(BareBall, AnObjectBallIgnoresTheCueElevation) {
  G().match.gasserAngle = 10;
  auto b = make(2);
  b->forceTemp = {1000000, 0};
  b->setVelocity({100, 0});
  b->updateState();
  EXPECT_NEAR(b->getVelocity().x, 98.6f, 1e-3f);
  EXPECT_FLOAT_EQ(G().match.gasserAngle, 10);
}

// The x of the spin point pushes across the stroke with a weight of 0.0011 and the y along it with
// 0.001: for (-200, 100) and an impulse of 1,000,000 that is 100,000 along and -220,000 across.
TEST_F(BareBall, TheSpinAtTheFirstContactPushesByTheSpinPointAndIsUsedUp) {
  struct Case {
    const char* name;
    eng::Vec2 spin;
    eng::Vec2 impulse;
    bool applied;
  };
  // Stroke impulse (1,000,000, 0).
  const Case cases[] = {
      {"side spin pushes across the stroke", {100, 0}, {0, 110000}, true},
      {"top spin pushes along it", {0, 200}, {200000, 0}, true},
      {"back spin pushes against it", {0, -100}, {-100000, 0}, true},
      {"both at once", {-200, 100}, {100000, -220000}, true},
      {"no spin, no push", {0, 0}, {0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& m = G().match;
    m.gasserPoint = c.spin;
    m.gasserAngle = 20;
    auto b = make(0);
    b->forceTemp = {1000000, 0};
    const float mass = b->getBody()->getMass();
    EXPECT_EQ(b->addGasserEffect(), c.applied);
    // The ball starts at rest, so velocity times mass is exactly the impulse it was given.
    EXPECT_NEAR(b->getVelocity().x * mass, c.impulse.x, 1);
    EXPECT_NEAR(b->getVelocity().y * mass, c.impulse.y, 1);
    // Spin and elevation are cleared even in the case without spin, where the call returns false.
    EXPECT_EQ(m.gasserPoint, (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(m.gasserAngle, 0);
  }
}

TEST_F(BareBall, TheScriptedDirectionKeepsTheSpeedAndIsUsedOnce) {
  auto b = make(6);
  b->setVelocity({300, 400});
  b->setFirstCollisionVelocity(std::numbers::pi_v<float> / 2);  // 90° clockwise: straight down
  b->doFirstCollisionVelocity();
  // The speed of (300, 400) is 500, and the whole of it is turned to the new direction.
  EXPECT_NEAR(b->getVelocity().x, 0, 1e-3f);
  EXPECT_NEAR(b->getVelocity().y, -500, 1e-3f);
  EXPECT_FALSE(b->newVecAngle);
  // A second call with no angle pending must leave the velocity alone, or a later contact would be
  // turned as well.
  b->setVelocity({10, 0});
  b->doFirstCollisionVelocity();
  EXPECT_EQ(b->getVelocity(), (eng::Vec2{10, 0}));
}

TEST_F(BareBall, EveryBallWeighsTheSameSoAStrokeImpulseGivesTheSameSpeedOnBothTables) {
  for (int mode : {mode_sing8, mode_singS}) {
    SCOPED_TRACE(mode);
    G().match.cur_mode = mode;
    auto b = make(0);
    EXPECT_NEAR(b->getBody()->getMass(), 3.14159265f * 18 * 18, 0.1f);
    // The force acts at once as an impulse, without a world step: 3,000,000 / (π × 18²) is about
    // 2947.3. The same value is kept in forceTemp, which the curve and the spin read later.
    b->addForce(3000000, 0);
    EXPECT_NEAR(b->getVelocity().x, 2947.3f, 0.5f);
    EXPECT_EQ(b->forceTemp, (eng::Vec2{3000000, 0}));
  }
}

TEST_F(BareBall, MasksFollowTheBallsState) {
  auto b = make(0);
  EXPECT_EQ(b->getMask(), ball_mask::inPlay);
  EXPECT_EQ(b->getBody()->getCollisionBitmask(), 0x1u);
  EXPECT_EQ(b->getBody()->getContactTestBitmask(), 0x1u);
  b->setMask(ball_mask::gliding);
  // With no category bit and no collision bit, a gliding ball neither matches another body's mask
  // nor seeks a collision itself.
  EXPECT_EQ(b->getBody()->getCategoryBitmask(), 0u);
  EXPECT_EQ(b->getBody()->getCollisionBitmask(), 0u);
}

TEST_F(BareBall, LaterRackSlotsAreDrawnBeneathEarlierOnes) {
  auto a = make(1), c = make(2);
  a->setBallZOrder(1);
  c->setBallZOrder(2);
  EXPECT_GT(a->getGlobalZOrder(), c->getGlobalZOrder());
  EXPECT_GT(a->getModel()->getGlobalZOrder(), c->getModel()->getGlobalZOrder());
  // Every sphere above every shadow, so no shadow falls across a ball.
  auto w = make(0);
  // The cue ball was given no rack slot, so its shadow is compared with the sphere of the deepest
  // slot used here.
  EXPECT_GT(c->getModel()->getGlobalZOrder(), w->getGlobalZOrder());
}

// [SECTION] markers and free spots -----------------------------------------------

TEST(BallMarkers, AHintRingAskedTwiceStopsAndAPulseRestsHiddenBetweenRounds) {
  TableScene t;
  Ball* b = Table::balls.begin()->second;
  b->doTishi(true);
  EXPECT_TRUE(b->isTishiRunning());
  EXPECT_TRUE(b->tpCircle->isVisible());
  // One frame is a sixtieth of a second, so 125 frames end just after the two seconds of the
  // pulse, in the pause before the next.
  t.frames(60 * 2 + 5);  // past the two second-long halves of a pulse
  EXPECT_FALSE(b->tpCircle->isVisible());
  EXPECT_EQ(b->tpCircle->getOpacity(), 50);
  // By now 245 frames have run, about 4.1 s, which is inside the second pulse.
  t.frames(60 * 2);  // the next pulse starts 3.5 s after the first
  EXPECT_TRUE(b->tpCircle->isVisible());
  // The same call works as a switch: while the ring runs, asking again stops it. It is stopped in
  // mid-pulse here, so the scale has to be put back to 1 as well.
  b->doTishi(true);
  EXPECT_FALSE(b->isTishiRunning());
  EXPECT_FALSE(b->tpCircle->isVisible());
  EXPECT_FLOAT_EQ(b->tpCircle->getScale(), 1);
}

TEST(BallMarkers, TheHandHintShowsOnlyWhileThePersonIsToPlay) {
  TableScene t;
  Ball* w = t.white();
  G().match.cur_player = player_AI;
  w->showHand(true);
  // Asking for the hint is not enough: while the AI plays, showHand(true) leaves it hidden.
  EXPECT_FALSE(w->hand->isVisible());
  G().match.cur_player = player_people;
  w->showHand(true);
  EXPECT_TRUE(w->hand->isVisible());
  w->showHand(false);
  EXPECT_FALSE(w->hand->isVisible());
  // An object ball's hand pointer is null, so code that reaches for the marker has to check it
  // first.
  EXPECT_EQ(Table::balls.begin()->second->hand, nullptr);
}

TEST_F(BareBall, AFreeSpotBehindABallTriesTenAnglesAndGivesUpAfterThem) {
  auto cueBall = make(0);
  // The target at (500, 300), looking along 0 rad: the first candidate is 66 behind.
  std::vector<BallAt> none;
  // The angles are tried outward in steps of 10°, the positive side first: 0, 10, -10, 20 and so
  // on.
  auto spot = cueBall->getFreePos(500, 300, 0, none);
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->x, 434, 1e-3f);
  EXPECT_NEAR(spot->y, 300, 1e-3f);

  // Balls 66 behind and 10° off block every candidate out to ±30° and +40°:
  // the ninth, −40°, is the first free one.
  std::vector<BallAt> some{{5, {434, 300}}, {6, GetXYcomponentByRadian(-66, Angle2radian(10)) + eng::Vec2{500, 300}}};
  // Spots 30° apart on the circle of 66 are about 34 apart, less than two ball radii of 18, and
  // count as blocked; 40° apart gives about 45. So -30° is still blocked by the ball at 0° and
  // +40° by the one at 10°, but -40° is clear of both.
  spot = cueBall->getFreePos(500, 300, 0, some);
  ASSERT_TRUE(spot);
  const eng::Vec2 ninth = eng::Vec2{500, 300} + GetXYcomponentByRadian(-66, Angle2radian(-40));
  EXPECT_NEAR(spot->x, ninth.x, 1e-3f);
  EXPECT_NEAR(spot->y, ninth.y, 1e-3f);

  // A target against the left cushion: every candidate leaves the free-placement area.
  EXPECT_FALSE(cueBall->getFreePos(95, 300, 0, none));
  // The cue ball's own position never blocks its spot.
  std::vector<BallAt> self{{0, {434, 300}}};
  EXPECT_TRUE(cueBall->getFreePos(500, 300, 0, self));
}

TEST_F(BareBall, ASnookerFreeSpotIsMovedIntoTheD) {
  G().match.cur_mode = mode_singS;
  // Mode and geometry are separate globals, and both have to be set to snooker.
  useGeometry(TableKind::Snooker);
  auto cueBall = make(0);
  std::vector<BallAt> none;
  auto spot = cueBall->getSnokerFreePos(600, 306, 0, none);
  ASSERT_TRUE(spot);
  // The plain candidate would be 600 - 66 = 534; x is moved to 275 while y is kept.
  EXPECT_EQ(*spot, (eng::Vec2{275, 306}));
}

TEST_F(BareBall, CheckPointFallsBackToTheSecondPointThenToNone) {
  auto b = make(0);
  std::vector<BallAt> balls{{3, {400, 300}}};
  // Ball 3 stands at (400, 300). A point 100 away is free, while 10 and 20 away are closer than
  // two radii and taken. With both points taken the result is empty, so a caller must test it
  // before use.
  EXPECT_EQ(b->checkPoint(balls, {500, 300}, eng::Vec2{600, 300}), (eng::Vec2{500, 300}));
  EXPECT_EQ(b->checkPoint(balls, {410, 300}, eng::Vec2{600, 300}), (eng::Vec2{600, 300}));
  EXPECT_FALSE(b->checkPoint(balls, {410, 300}, eng::Vec2{420, 300}));
}

TEST(BallClasses, BallOverloadsAnswerAsTheirNumbersAndFalseForNoBall) {
  resetGlobals();
  eng::setLogSink([](const std::string&) {});
  // The three owners stay in scope for the whole test, since the helpers below receive only raw
  // pointers.
  auto eight = Ball::create(8), three = Ball::create(3), five = Ball::create(5);
  EXPECT_TRUE(IsEightBall(eight.get()));
  EXPECT_FALSE(IsSmallBall(eight.get()));
  EXPECT_TRUE(IsSameBall(three.get(), five.get()));
  EXPECT_FALSE(IsSameBall(three.get(), eight.get()));
  // The pointer needs its type to choose the Ball overload. Without a ball IsNotEightBall is false
  // too, so it is not simply the opposite of IsEightBall.
  const Ball* none = nullptr;
  EXPECT_FALSE(IsNotEightBall(none));
  // The casts force the overload for plain nodes. It has to find out what the node really is: a
  // bare node has no number, while ball 3 seen as a node still answers 3.
  EXPECT_EQ(getBallNum(static_cast<const eng::Node*>(eng::Node::create().get())), std::nullopt);
  EXPECT_EQ(getBallNum(static_cast<const eng::Node*>(three.get())), 3);
  eng::setLogSink(nullptr);
}

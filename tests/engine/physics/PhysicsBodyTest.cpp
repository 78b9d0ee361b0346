// Mass, impulses, rotation lock and stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "PhysicsTestSupport.h"

namespace {

using namespace physics_test;

constexpr float kPi = 3.14159265358979f;

// [SECTION] mass and impulses -----------------------------------------------------

struct ImpulseCase {
  const char* name;
  float radius;
  float density;
  float massFirst;     // set before the density when above 0
  bool densityAfter;   // set the density again after the mass
  Vec2 impulse;
  float expectedMass;
};

std::ostream& operator<<(std::ostream& os, const ImpulseCase& c) { return os << c.name; }

class PhysicsImpulse : public ::testing::TestWithParam<ImpulseCase> {};

TEST_P(PhysicsImpulse, anImpulseAtTheCentreGivesVelocityImpulseOverMass) {
  const ImpulseCase& c = GetParam();
  auto body = PhysicsBody::createCircle(c.radius, {c.density, 1, 0});
  if (c.massFirst > 0) body->setMass(c.massFirst);
  if (c.densityAfter) body->setDensity(c.density);
  body->setRotationEnable(false);
  PhysicsWorld world;
  world.addBody(body);

  body->applyImpulse(c.impulse);

  EXPECT_NEAR(body->getMass(), c.expectedMass, c.expectedMass * 1e-5);
  const Vec2 v = body->getVelocity();
  EXPECT_NEAR(v.x, c.impulse.x / c.expectedMass, std::fabs(c.impulse.x / c.expectedMass) * 1e-4 + 1e-6);
  EXPECT_NEAR(v.y, c.impulse.y / c.expectedMass, std::fabs(c.impulse.y / c.expectedMass) * 1e-4 + 1e-6);
  EXPECT_EQ(body->getAngularVelocity(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    MassFromDensityAndOverrides, PhysicsImpulse,
    ::testing::Values(
        // The game's stroke: 3,000,000 on a ball of radius 18, density 1 -> about 2947 points per second.
        ImpulseCase{"gameStrokeOnABall", 18, 1, 0, false, {3000000, 0}, kPi * 18 * 18},
        ImpulseCase{"denserSmallerBall", 10, 2, 0, false, {0, -1000}, 2 * kPi * 100},
        ImpulseCase{"explicitMassOverridesTheDensity", 18, 1, 5, false, {10, 20}, 5},
        // The ball is first given a mass of 5, then its density fixes the mass again.
        ImpulseCase{"densitySetAfterTheMassWins", 18, 1, 5, true, {3000000, 0}, kPi * 18 * 18}),
    [](const ::testing::TestParamInfo<ImpulseCase>& info) { return std::string(info.param.name); });

TEST(PhysicsMass, impulsesAddUpAndStaticBodiesIgnoreThem) {
  auto ball = PhysicsBody::createCircle(18);
  ball->setMass(100);
  ball->applyImpulse({1000, 0});
  ball->applyImpulse({0, -500});
  EXPECT_NEAR(ball->getVelocity().x, 10, 1e-4);
  EXPECT_NEAR(ball->getVelocity().y, -5, 1e-4);

  auto wall = PhysicsBody::createEdgeSegment({0, 0}, {10, 0});
  wall->applyImpulse({1000, 0});
  wall->setVelocity({5, 5});
  EXPECT_EQ(wall->getVelocity(), Vec2(0, 0));
}

TEST(PhysicsMass, scalingABodyChangesItsShapesButNotItsMass) {
  auto ball = PhysicsBody::createCircle(18);
  const float mass = ball->getMass();
  ball->setScale(0.92f);
  EXPECT_NEAR(ball->getShape(0)->getRadius(), 16.56f, 1e-4);
  EXPECT_FLOAT_EQ(ball->getMass(), mass);
  // Touching distance follows the scaled radius.
  PhysicsWorld world;
  world.addBody(ball);
  ball->setPosition({0, 0});
  int hits = 0;
  world.queryPoint({17, 0}, [&](PhysicsWorld&, eng::PhysicsShape&) { return ++hits, true; });
  EXPECT_EQ(hits, 0);
  world.queryPoint({16, 0}, [&](PhysicsWorld&, eng::PhysicsShape&) { return ++hits, true; });
  EXPECT_EQ(hits, 1);
}

TEST(PhysicsMass, badNumbersAreRefusedInsteadOfCorruptingTheBody) {
  auto ball = PhysicsBody::createCircle(18);
  ball->setVelocity({10, 0});
  ball->setVelocity({NAN, 0});
  ball->applyImpulse({INFINITY, 0});
  ball->setPosition({NAN, 1});
  ball->setMass(-1);
  ball->setMass(0);
  EXPECT_EQ(ball->getVelocity(), Vec2(10, 0));
  EXPECT_EQ(ball->getPosition(), Vec2(0, 0));
  EXPECT_NEAR(ball->getMass(), kPi * 18 * 18, 1e-2);

  // Degenerate edges leave a body without shapes rather than a crash.
  EXPECT_TRUE(PhysicsBody::createEdgePolygon({{0, 0}, {1, 1}})->getShapes().empty());
  EXPECT_EQ(PhysicsBody::createEdgePolygon({{0, 0}, {10, 0}, {10, 0}, {0, 10}})->getShapes().size(), 3u);
  EXPECT_EQ(PhysicsBody::createEdgeChain({{0, 0}, {10, 0}, {10, 10}})->getShapes().size(), 2u);
}

TEST(PhysicsMass, aClosedPolygonHoldsABallInside) {
  // A pocket ring: ten edges around a centre, a dropped ball rattling inside.
  std::vector<Vec2> ring;
  for (int i = 1; i <= 10; ++i) {
    float a = eng::degToRad(36.0f * i);
    ring.push_back({29 * std::cos(a), -29 * std::sin(a)});
  }
  PhysicsWorld world;
  auto body = PhysicsBody::createEdgePolygon(ring, {1, 0.5f, 0.5f});
  body->setPosition({500, 500});
  world.addBody(body);
  ASSERT_EQ(body->getShapes().size(), 10u);
  // Aimed at the edge that joins the last point back to the first.
  auto ball = addBall(world, {500, 500}, {570, -185});
  ball->setScale(0.5f);
  stepTimes(world, 360);
  EXPECT_LT(ball->getPosition().distance({500, 500}), 29);
}

// [SECTION] rotation ------------------------------------------------------------

TEST(PhysicsRotation, aLockedBodyNeverTurnsEvenUnderAnOffCentreImpulse) {
  PhysicsWorld world;
  auto locked = addBall(world, {0, 0});
  locked->applyImpulse({0, 10000}, {18, 0});
  locked->setAngularVelocity(90);
  stepTimes(world, 60);
  EXPECT_EQ(locked->getAngularVelocity(), 0);
  EXPECT_EQ(locked->getRotation(), 0);
  EXPECT_TRUE(std::isinf(locked->getMoment()));

  auto spinning = PhysicsBody::createCircle(18);
  world.addBody(spinning);
  spinning->setPosition({500, 0});
  // Pushing up on the right-hand side turns it counter-clockwise, which is a
  // negative (clockwise-positive) angular velocity.
  spinning->applyImpulse({0, 10000}, {18, 0});
  EXPECT_LT(spinning->getAngularVelocity(), 0);
  EXPECT_GT(spinning->getMoment(), 0);
}

TEST(PhysicsRotation, angularVelocityIsInDegreesPerSecondClockwise) {
  PhysicsWorld world;
  auto wheel = PhysicsBody::createCircle(18);
  world.addBody(wheel);
  wheel->setAngularVelocity(90);
  world.step(0.5f);
  world.step(0.5f);
  EXPECT_NEAR(wheel->getRotation(), 90, 1e-3);
}

// [SECTION] stepping -----------------------------------------------------------

TEST(PhysicsStepping, nothingMovesWithoutAStepAndAStepAdvancesExactlyItsTime) {
  PhysicsWorld world;
  auto ball = addBall(world, {10, 20}, {600, -300});
  EXPECT_EQ(ball->getPosition(), Vec2(10, 20));
  EXPECT_EQ(world.getGravity(), Vec2(0, 0));

  // One rendered frame of a stroke: three sub-steps of 1/180 s.
  stepTimes(world, 3);
  EXPECT_NEAR(ball->getPosition().x, 10 + 600.0f / 60, 1e-3);
  EXPECT_NEAR(ball->getPosition().y, 20 - 300.0f / 60, 1e-3);
  EXPECT_EQ(ball->getVelocity(), Vec2(600, -300)) << "no damping or gravity by default";

  // One frame at rest: a single step of 1/360 s.
  world.step(1.0f / 360);
  EXPECT_NEAR(ball->getPosition().x, 20 + 600.0f / 360, 1e-3);
}

TEST(PhysicsStepping, aBodyPutSomewhereStaysThereDespiteTheOverlapItLeft) {
  // The game snaps the cue ball onto its ghost position and puts balls back
  // after a trial; an overlap they had must not nudge them afterwards.
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0});
  auto other = addBall(world, {20, 0});
  world.step(kStrokeStep);
  ball->setPosition({500, 500});
  other->setPosition({-500, -500});
  world.step(kStrokeStep);
  EXPECT_EQ(ball->getPosition(), Vec2(500, 500));
  EXPECT_EQ(other->getPosition(), Vec2(-500, -500));
}

TEST(PhysicsStepping, aTimeStepThatIsNotAPositiveNumberIsRefused) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0}, {600, 0});
  for (float dt : {0.0f, -0.01f, NAN, INFINITY}) world.step(dt);
  EXPECT_EQ(ball->getPosition(), Vec2(0, 0));
}

TEST(PhysicsStepping, gravityActsOnlyOnBodiesThatTakeItAndDampingSlowsAsItSays) {
  PhysicsWorld world;
  world.setGravity({0, -100});
  auto falling = addBall(world, {0, 0});
  auto floating = addBall(world, {100, 0});
  floating->setGravityEnable(false);
  auto damped = addBall(world, {200, 0}, {100, 0});
  damped->setGravityEnable(false);
  damped->setLinearDamping(2);

  stepTimes(world, 100, 0.01f);

  EXPECT_NEAR(falling->getVelocity().y, -100, 1e-3);
  EXPECT_EQ(floating->getVelocity(), Vec2(0, 0));
  EXPECT_NEAR(damped->getVelocity().x, 100 * std::exp(-2.0f), 1e-2);
}

TEST(PhysicsStepping, aDisabledBodyStandsStillAndResumesWhenEnabled) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0}, {600, 0});
  ball->setEnabled(false);
  stepTimes(world, 60);
  EXPECT_EQ(ball->getPosition(), Vec2(0, 0));
  ball->setEnabled(true);
  world.step(0.1f);
  EXPECT_NEAR(ball->getPosition().x, 60, 1e-3);
}

TEST(PhysicsStepping, aStaticBodyStaysWhereItIsUntilMadeDynamic) {
  PhysicsWorld world;
  auto body = PhysicsBody::createCircle(18);
  body->setDynamic(false);
  world.addBody(body);
  body->setVelocity({600, 0});
  world.step(0.1f);
  EXPECT_EQ(body->getPosition(), Vec2(0, 0));

  body->setDynamic(true);
  EXPECT_NEAR(body->getMass(), kPi * 18 * 18, 1e-2);
  body->setVelocity({600, 0});
  world.step(0.1f);
  EXPECT_NEAR(body->getPosition().x, 60, 1e-3);
}

TEST(PhysicsStepping, bodiesAreFoundByTagAndAddedOnlyOnce) {
  PhysicsWorld world;
  auto ball = PhysicsBody::createCircle(18);
  ball->setTag(9);
  world.addBody(ball);
  world.addBody(ball);
  EXPECT_EQ(world.getAllBodies().size(), 1u);
  EXPECT_EQ(world.getBody(9), ball.get());
  EXPECT_EQ(world.getBody(8), nullptr);

  // Moving a body to another world takes it out of the first.
  PhysicsWorld other;
  other.addBody(ball);
  EXPECT_TRUE(world.getAllBodies().empty());
  EXPECT_EQ(ball->getWorld(), &other);
  world.removeBody(ball.get());  // not this world's: nothing happens
  EXPECT_EQ(ball->getWorld(), &other);
}

}  // namespace

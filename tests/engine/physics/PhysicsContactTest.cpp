// Contact callbacks: refusing in begin versus pre-solve, the products of
// restitution and friction, what a contact tells, and changing the world
// from inside a callback.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"

namespace {

using namespace physics_test;
using eng::PhysicsContactPostSolve;

// [SECTION] refusal ---------------------------------------------------------------

enum class Refusal { None, BeginRefuses, PreSolveRefusesFirstStep, PreSolveRefusesEveryStep, PreSolveIgnores };

struct RefusalCase {
  const char* name;
  Refusal refusal;
  // True when the ball should go on through the wall at full speed, false when it should bounce
  // back.
  bool passesThrough;
};

// GoogleTest prints the parameter with this, so a failure shows the case's name instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const RefusalCase& c) { return os << c.name; }

class PhysicsRefusal : public ::testing::TestWithParam<RefusalCase> {};

// The ball heads for the wall at 600 points per second, or about 3.3 points per step of 1/180 s.
// Sixty steps are 200 points, enough to reach the wall at x = 100 and, when refused, to leave it
// again, so both the begin and the separate fall within the run.
TEST_P(PhysicsRefusal, aRefusedContactLastsAsLongAsTheRefusalSays) {
  const RefusalCase& c = GetParam();
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0}, {600, 0});
  setMasks(*ball, 0x1, 0x1, 0x1);
  auto wall = addWall(world, {100, -50}, {100, 50});
  // The two bodies differ in their masks but share bit 0x1, which is enough for them to collide
  // and to be reported.
  setMasks(*wall, 0x3, 0x3, 0x3);

  CountingListener counts;
  if (c.refusal == Refusal::BeginRefuses) counts.decideBegin = [](PhysicsContact&) { return false; };
  counts.decidePreSolve = [&](PhysicsContact&, PhysicsContactPreSolve& solve) {
    switch (c.refusal) {
      // The counter already includes the current call, so the first call sees 1 and refuses, and
      // the second sees 2 and accepts.
      case Refusal::PreSolveRefusesFirstStep: return counts.preSolves > 1;
      case Refusal::PreSolveRefusesEveryStep: return false;
      // Returns true on purpose: the refusal has to come from ignore() alone.
      case Refusal::PreSolveIgnores: solve.ignore(); return true;
      default: return true;
    }
  };
  counts.attach(world);

  // Track the velocity over the steps that follow the first contact.
  std::vector<float> vxAfterContact;
  for (int i = 0; i < 60; ++i) {
    world.step(kStrokeStep);
    // Entry 0 is the velocity at the end of the very step in which begin ran, and entry 1 that of
    // the step after it. The checks on the delay depend on this.
    if (counts.begins > 0) vxAfterContact.push_back(ball->getVelocity().x);
  }

  ASSERT_EQ(counts.begins, 1) << "begin runs once per contact whatever is refused";
  EXPECT_EQ(counts.separates, 1);
  // Stops the test here if there are too few entries, because the switch below reads entries 0 and
  // 1.
  ASSERT_GE(vxAfterContact.size(), 2u);
  if (c.passesThrough) {
    EXPECT_FLOAT_EQ(ball->getVelocity().x, 600);
    EXPECT_GT(ball->getPosition().x, 150);
    // No impulse was resolved for a contact that was refused throughout, so post-solve has nothing
    // to report.
    EXPECT_EQ(counts.postSolves, 0);
  } else {
    // A full bounce gives about -600; the 10 points of room allow for small losses in the solver.
    EXPECT_LT(ball->getVelocity().x, -590);
  }

  switch (c.refusal) {
    case Refusal::BeginRefuses:
      EXPECT_EQ(counts.preSolves, 0) << "a pair refused in begin is not asked again";
      break;
    case Refusal::PreSolveRefusesFirstStep:
      // Refused in the first step only: the impulse comes one step late.
      EXPECT_FLOAT_EQ(vxAfterContact[0], 600);
      // The second pre-solve accepted, so the bounce shows up in entry 1.
      EXPECT_LT(vxAfterContact[1], -590);
      break;
    case Refusal::PreSolveRefusesEveryStep:
      // Asked again at every step of the overlap (about 40 points of it at
      // 3.3 points per step).
      EXPECT_GT(counts.preSolves, 5);
      break;
    case Refusal::PreSolveIgnores:
      EXPECT_EQ(counts.preSolves, 1) << "ignore() holds until the pair separates";
      break;
    case Refusal::None:
      EXPECT_LT(vxAfterContact[0], -590) << "accepted at once";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    BeginVersusPreSolve, PhysicsRefusal,
    ::testing::Values(RefusalCase{"acceptedContactBouncesAtOnce", Refusal::None, false},
                      RefusalCase{"beginRefusalPassesThroughTheWholeOverlap", Refusal::BeginRefuses, true},
                      RefusalCase{"preSolveRefusalDelaysByOneStep", Refusal::PreSolveRefusesFirstStep, false},
                      RefusalCase{"preSolveRefusedEveryStepPassesThrough", Refusal::PreSolveRefusesEveryStep, true},
                      RefusalCase{"preSolveIgnoreLastsUntilSeparation", Refusal::PreSolveIgnores, true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(PhysicsRefusal, aContactIsRefusedWhenAnyListenerRefusesAndEveryListenerIsAsked) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0}, {600, 0});
  setMasks(*ball, 1, 1, 1);
  addWall(world, {100, -50}, {100, 50});
  CountingListener refusing, accepting;
  refusing.decideBegin = [](PhysicsContact&) { return false; };
  // The refusing listener is attached first, so a world that stopped asking at the first refusal
  // would leave the other one's count at 0.
  refusing.attach(world);
  accepting.attach(world);

  stepTimes(world, 60);

  EXPECT_EQ(refusing.begins, 1);
  EXPECT_EQ(accepting.begins, 1);
  EXPECT_FLOAT_EQ(ball->getVelocity().x, 600);
}

// [SECTION] restitution and friction ----------------------------------------------

struct MaterialCase {
  float ballRestitution, wallRestitution;
  float ballFriction, wallFriction;
  // What the world should combine the two bodies' values into: ball value times wall value, for
  // each property.
  float expectedRestitution, expectedFriction;
};

std::ostream& operator<<(std::ostream& os, const MaterialCase& c) {
  return os << "e " << c.ballRestitution << " x " << c.wallRestitution << ", mu " << c.ballFriction << " x "
            << c.wallFriction;
}

class PhysicsMaterialProduct : public ::testing::TestWithParam<MaterialCase> {};

// Falling at 300 points per second from y = 40, the ball can cover 50 points in the 30 steps, so
// it meets the wall and leaves again before its velocity is read.
TEST_P(PhysicsMaterialProduct, aBallLeavesAnEdgeWithTheProductsOfRestitutionAndFriction) {
  const MaterialCase& c = GetParam();
  PhysicsWorld world;
  // Rotation locked, as the game's balls: friction then only slows the
  // sliding, by mu x the normal impulse / mass.
  auto ball = addBall(world, {0, 40}, {500, -300}, {1, c.ballRestitution, c.ballFriction});
  setMasks(*ball, 1, 1, 1);
  addWall(world, {-1000, 0}, {1000, 0}, {1, c.wallRestitution, c.wallFriction});

  // Values no material here has, so a pre-solve that never ran cannot pass for one that saw 0.
  float seenRestitution = -1, seenFriction = -1;
  CountingListener counts;
  counts.decidePreSolve = [&](PhysicsContact&, PhysicsContactPreSolve& solve) {
    // Only the first pre-solve is kept, since it shows the values before any callback could have
    // changed them.
    if (counts.preSolves == 1) {
      seenRestitution = solve.getRestitution();
      seenFriction = solve.getFriction();
    }
    return true;
  };
  counts.attach(world);

  stepTimes(world, 30);

  ASSERT_GT(counts.preSolves, 0);
  EXPECT_NEAR(seenRestitution, c.expectedRestitution, 1e-6) << "pre-solve starts from the product";
  EXPECT_NEAR(seenFriction, c.expectedFriction, 1e-6);
  const float normalIn = 300;
  const float normalOut = c.expectedRestitution * normalIn;
  // The normal impulse per unit of mass is the whole change of normal speed, in plus out. With
  // restitution 1 and friction 0.2 that is 300 + 300 = 600, so the sliding speed drops by 120,
  // from 500 to 380.
  const float tangentOut = 500 - c.expectedFriction * (normalIn + normalOut);
  EXPECT_NEAR(ball->getVelocity().y, normalOut, 0.02f * normalIn);
  EXPECT_NEAR(ball->getVelocity().x, tangentOut, 0.02f * 500);
}

INSTANTIATE_TEST_SUITE_P(Products, PhysicsMaterialProduct,
                         ::testing::Values(
                             // The jaw case: a ball of 0.5 against 0.8 keeps 0.4 of its normal speed.
                             MaterialCase{0.5f, 0.8f, 0, 0, 0.4f, 0},
                             // The game's cushion face: both 1.
                             MaterialCase{1, 1, 0, 0, 1, 0},
                             // A ball of restitution 1 against a jaw of 0.5.
                             MaterialCase{1, 0.5f, 0, 0.5f, 0.5f, 0},
                             // A dead ball (restitution 0) does not bounce at all.
                             MaterialCase{0, 1, 0, 0, 0, 0},
                             // Friction 0.5 x 0.4 = 0.2, not the smaller or the larger value.
                             MaterialCase{1, 1, 0.5f, 0.4f, 1, 0.2f}));

TEST(PhysicsMaterialProduct, aPreSolveCallbackMayReplaceTheProduct) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 40}, {0, -300});
  setMasks(*ball, 1, 1, 1);
  addWall(world, {-100, 0}, {100, 0});
  CountingListener counts;
  counts.decidePreSolve = [](PhysicsContact&, PhysicsContactPreSolve& solve) {
    // Replaces the product of 1 for this contact, so 300 points per second coming in should leave
    // as 0.25 x 300 = 75.
    solve.setRestitution(0.25f);
    return true;
  };
  counts.attach(world);

  stepTimes(world, 30);

  EXPECT_NEAR(ball->getVelocity().y, 75, 3);
}

// [SECTION] what a contact tells -------------------------------------------------

TEST(PhysicsContactData, theNormalPointsFromAToBAndThePointLiesOnA) {
  PhysicsWorld world;
  auto ball = addBall(world, {50, 40}, {0, -600});
  ball->setTag(7);
  setMasks(*ball, 1, 1, 1);
  auto wall = addWall(world, {-100, 0}, {100, 0});  // border 1: surface at y = 1
  wall->setTag(103);

  // The checks sit inside the callback, so without this flag the test would pass even if no
  // contact ever began.
  bool seen = false;
  CountingListener counts;
  counts.decideBegin = [&](PhysicsContact& c) {
    seen = true;
    EXPECT_EQ(c.getEvent(), PhysicsContact::Event::Begin);
    EXPECT_EQ(c.getWorld(), &world);
    EXPECT_EQ(c.getShapeA()->getBody(), c.getBodyA());
    // Which body becomes A is left open, so each check that depends on a side is written for both
    // orders.
    const bool ballIsA = c.getBodyA() == ball.get();
    EXPECT_EQ((ballIsA ? c.getBodyB() : c.getBodyA())->getTag(), 103);
    EXPECT_EQ(c.getPointCount(), 1);
    const Vec2 n = c.getNormal();
    EXPECT_NEAR(n.x, 0, 1e-5);
    // The ball is above the wall, so the way from ball to wall is down (-1) and from wall to ball
    // is up (+1).
    EXPECT_NEAR(n.y, ballIsA ? -1 : 1, 1e-5);
    const Vec2 p = c.getPoint(0);
    EXPECT_NEAR(p.x, 50, 1e-3);
    // On the ball's underside, or on the wall's top surface.
    const float expectedY = ballIsA ? ball->getPosition().y - kBallRadius : 1.0f;
    EXPECT_NEAR(p.y, expectedY, 1e-3);
    EXPECT_GE(c.getPenetration(0), 0);
    return true;
  };
  counts.onSeparate = [&](PhysicsContact& c) {
    EXPECT_EQ(c.getEvent(), PhysicsContact::Event::Separate);
    // The shapes no longer touch at separation, so there are no points to read, and getPoint(0)
    // has no place in a separate callback.
    EXPECT_EQ(c.getPointCount(), 0);
  };
  counts.attach(world);

  stepTimes(world, 30);
  EXPECT_TRUE(seen);
  EXPECT_EQ(counts.separates, 1);
}

TEST(PhysicsContactData, postSolveTellsTheImpulseOfTheResolution) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 40}, {0, -300});
  setMasks(*ball, 1, 1, 1);
  addWall(world, {-100, 0}, {100, 0});
  Vec2 impulse;
  float restitution = -1;
  PhysicsContactListener listener;
  // Post-solve gets the finished result as const: it can be read here but no longer changed,
  // unlike in pre-solve.
  listener.onContactPostSolve = [&](PhysicsContact& c, const PhysicsContactPostSolve& solved) {
    restitution = solved.restitution;
    // Seen from the ball's side.
    impulse = c.getBodyA() == ball.get() ? solved.totalImpulse : -solved.totalImpulse;
  };
  world.addContactListener(listener);

  stepTimes(world, 30);

  EXPECT_FLOAT_EQ(restitution, 1);
  // An elastic bounce reverses 300 points per second of normal speed.
  EXPECT_NEAR(impulse.y, 2 * 300 * ball->getMass(), 0.02 * 600 * ball->getMass());
}

// [SECTION] changing the world inside callbacks ----------------------------------

TEST(PhysicsCallbackChanges, aBallRemovedInItsBeginLeavesAfterTheStepWithItsSeparate) {
  PhysicsWorld world;
  auto wall = addWall(world, {100, -50}, {100, 50});
  // Watches the ball without keeping it alive, so the test can tell when the world lets go of its
  // reference.
  std::weak_ptr<PhysicsBody> watch;
  {
    auto ball = addBall(world, {0, 0}, {600, 0});
    setMasks(*ball, 1, 1, 1);
    watch = ball;
  }  // the world now holds the ball's only reference
  CountingListener counts;
  counts.decideBegin = [&](PhysicsContact& c) {
    // Only the first contact removes its body. The second ball sent at the wall later has to be
    // accepted, or it could not bounce.
    if (counts.begins > 1) return true;
    PhysicsBody* ball = c.getBodyA() == wall.get() ? c.getBodyB() : c.getBodyA();
    // The ball's last reference is the world's, yet the next line still uses the pointer: a
    // removal during a step takes the body out at once but releases it only when the step is over.
    world.removeBody(ball);
    EXPECT_EQ(ball->getWorld(), nullptr) << "out of the world at once for the caller";
    return true;
  };
  counts.attach(world);

  stepTimes(world, 60);

  EXPECT_TRUE(watch.expired()) << "released once the step let go of it";
  // Only the wall is left.
  EXPECT_EQ(world.getAllBodies().size(), 1u);
  ASSERT_EQ(counts.begins, 1);
  EXPECT_EQ(counts.preSolves, 0) << "a removed body takes no further part";
  EXPECT_EQ(counts.separates, 1) << "the contact that began is closed";

  // The wall still works for the next ball.
  auto next = addBall(world, {0, 0}, {600, 0});
  setMasks(*next, 1, 1, 1);
  stepTimes(world, 60);
  EXPECT_LT(next->getVelocity().x, 0);
}

TEST(PhysicsCallbackChanges, bodiesAddedRemovedAndDisabledInsidePreSolveTakeEffectAfterTheStep) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0}, {600, 0});
  setMasks(*ball, 1, 1, 1);
  auto wall = addWall(world, {100, -50}, {100, 50});
  auto farWall = addWall(world, {300, -50}, {300, 50});
  auto newcomer = PhysicsBody::createEdgeSegment({-100, -50}, {-100, 50});

  CountingListener counts;
  counts.decidePreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) {
    // The changes are made once; later pre-solves would otherwise repeat them.
    if (counts.preSolves == 1) {
      world.removeBody(wall.get());
      farWall->setEnabled(false);
      world.addBody(newcomer);
      // The newcomer already names its world, although it only starts to collide after the step.
      EXPECT_EQ(newcomer->getWorld(), &world);
      EXPECT_TRUE(world.isLocked());
    }
    return true;
  };
  counts.attach(world);

  // 400 points of travel: through both walls' places.
  stepTimes(world, 120);

  // A single begin also shows that the disabled far wall started no contact of its own, although
  // the ball crossed its place.
  ASSERT_EQ(counts.begins, 1);
  EXPECT_EQ(wall->getWorld(), nullptr);
  EXPECT_GT(ball->getVelocity().x, 0) << "the contact of the body removed in pre-solve gave no impulse";
  EXPECT_GT(ball->getPosition().x, 300) << "the body disabled in pre-solve is passed through";
  // Sends the ball left from the origin towards the newcomer at x = -100. A positive velocity
  // afterwards can only come from bouncing off it.
  ball->setPosition({0, 0});
  ball->setVelocity({-600, 0});
  stepTimes(world, 60);
  EXPECT_GT(ball->getVelocity().x, 0) << "the body added inside the callback collides";
}

TEST(PhysicsCallbackChanges, aListenerRemovedInsideItsCallbackIsNotCalledAgain) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0}, {600, 0});
  setMasks(*ball, 1, 1, 1);
  addWall(world, {100, -50}, {100, 50});
  int calls = 0;
  // The id is known only after the listener is registered, so the callback captures the variable
  // by reference and reads it when the contact begins.
  int id = 0;
  PhysicsContactListener listener;
  listener.onContactBegin = [&](PhysicsContact&) {
    ++calls;
    world.removeContactListener(id);
    return true;
  };
  // Begin accepts the contact, so this would normally run next. It shares the counter, and a total
  // of 1 proves that removal silences the listener's other callbacks too, within the same step.
  listener.onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve&) {
    ++calls;
    return true;
  };
  id = world.addContactListener(listener);

  stepTimes(world, 60);

  EXPECT_EQ(calls, 1);
}

TEST(PhysicsCallbackChanges, steppingFromInsideACallbackIsRefused) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0}, {600, 0});
  setMasks(*ball, 1, 1, 1);
  addWall(world, {100, -50}, {100, 50});
  Vec2 before, after;
  CountingListener counts;
  counts.decideBegin = [&](PhysicsContact&) {
    before = ball->getPosition();
    // Carried out, this nested step would move the ball by up to 600 points, so equal positions
    // before and after show that it did nothing.
    world.step(1.0f);
    after = ball->getPosition();
    return true;
  };
  counts.attach(world);

  stepTimes(world, 30);

  // Without a begin, both positions would still hold their equal starting values and the
  // comparison below would prove nothing.
  ASSERT_EQ(counts.begins, 1);
  EXPECT_EQ(before, after);
}

TEST(PhysicsCallbackChanges, destroyingAWorldWithTouchingBodiesCallsNoListenerAndFreesItsBodies) {
  std::weak_ptr<PhysicsBody> watch;
  auto survivor = PhysicsBody::createCircle(kBallRadius);
  int separates = 0;
  {
    PhysicsWorld world;
    auto ball = addBall(world, {0, 0});
    setMasks(*ball, 1, 1, 1);
    watch = ball;
    world.addBody(survivor);
    // The step below turns this overlap into a live contact, so the world is destroyed while two
    // bodies still touch.
    survivor->setPosition({20, 0});  // overlapping the ball
    setMasks(*survivor, 1, 1, 1);
    PhysicsContactListener listener;
    listener.onContactSeparate = [&](PhysicsContact&) { ++separates; };
    world.addContactListener(listener);
    world.step(kStrokeStep);
    // From here the world is the ball's only owner, so the weak pointer expires only if the
    // world's destruction releases it. The survivor is still held outside the block.
    ball.reset();
  }
  EXPECT_EQ(separates, 0);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(survivor->getWorld(), nullptr);

  // A body outlives its world and can join another.
  PhysicsWorld next;
  next.addBody(survivor);
  survivor->setVelocity({60, 0});
  next.step(1.0f);
  // The body kept its position of 20 from the first world, and one second at 60 points per second
  // takes it to 80.
  EXPECT_NEAR(survivor->getPosition().x, 80, 1e-3);
}

TEST(PhysicsWorldOutput, makingTheFirstWorldPrintsNothingOnStandardOutput) {
  // Standard output carries the automation's JSON. Run in a fresh process,
  // where the first world is made.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process turns the result into its exit code: 0 when nothing was printed, 1
  // otherwise. Captured text is passed on to standard error, so a failure message can show what
  // the world printed.
  EXPECT_EXIT(
      {
        ::testing::internal::CaptureStdout();
        { PhysicsWorld world; }
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::fprintf(stderr, "%s", out.c_str());
        std::exit(out.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

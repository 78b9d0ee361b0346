// Which pairs collide and which pairs report, as the masks decide, checked
// by running a ball into a target rather than by reading the formula back.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "PhysicsTestSupport.h"

namespace {

using namespace physics_test;

struct Masks {
  uint32_t category, collision, contactTest;
};

enum class Target { Edge, Ball };

struct MaskCase {
  const char* name;
  Masks mover;
  Masks target;
  Target kind;
  bool collides;
  bool reports;
};

std::ostream& operator<<(std::ostream& os, const MaskCase& c) { return os << c.name; }

class PhysicsMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(PhysicsMasks, aBallRunIntoATargetCollidesAndReportsAsTheMasksSay) {
  const MaskCase& c = GetParam();
  PhysicsWorld world;
  CountingListener counts;
  counts.attach(world);

  auto mover = addBall(world, {0, 0}, {600, 0});
  setMasks(*mover, c.mover.category, c.mover.collision, c.mover.contactTest);
  std::shared_ptr<PhysicsBody> target = c.kind == Target::Edge ? addWall(world, {100, -50}, {100, 50})
                                                               : addBall(world, {100, 0});
  setMasks(*target, c.target.category, c.target.collision, c.target.contactTest);

  // A third of a second: 200 points of travel when nothing is in the way.
  stepTimes(world, 60);

  if (c.collides) {
    if (c.kind == Target::Edge) {
      EXPECT_LT(mover->getVelocity().x, -590) << "the ball should bounce straight back";
      EXPECT_LT(mover->getPosition().x, 100);
    } else {
      EXPECT_NEAR(mover->getVelocity().x, 0, 1) << "equal elastic balls swap velocities";
      EXPECT_NEAR(target->getVelocity().x, 600, 1);
    }
  } else {
    EXPECT_FLOAT_EQ(mover->getVelocity().x, 600) << "the ball should pass through untouched";
    EXPECT_NEAR(mover->getPosition().x, 200, 0.01);
    if (c.kind == Target::Ball) {
      EXPECT_EQ(target->getVelocity(), Vec2(0, 0));
    }
  }

  if (c.reports) {
    EXPECT_EQ(counts.begins, 1);
    EXPECT_GT(counts.preSolves, 0);
    EXPECT_EQ(counts.separates, 1) << "every begin is closed by a separate";
  } else {
    EXPECT_EQ(counts.begins, 0);
    EXPECT_EQ(counts.preSolves, 0);
    EXPECT_EQ(counts.separates, 0);
  }
  // Post-solve reports a resolution, so a pair that only reports has none.
  EXPECT_EQ(counts.postSolves > 0, c.collides && c.reports);
}

// The game's masks: 0x1 ball in play, 0x2 cue ball in hand, 0x4 dropped ball
// and pocket ring, 0x0 cue ball gliding back, 0x3 cushions and jaws, 0x8
// mouth closures; the game sets all three masks of a body to one value.
constexpr Masks same(uint32_t m) { return {m, m, m}; }

INSTANTIATE_TEST_SUITE_P(
    GameMasksAndEdgeCases, PhysicsMasks,
    ::testing::Values(
        MaskCase{"ballInPlayBouncesOffACushion", same(0x1), same(0x3), Target::Edge, true, true},
        MaskCase{"cueBallInHandBouncesOffACushion", same(0x2), same(0x3), Target::Edge, true, true},
        MaskCase{"cueBallInHandPassesThroughABall", same(0x2), same(0x1), Target::Ball, false, false},
        MaskCase{"ballInPlayMeetsABall", same(0x1), same(0x1), Target::Ball, true, true},
        MaskCase{"droppedBallPassesThroughACushion", same(0x4), same(0x3), Target::Edge, false, false},
        MaskCase{"droppedBallBouncesInsideAPocketRing", same(0x4), same(0x4), Target::Edge, true, true},
        MaskCase{"ballInPlayPassesThroughAPocketRing", same(0x1), same(0x4), Target::Edge, false, false},
        MaskCase{"ballInPlayPassesThroughAMouthClosure", same(0x1), same(0x8), Target::Edge, false, false},
        MaskCase{"glidingCueBallPassesThroughACushion", same(0x0), same(0x3), Target::Edge, false, false},
        MaskCase{"glidingCueBallPassesThroughABall", same(0x0), same(0x1), Target::Ball, false, false},
        // Defaults: everything collides, nothing reports.
        MaskCase{"defaultMasksCollideSilently", {0xFFFFFFFF, 0xFFFFFFFF, 0}, {0xFFFFFFFF, 0xFFFFFFFF, 0},
                 Target::Edge, true, false},
        // Colliding needs each side to accept the other.
        MaskCase{"oneSidedCollisionMaskDoesNotCollide", {0x1, 0x2, 0}, {0x2, 0x0, 0}, Target::Ball, false, false},
        // Reporting needs only one side to ask.
        MaskCase{"oneSidedContactTestReports", {0x1, 0x1, 0x0}, {0x1, 0x1, 0x1}, Target::Edge, true, true},
        // Reports without colliding: a sensor for this pair.
        MaskCase{"reportWithoutCollisionActsAsASensor", {0x1, 0x0, 0x2}, {0x2, 0x2, 0x0}, Target::Ball, false,
                 true}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(PhysicsMaskChanges, aMaskClearedInsideBeginLetsTheBallPassInTheSameContact) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0}, {600, 0});
  setMasks(*ball, 0x1, 0x1, 0x1);
  auto wall = addWall(world, {100, -50}, {100, 50});
  setMasks(*wall, 0x3, 0x3, 0x3);
  CountingListener counts;
  // As the game does for a cue ball gliding back: masks 0 while touching.
  counts.decideBegin = [&](PhysicsContact&) {
    setMasks(*ball, 0, 0, 0);
    return true;
  };
  counts.attach(world);

  stepTimes(world, 60);

  EXPECT_FLOAT_EQ(ball->getVelocity().x, 600);
  EXPECT_EQ(counts.begins, 1);
  EXPECT_EQ(counts.separates, 1);
}

TEST(PhysicsMaskChanges, aPairThatStartsCollidingWhileOverlappingIsPushedApartAndReported) {
  PhysicsWorld world;
  auto ball = addBall(world, {0, 0});
  auto other = addBall(world, {30, 0});  // 6 points of overlap
  setMasks(*ball, 0, 0, 0);
  setMasks(*other, 0x1, 0x1, 0x1);
  CountingListener counts;
  counts.attach(world);

  stepTimes(world, 5);
  EXPECT_EQ(counts.begins, 0);
  EXPECT_EQ(other->getPosition(), Vec2(30, 0));

  setMasks(*ball, 0x1, 0x1, 0x1);
  // The solver removes overlaps a few percent per step, so give it time.
  stepTimes(world, 300);

  EXPECT_EQ(counts.begins, 1) << "the listeners hear of a contact that began before it was reported";
  EXPECT_GE(other->getPosition().x - ball->getPosition().x, 2 * kBallRadius - 0.2f);
}

}  // namespace

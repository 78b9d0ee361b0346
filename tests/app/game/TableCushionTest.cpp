// The one-sided jaws and the pocket rings: which contacts the world resolves.
#include <gtest/gtest.h>

#include <cmath>

#include "TableTestHarness.h"

using namespace game;
using game::testing::TableScene;
using game::testing::TableSetup;

namespace {

eng::Node* bodyNode(Table& table, const std::string& name, eng::Vec2 at) {
  for (const auto& child : table.getChildren())
    if (child->getName() == name && child->getPosition() == at) return child.get();
  return nullptr;
}

// Only the world runs, three sub-steps a frame as in a stroke; no table
// update, so no factor per frame and no pocket test.
class WorldOnly : public ::testing::Test {
 protected:
  void SetUp() override {
    t.driver = false;
    G().match.isWorldRun = true;
    t.clearObjectBalls();
    t.white()->setPos({900, 300});
  }
  Ball* ball(int num, eng::Vec2 at, eng::Vec2 v, uint32_t mask = ball_mask::inPlay) {
    Ball* b = t.table->createBall(num, at);
    Table::balls[num] = b;
    b->setMask(mask);
    b->setVelocity(v);
    return b;
  }
  TableScene t;
};

}  // namespace

TEST(TableJaws, AJawCountsOnlyForABallPastTheEndOfItsFace) {
  TableScene t;
  struct Case {
    const char* name;
    const char* jaw;
    eng::Vec2 jawAt;
    eng::Vec2 ball;
    bool stands;
  };
  const Case cases[] = {
      {"left cushion's lower jaw, ball beside the face", "edge_2", {65, 105}, {84, 110}, false},
      {"left cushion's lower jaw, ball in the mouth", "edge_2", {65, 105}, {75, 95}, true},
      {"left cushion's upper jaw, ball beside the face", "edge_1", {65, 518}, {84, 510}, false},
      {"left cushion's upper jaw, ball in the mouth", "edge_1", {65, 518}, {75, 525}, true},
      {"lower cushion's left jaw, ball beside the face", "edge_2", {103, 62}, {110, 81}, false},
      {"lower cushion's left jaw, ball in the mouth", "edge_2", {103, 62}, {95, 75}, true},
      {"lower right cushion's right jaw, ball beside", "edge_1", {1020, 62}, {1010, 81}, false},
      {"lower right cushion's right jaw, ball in the mouth", "edge_1", {1020, 62}, {1030, 75}, true},
      {"right cushion's lower jaw, ball beside", "edge_2", {1060, 105}, {1041, 120}, false},
  };
  auto b = Ball::create(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Node* jaw = bodyNode(*t.table, c.jaw, c.jawAt);
    ASSERT_NE(jaw, nullptr);
    b->setPosition(c.ball);
    EXPECT_EQ(PhysicsLayer::checkEdge(jaw, b.get()), c.stands);
    EXPECT_EQ(PhysicsLayer::checkEdge(b.get(), jaw), c.stands);
  }
  // A face, or another ball, always stands.
  eng::Node* face = bodyNode(*t.table, "a1", {65, 105});
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(PhysicsLayer::checkEdge(face, b.get()));
  auto other = Ball::create(4);
  EXPECT_TRUE(PhysicsLayer::checkEdge(other.get(), b.get()));
}

TEST_F(WorldOnly, ABallInAPocketMouthBouncesOffAJawWithHalfItsSpeed) {
  // The left cushion's lower jaw runs from (65, 105) to (45, 80); its normal
  // on the mouth side points down and to the right.
  const eng::Vec2 along = eng::Vec2{-20, -25} / std::sqrt(20.0f * 20 + 25 * 25);
  const eng::Vec2 normal{-along.y, along.x};
  ASSERT_GT(normal.x, 0);
  const eng::Vec2 mid{55, 92.5f};
  Ball* b = ball(3, mid + normal * 22, normal * -300);
  t.frames(3);
  const eng::Vec2 v = b->getVelocity();
  EXPECT_NEAR(v.length(), 150, 3);
  EXPECT_NEAR(v.x / v.length(), normal.x, 0.02f);
  EXPECT_NEAR(v.y / v.length(), normal.y, 0.02f);
}

TEST_F(WorldOnly, ABallOnACushionFaceBouncesBackAtFullSpeed) {
  Ball* b = ball(3, {300, 100}, {0, -400});
  t.frames(10);
  EXPECT_NEAR(b->getVelocity().y, 400, 1);
  EXPECT_NEAR(b->getVelocity().x, 0, 1e-3f);
}

TEST(TableRings, TheTableSideOfEachRingIsTheSideFacingTheCloth) {
  TableScene t;
  struct Case {
    const char* ring;
    eng::Vec2 offset;  // from the ring's centre
    bool tableSide;
  };
  const Case cases[] = {
      {"d1", {10, 10}, true},   {"d1", {10, -10}, false}, {"d1", {-10, 10}, false},
      {"d2", {10, -10}, true},  {"d2", {10, 10}, false},  {"d3", {0, 10}, true},
      {"d3", {0, -10}, false},  {"d4", {0, -10}, true},   {"d4", {5, 10}, false},
      {"d5", {-10, 10}, true},  {"d5", {10, 10}, false},  {"d6", {-10, -10}, true},
      {"d6", {-10, 10}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ring) + " " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
    eng::Node* ring = t.table->getChildByName(c.ring);
    ASSERT_NE(ring, nullptr);
    const eng::Vec2 p = ring->getPosition() + c.offset;
    EXPECT_EQ(PhysicsLayer::holeBodyCollision(ring, p.x, p.y), c.tableSide);
  }
}

TEST_F(WorldOnly, ADroppedBallFromTheTableSidePassesIntoTheRingAndStaysInside) {
  const eng::Vec2 centre = G().geo.hole[1];
  const eng::Vec2 in = eng::Vec2{-1, -1} / std::sqrt(2.0f);
  Ball* b = ball(3, centre - in * 45, in * 250, ball_mask::dropped);
  float farthest = 0;
  bool entered = false;
  for (int i = 0; i < 90; ++i) {
    t.frame();
    const float d = b->getPosition().distance(centre);
    if (d < 10) entered = true;
    if (entered) farthest = std::max(farthest, d);
  }
  EXPECT_TRUE(entered);
  // Held by the ring: its centre never gets farther than the ring's radius
  // less its own.
  EXPECT_LT(farthest, 29 - 18 + 2);
}

TEST_F(WorldOnly, ADroppedBallNearTheCentreBouncesOffTheTableSideToo) {
  const eng::Vec2 centre = G().geo.hole[1];
  Ball* b = ball(3, centre + eng::Vec2{7, 7}, {150, 150}, ball_mask::dropped);
  float farthest = 0;
  for (int i = 0; i < 60; ++i) {
    t.frame();
    farthest = std::max(farthest, b->getPosition().distance(centre));
  }
  EXPECT_LT(farthest, 29 - 18 + 2);
}

TEST_F(WorldOnly, ABallInPlayNeverMeetsAPocketRingOrAMouthClosure) {
  // Straight through pocket 1's ring and across both of its closures.
  Ball* b = ball(3, {100, 98}, {-600, -600});
  t.frames(20);
  EXPECT_NEAR(b->getVelocity().x, -600, 1);
  EXPECT_NEAR(b->getVelocity().y, -600, 1);
  EXPECT_LT(b->getPositionX(), 0);
}

TEST(TableJaws, OnTheNineBallBreakAJawTouchedFromBesideCountsThoughIgnored) {
  TableScene t({.mode = mode_sing9});
  t.driver = false;
  t.clearObjectBalls();
  // Overlapping both the left face and the start of its lower jaw, from beside.
  Ball* b = t.table->createBall(3, {75, 112});
  Table::balls[3] = b;
  G().match.isServerBall = true;
  t.frame();
  int withRail = 0;
  for (auto [a, c] : t.host.player.kicks)
    if ((a == 3 && c == rail_left) || (a == rail_left && c == 3)) ++withRail;
  EXPECT_EQ(withRail, 2);  // the face and the jaw
  EXPECT_TRUE(G().match.isMode9collision[3]);

  // After the break no cushion contact is reported.
  t.host.player.kicks.clear();
  G().match.isServerBall = false;
  t.table->placeBall(b, {500, 300});
  t.frame();
  t.table->placeBall(b, {75, 112});
  t.frame();
  EXPECT_TRUE(t.host.player.kicks.empty());
}

// A body bound to a node: the node shows where the body is, and a node the
// game moves takes its body along.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/core/Node.h"

namespace {

using namespace physics_test;
using eng::Node;

class PhysicsNodeSync : public ::testing::Test {
 protected:
  void SetUp() override {
    node = Node::create();
    node->setPosition({100, 200});
    ball = PhysicsBody::createCircle(kBallRadius, {1, 1, 0});
    ball->setNode(node.get());
    world.addBody(ball);
  }

  PhysicsWorld world;
  eng::NodePtr node;
  std::shared_ptr<PhysicsBody> ball;
};

TEST_F(PhysicsNodeSync, bindingMovesTheBodyToTheNodeAndEachStepWritesItBack) {
  EXPECT_EQ(ball->getPosition(), Vec2(100, 200));
  ball->setVelocity({600, 0});

  stepTimes(world, 3);

  EXPECT_NEAR(node->getPosition().x, 110, 1e-3);
  EXPECT_EQ(node->getPosition(), ball->getPosition());
}

TEST_F(PhysicsNodeSync, rotationReachesTheNodeOnlyWhileRotationIsEnabled) {
  ball->setAngularVelocity(90);
  world.step(0.5f);
  EXPECT_NEAR(node->getRotation(), 45, 1e-3) << "degrees clockwise, as nodes turn";

  ball->setRotationEnable(false);
  node->setRotation(30);
  world.step(0.5f);
  EXPECT_FLOAT_EQ(node->getRotation(), 30) << "a locked body leaves its node's rotation alone";
}

TEST_F(PhysicsNodeSync, settingTheBodysPositionMovesTheNodeAtOnce) {
  ball->setPosition({300, 400});
  EXPECT_EQ(node->getPosition(), Vec2(300, 400));
}

TEST_F(PhysicsNodeSync, aNodeMovedByTheGameTakesItsBodyAlong) {
  // As an action gliding the cue ball back would.
  node->setPosition({500, 300});
  EXPECT_EQ(ball->getPosition(), Vec2(500, 300)) << "answered at once";
  world.step(kStrokeStep);
  EXPECT_EQ(ball->getPosition(), Vec2(500, 300));
  EXPECT_EQ(node->getPosition(), Vec2(500, 300));

  // Queries see the move without waiting for a step.
  node->setPosition({700, 300});
  int hits = 0;
  world.rayCast({600, 300}, {800, 300}, [&](PhysicsWorld&, const eng::RayCastInfo& info) {
    EXPECT_NEAR(info.contact.x, 700 - kBallRadius, 1e-3);
    return ++hits, true;
  });
  EXPECT_EQ(hits, 1);
}

TEST_F(PhysicsNodeSync, theBodyFollowsItsNodesScaleAndKeepsItsMass) {
  const float mass = ball->getMass();
  node->setScale(0.92f);
  world.step(kStrokeStep);
  EXPECT_NEAR(ball->getShape(0)->getRadius(), 16.56f, 1e-4);
  EXPECT_FLOAT_EQ(ball->getMass(), mass);
}

TEST_F(PhysicsNodeSync, aDestroyedNodeEndsTheBindingWithoutHarm) {
  ball->setVelocity({600, 0});
  node.reset();
  EXPECT_EQ(ball->getNode(), nullptr);
  stepTimes(world, 3);
  EXPECT_NEAR(ball->getPosition().x, 110, 1e-3);
}

TEST_F(PhysicsNodeSync, staticEdgesSitOnTheirNodesToo) {
  // The table's jaws: a node at the face's end, the segment relative to it.
  auto jawNode = Node::create();
  jawNode->setPosition({65, 105});
  auto jaw = PhysicsBody::createEdgeSegment({0, 0}, {-20, -25});
  jaw->setNode(jawNode.get());
  world.addBody(jaw);
  EXPECT_EQ(jaw->getPosition(), Vec2(65, 105));
  int hits = 0;
  world.queryPoint({55, 92.5f}, [&](PhysicsWorld&, eng::PhysicsShape& s) {
    EXPECT_EQ(s.getBody(), jaw.get());
    return ++hits, true;
  });
  EXPECT_EQ(hits, 1);
}

}  // namespace

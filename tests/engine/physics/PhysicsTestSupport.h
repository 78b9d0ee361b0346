// Small builders shared by the physics tests: a ball, a wall, and a listener
// that counts what it hears.
#pragma once

#include <functional>
#include <memory>

#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using eng::PhysicsBody;
using eng::PhysicsContact;
using eng::PhysicsContactListener;
using eng::PhysicsContactPreSolve;
using eng::PhysicsMaterial;
using eng::PhysicsWorld;
using eng::Vec2;

// The game's ball size.
constexpr float kBallRadius = 18.0f;
// The game's sub-step during a stroke.
constexpr float kStrokeStep = 1.0f / 180.0f;

inline std::shared_ptr<PhysicsBody> addBall(PhysicsWorld& world, Vec2 at, Vec2 velocity = {},
                                            PhysicsMaterial material = {1, 1, 0}) {
  auto ball = PhysicsBody::createCircle(kBallRadius, material);
  ball->setRotationEnable(false);
  ball->setPosition(at);
  ball->setVelocity(velocity);
  world.addBody(ball);
  return ball;
}

inline std::shared_ptr<PhysicsBody> addWall(PhysicsWorld& world, Vec2 a, Vec2 b, PhysicsMaterial material = {1, 1, 0},
                                            float border = 1.0f) {
  auto wall = PhysicsBody::createEdgeSegment(a, b, material, border);
  world.addBody(wall);
  return wall;
}

inline void setMasks(PhysicsBody& body, uint32_t category, uint32_t collision, uint32_t contactTest) {
  body.setCategoryBitmask(category);
  body.setCollisionBitmask(collision);
  body.setContactTestBitmask(contactTest);
}

// Counts every callback and answers begin and pre-solve through the
// optional deciders (accepting when they are empty).
struct CountingListener {
  int begins = 0;
  int preSolves = 0;
  int postSolves = 0;
  int separates = 0;
  std::function<bool(PhysicsContact&)> decideBegin;
  std::function<bool(PhysicsContact&, PhysicsContactPreSolve&)> decidePreSolve;
  std::function<void(PhysicsContact&)> onSeparate;

  int attach(PhysicsWorld& world) {
    PhysicsContactListener listener;
    listener.onContactBegin = [this](PhysicsContact& c) {
      ++begins;
      return decideBegin ? decideBegin(c) : true;
    };
    listener.onContactPreSolve = [this](PhysicsContact& c, PhysicsContactPreSolve& s) {
      ++preSolves;
      return decidePreSolve ? decidePreSolve(c, s) : true;
    };
    listener.onContactPostSolve = [this](PhysicsContact&, const eng::PhysicsContactPostSolve&) { ++postSolves; };
    listener.onContactSeparate = [this](PhysicsContact& c) {
      ++separates;
      if (onSeparate) onSeparate(c);
    };
    return world.addContactListener(std::move(listener));
  }
};

inline void stepTimes(PhysicsWorld& world, int steps, float dt = kStrokeStep) {
  for (int i = 0; i < steps; ++i) world.step(dt);
}

}  // namespace physics_test

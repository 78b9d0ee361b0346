// What a contact callback is told about a touching pair of shapes, and what
// it may change about the pair's resolution.
#pragma once

#include <array>

#include "engine/core/Types.h"

struct cpArbiter;

namespace eng {

class PhysicsBody;
class PhysicsShape;
class PhysicsWorld;

class PhysicsContact {
 public:
  enum class Event { Begin, PreSolve, PostSolve, Separate };
  static constexpr int kMaxPoints = 2;

  Event getEvent() const { return event_; }
  PhysicsWorld* getWorld() const { return world_; }
  PhysicsShape* getShapeA() const { return shapeA_; }
  PhysicsShape* getShapeB() const { return shapeB_; }
  PhysicsBody* getBodyA() const { return bodyA_; }
  PhysicsBody* getBodyB() const { return bodyB_; }

  // Contact points in world space, on the surface of shape A; none in a
  // separate callback.
  int getPointCount() const { return pointCount_; }
  Vec2 getPoint(int i) const { return points_[static_cast<size_t>(i)]; }
  // Unit normal pointing from shape A towards shape B; (0, 0) in separate.
  Vec2 getNormal() const { return normal_; }
  // How deep the shapes overlap at point i (positive when overlapping).
  float getPenetration(int i) const { return depths_[static_cast<size_t>(i)]; }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldCallbacks;
  PhysicsContact() = default;

  Event event_ = Event::Begin;
  PhysicsWorld* world_ = nullptr;
  PhysicsShape* shapeA_ = nullptr;
  PhysicsShape* shapeB_ = nullptr;
  PhysicsBody* bodyA_ = nullptr;
  PhysicsBody* bodyB_ = nullptr;
  int pointCount_ = 0;
  std::array<Vec2, kMaxPoints> points_{};
  std::array<float, kMaxPoints> depths_{};
  Vec2 normal_;
};

// Handed to pre-solve callbacks: this step's resolution of the pair. The
// restitution and friction start as the products of the two shapes' values.
class PhysicsContactPreSolve {
 public:
  float getRestitution() const;
  void setRestitution(float restitution);
  float getFriction() const;
  void setFriction(float friction);
  // Relative surface velocity of the two shapes, design points per second.
  Vec2 getSurfaceVelocity() const;
  void setSurfaceVelocity(Vec2 velocity);
  // Ignores the pair until it separates, as a refusal in begin would. (A
  // pre-solve callback that returns false refuses this step only.)
  void ignore() { ignored_ = true; }
  bool isIgnored() const { return ignored_; }

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldCallbacks;
  explicit PhysicsContactPreSolve(cpArbiter* arbiter) : arbiter_(arbiter) {}
  cpArbiter* arbiter_;
  bool ignored_ = false;
};

// Handed to post-solve callbacks: how the pair was resolved in this step.
struct PhysicsContactPostSolve {
  float restitution = 0;
  float friction = 0;
  // Impulse applied to shape A's body by B's, including friction
  // (mass × design points per second).
  Vec2 totalImpulse;
};

}  // namespace eng

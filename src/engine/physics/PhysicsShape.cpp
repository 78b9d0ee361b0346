/*
 * Wraps one Chipmunk shape and keeps its unscaled geometry beside it. Area and moment come from
 * the unscaled values, while the radius, offset and end point getters read the scaled ones back
 * from Chipmunk. Surface setters update the stored material and the Chipmunk shape together; a
 * density change makes the body derive its mass again.
 */
#include "engine/physics/PhysicsShape.h"

#include <cmath>

#include "engine/physics/ChipmunkConvert.h"
// After chipmunk.h, which it needs: the geometry setters used for scaling.
#include <chipmunk/chipmunk_unsafe.h>
#include "engine/physics/PhysicsBody.h"

namespace eng {

using namespace cpconv;

PhysicsShape::PhysicsShape(PhysicsBody* body, Type type, const PhysicsMaterial& material)
    : body_(body), type_(type), material_(material) {}

PhysicsShape::~PhysicsShape() {
  if (shape_) cpShapeFree(shape_);
}

void PhysicsShape::setRestitution(float restitution) {
  material_.restitution = restitution;
  cpShapeSetElasticity(shape_, restitution);
}

void PhysicsShape::setFriction(float friction) {
  material_.friction = friction;
  cpShapeSetFriction(shape_, friction);
}

void PhysicsShape::setDensity(float density) {
  material_.density = density;
  body_->recomputeMass();
}

// Chipmunk counts the rounded border of an edge: length 10 with border 1 gives 20 + π, about
// 23.14.
float PhysicsShape::getArea() const {
  if (type_ == Type::Circle) return static_cast<float>(cpAreaForCircle(0, baseRadius_));
  return static_cast<float>(cpAreaForSegment(toCp(baseA_), toCp(baseB_), border_));
}

float PhysicsShape::getRadius() const {
  return type_ == Type::Circle ? static_cast<float>(cpCircleShapeGetRadius(shape_)) : 0.0f;
}

Vec2 PhysicsShape::getOffset() const {
  return type_ == Type::Circle ? toVec(cpCircleShapeGetOffset(shape_)) : Vec2{};
}

Vec2 PhysicsShape::getPointA() const {
  return type_ == Type::EdgeSegment ? toVec(cpSegmentShapeGetA(shape_)) : Vec2{};
}

Vec2 PhysicsShape::getPointB() const {
  return type_ == Type::EdgeSegment ? toVec(cpSegmentShapeGetB(shape_)) : Vec2{};
}

// Starts from the unscaled geometry at each call, so scales do not pile up: radius 10 scaled by 2
// and then by 3 ends at 30, not 60. An edge's border is not scaled.
void PhysicsShape::applyScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  if (type_ == Type::Circle) {
    // A circle stays a circle: its radius follows the horizontal scale.
    cpCircleShapeSetRadius(shape_, baseRadius_ * std::fabs(sx));
    cpCircleShapeSetOffset(shape_, cpv(baseOffset_.x * sx, baseOffset_.y * sy));
  } else {
    cpSegmentShapeSetEndpoints(shape_, cpv(baseA_.x * sx, baseA_.y * sy), cpv(baseB_.x * sx, baseB_.y * sy));
  }
}

double PhysicsShape::momentFor(double mass) const {
  if (type_ == Type::Circle) return cpMomentForCircle(mass, 0, baseRadius_, toCp(baseOffset_));
  return cpMomentForSegment(mass, toCp(baseA_), toCp(baseB_), border_);
}

}  // namespace eng

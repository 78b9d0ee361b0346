// One collision shape of a physics body: a circle or a straight edge.
//
// Shapes are created and owned by their PhysicsBody (see its create*
// functions); a shape never outlives its body. Geometry is given in the
// body's own space, in design points, and follows the body's scale.
#pragma once

#include "engine/core/Types.h"
#include "engine/physics/PhysicsMaterial.h"

struct cpShape;

namespace eng {

class PhysicsBody;

class PhysicsShape {
 public:
  enum class Type { Circle, EdgeSegment };

  ~PhysicsShape();
  PhysicsShape(const PhysicsShape&) = delete;
  PhysicsShape& operator=(const PhysicsShape&) = delete;

  Type getType() const { return type_; }
  PhysicsBody* getBody() const { return body_; }

  // Surface values; a contact multiplies those of its two shapes.
  float getRestitution() const { return material_.restitution; }
  void setRestitution(float restitution);
  float getFriction() const { return material_.friction; }
  void setFriction(float friction);
  // Changing the density recomputes the body's mass (PhysicsBody::setMass
  // overrides it again).
  float getDensity() const { return material_.density; }
  void setDensity(float density);
  const PhysicsMaterial& getMaterial() const { return material_; }

  // Area at the body's unscaled size, in square design points: the mass is
  // always computed from it, so scaling a body never changes its mass.
  float getArea() const;

  // Circle: radius and centre offset in body space, as currently scaled.
  float getRadius() const;
  Vec2 getOffset() const;
  // Edge: end points in body space as currently scaled, and the border, the
  // radius of the rounded band around the segment (a circle touches the edge
  // when its centre is radius + border from the segment's line).
  Vec2 getPointA() const;
  Vec2 getPointB() const;
  float getBorder() const { return border_; }

 private:
  friend class PhysicsBody;
  friend class PhysicsWorld;
  PhysicsShape(PhysicsBody* body, Type type, const PhysicsMaterial& material);
  // Re-derives the Chipmunk geometry from the unscaled geometry.
  void applyScale(float sx, float sy);
  double momentFor(double mass) const;

  PhysicsBody* body_;
  Type type_;
  PhysicsMaterial material_;
  cpShape* shape_ = nullptr;
  // Unscaled geometry in body space.
  Vec2 baseOffset_;
  float baseRadius_ = 0;
  Vec2 baseA_, baseB_;
  float border_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace eng

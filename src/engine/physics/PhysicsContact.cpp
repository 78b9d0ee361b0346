/*
 * Reads and overrides, through the Chipmunk arbiter, the restitution, friction and surface
 * velocity that one touching pair is resolved with; a setter given a NaN or infinite value leaves
 * the arbiter as it was.
 */
#include "engine/physics/PhysicsContact.h"

#include <cmath>

#include "engine/physics/ChipmunkConvert.h"

namespace eng {

using namespace cpconv;

float PhysicsContactPreSolve::getRestitution() const { return static_cast<float>(cpArbiterGetRestitution(arbiter_)); }

// An override lasts for one step, because pre-solve writes the shapes' product again before it
// asks the listeners.
void PhysicsContactPreSolve::setRestitution(float restitution) {
  if (std::isfinite(restitution)) cpArbiterSetRestitution(arbiter_, restitution);
}

float PhysicsContactPreSolve::getFriction() const { return static_cast<float>(cpArbiterGetFriction(arbiter_)); }

void PhysicsContactPreSolve::setFriction(float friction) {
  if (std::isfinite(friction)) cpArbiterSetFriction(arbiter_, friction);
}

Vec2 PhysicsContactPreSolve::getSurfaceVelocity() const { return toVec(cpArbiterGetSurfaceVelocity(arbiter_)); }

void PhysicsContactPreSolve::setSurfaceVelocity(Vec2 velocity) {
  if (finite(velocity)) cpArbiterSetSurfaceVelocity(arbiter_, toCp(velocity));
}

}  // namespace eng

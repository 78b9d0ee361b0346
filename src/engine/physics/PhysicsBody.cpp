/*
 * Wraps a Chipmunk body with its shapes and keeps it in step with a scene node. The creation
 * functions attach the shapes first and then derive the mass from density and area. The synced
 * values record what body and node last agreed on, so a node value that differs from them counts
 * as a move by the game. pullFromNode carries such moves into Chipmunk, and pushToNode writes the
 * body's place back and renews the record. Changes that affect the space are handed to the world's
 * syncBody.
 */
#include "engine/physics/PhysicsBody.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/ChipmunkConvert.h"
#include "engine/physics/PhysicsWorld.h"
// For the solver's pending overlap correction (see clearPositionCorrection).
#include <chipmunk/chipmunk_structs.h>

namespace eng {

using namespace cpconv;

namespace {

// Chipmunk's velocity integration, with the body's own gravity switch and
// damping (Chipmunk's space-wide damping stays at 1, none).
void integrateVelocity(cpBody* cbody, cpVect gravity, cpFloat damping, cpFloat dt) {
  // Relies on the constructor having stored the PhysicsBody as user data, so this function suits
  // only bodies made there.
  auto* body = static_cast<PhysicsBody*>(cpBodyGetUserData(cbody));
  cpBodyUpdateVelocity(cbody, body->isGravityEnabled() ? gravity : cpvzero, damping, dt);
  if (body->getLinearDamping() > 0) {
    // Exponential decay makes the result independent of the step size: damping 1 leaves about 61%
    // after 0.5 s, whether taken as one step or as two of 0.25 s.
    cpBodySetVelocity(cbody, cpvmult(cpBodyGetVelocity(cbody), std::exp(-body->getLinearDamping() * dt)));
  }
  if (body->getAngularDamping() > 0) {
    cpBodySetAngularVelocity(cbody, cpBodyGetAngularVelocity(cbody) * std::exp(-body->getAngularDamping() * dt));
  }
}

}  // namespace

PhysicsBody::PhysicsBody(bool dynamic) : dynamic_(dynamic) {
  // Mass 1 and an infinite moment are starting values that hold until recomputeMass runs, once the
  // shapes are attached.
  body_ = dynamic ? cpBodyNew(1, INFINITY) : cpBodyNewStatic();
  cpBodySetUserData(body_, this);
  cpBodySetVelocityUpdateFunc(body_, &integrateVelocity);
}

PhysicsBody::~PhysicsBody() {
  // A body in a space is always held by its world, so it is out of every
  // space by now; shapes go first as they point at the body.
  shapes_.clear();
  cpBodyFree(body_);
}

// [SECTION] creation -----------------------------------------------------------

std::shared_ptr<PhysicsBody> PhysicsBody::createCircle(float radius, const PhysicsMaterial& material,
                                                       Vec2 offset) {
  // Written as a negated comparison so that NaN, which fails every comparison, is caught along
  // with negative values.
  if (!(radius >= 0) || !std::isfinite(radius)) {
    log("PhysicsBody::createCircle: the radius must be a number of at least 0 (got %g); using 0",
        static_cast<double>(radius));
    radius = 0;
  }
  if (!finite(offset)) offset = {};
  std::shared_ptr<PhysicsBody> body(new PhysicsBody(true));
  std::unique_ptr<PhysicsShape> shape(new PhysicsShape(body.get(), PhysicsShape::Type::Circle, material));
  shape->baseRadius_ = radius;
  shape->baseOffset_ = offset;
  shape->shape_ = cpCircleShapeNew(body->body_, radius, toCp(offset));
  cpShapeSetElasticity(shape->shape_, material.restitution);
  cpShapeSetFriction(shape->shape_, material.friction);
  // Chipmunk keeps this raw pointer. It stays valid when the unique_ptr moves into shapes_,
  // because the shape object itself does not move.
  cpShapeSetUserData(shape->shape_, shape.get());
  body->shapes_.push_back(std::move(shape));
  // Must follow the push_back, since the mass is summed over shapes_.
  body->recomputeMass();
  return body;
}

// Expects finite, distinct end points and a valid border, which makeEdges checks. It leaves the
// mass alone, so that makeEdges can compute it once after the last edge.
void PhysicsBody::addSegment(Vec2 a, Vec2 b, const PhysicsMaterial& material, float border) {
  std::unique_ptr<PhysicsShape> shape(new PhysicsShape(this, PhysicsShape::Type::EdgeSegment, material));
  shape->baseA_ = a;
  shape->baseB_ = b;
  shape->border_ = border;
  shape->shape_ = cpSegmentShapeNew(body_, toCp(a), toCp(b), border);
  cpShapeSetElasticity(shape->shape_, material.restitution);
  cpShapeSetFriction(shape->shape_, material.friction);
  cpShapeSetUserData(shape->shape_, shape.get());
  shapes_.push_back(std::move(shape));
}

// Shared by the three edge creators; `what` names the caller in the log. Bad input never yields
// null: a bad border becomes 0, bad edges are skipped, and too few points give a static body
// without edges.
std::shared_ptr<PhysicsBody> PhysicsBody::makeEdges(const std::vector<Vec2>& points, bool closed,
                                                    const PhysicsMaterial& material, float border,
                                                    const char* what) {
  if (!(border >= 0) || !std::isfinite(border)) {
    log("PhysicsBody::%s: the border must be a number of at least 0 (got %g); using 0", what,
        static_cast<double>(border));
    border = 0;
  }
  std::shared_ptr<PhysicsBody> body(new PhysicsBody(false));
  const size_t n = points.size();
  // Two points closed into a loop would lay the same edge twice, so a polygon needs three.
  const size_t needed = closed ? 3 : 2;
  if (n < needed) {
    log("PhysicsBody::%s: needs at least %zu points, got %zu; the body has no edges", what, needed, n);
  } else {
    const size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
      Vec2 a = points[i];
      // The wrap only takes effect for a closed shape: with 4 points, i = 3 joins point 3 to point
      // 0, while an open chain stops after i = 2.
      Vec2 b = points[(i + 1) % n];
      // A segment of zero length has no direction to push along.
      if (!finite(a) || !finite(b) || a == b) {
        log("PhysicsBody::%s: skipping edge %zu, from (%g, %g) to (%g, %g)", what, i, static_cast<double>(a.x),
            static_cast<double>(a.y), static_cast<double>(b.x), static_cast<double>(b.y));
        continue;
      }
      body->addSegment(a, b, material, border);
    }
  }
  // The body is static here, so this only records mass_; Chipmunk is given it when
  // applyMassToChipmunk runs on a dynamic body.
  body->recomputeMass();
  return body;
}

std::shared_ptr<PhysicsBody> PhysicsBody::createEdgeSegment(Vec2 a, Vec2 b, const PhysicsMaterial& material,
                                                            float border) {
  return makeEdges({a, b}, false, material, border, "createEdgeSegment");
}

std::shared_ptr<PhysicsBody> PhysicsBody::createEdgePolygon(const std::vector<Vec2>& points,
                                                            const PhysicsMaterial& material, float border) {
  return makeEdges(points, true, material, border, "createEdgePolygon");
}

std::shared_ptr<PhysicsBody> PhysicsBody::createEdgeChain(const std::vector<Vec2>& points,
                                                          const PhysicsMaterial& material, float border) {
  return makeEdges(points, false, material, border, "createEdgeChain");
}

// [SECTION] state ----------------------------------------------------------------

void PhysicsBody::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Outside any world only the flag changes, as requestSync then looks at nothing but the body
  // type.
  requestSync();
}

void PhysicsBody::setDynamic(bool dynamic) {
  if (dynamic_ == dynamic) return;
  dynamic_ = dynamic;
  if (!dynamic) {
    // Cleared now because the velocity setters ignore a body that is not dynamic, so a leftover
    // speed could not be removed through them.
    cpBodySetVelocity(body_, cpvzero);
    cpBodySetAngularVelocity(body_, 0);
  }
  requestSync();
}

void PhysicsBody::setRotationEnable(bool enabled) {
  rotationEnabled_ = enabled;
  // An infinite moment stops forces from changing the spin but keeps the spin already there, so it
  // has to be zeroed separately.
  if (!enabled) cpBodySetAngularVelocity(body_, 0);
  applyMassToChipmunk();
}

PhysicsWorld* PhysicsBody::spaceWorld() const {
  cpSpace* space = cpBodyGetSpace(body_);
  return space ? static_cast<PhysicsWorld*>(cpSpaceGetUserData(space)) : nullptr;
}

void PhysicsBody::requestSync() {
  // With no world_ set, the body may still sit in a space; that space's user data then leads to
  // the world that has to act.
  if (PhysicsWorld* world = world_ ? world_ : spaceWorld()) {
    world->syncBody(*this);
    return;
  }
  // In no world: only the body type needs bringing in line.
  const bool isDynamicNow = cpBodyGetType(body_) == CP_BODY_TYPE_DYNAMIC;
  if (isDynamicNow != dynamic_) {
    cpBodySetType(body_, dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    // Chipmunk resets mass and moment when a body turns dynamic, so both are set again. After a
    // switch to static this call returns at once.
    applyMassToChipmunk();
  }
}

void PhysicsBody::reindex() {
  if (!inSpace_) return;
  if (PhysicsWorld* world = spaceWorld()) {
    // Raised before the call so that the flag is already set when syncBody receives the body.
    needsReindex_ = true;
    world->syncBody(*this);
  }
}

// [SECTION] position and motion --------------------------------------------------

Vec2 PhysicsBody::getPosition() const {
  // A node the game has just moved is where the body will be at the next
  // step or query; answer that already.
  if (Node* node = liveNode()) {
    Vec2 p = node->getPosition();
    if (p != syncedPosition_ && finite(p)) return p;
  }
  // Also the answer when the node's position is not finite, so a bad node value does not reach the
  // caller.
  return toVec(cpBodyGetPosition(body_));
}

void PhysicsBody::setPosition(Vec2 position) {
  if (!finite(position)) {
    log("PhysicsBody::setPosition: ignoring (%g, %g) on body tag %d", static_cast<double>(position.x),
        static_cast<double>(position.y), tag_);
    return;
  }
  cpBodySetPosition(body_, toCp(position));
  clearPositionCorrection();
  reindex();
  // Overwrites a node move not yet pulled, which pullFromNode would otherwise carry into the body
  // in place of this position.
  pushToNode();
}

void PhysicsBody::clearPositionCorrection() {
  // Chipmunk pushes overlapping bodies apart with a pseudo-velocity that it
  // applies at the start of the next step. A body put somewhere on purpose,
  // or leaving a space, must not drift by what its old overlaps asked for.
  body_->v_bias = cpvzero;
  body_->w_bias = 0;
}

float PhysicsBody::getRotation() const {
  // With rotation disabled the node's angle is its own affair, and the body's angle is the answer.
  if (Node* node = liveNode(); node && rotationEnabled_) {
    float r = node->getRotation();
    if (r != syncedRotation_ && std::isfinite(r)) return r;
  }
  return toDegreesCw(cpBodyGetAngle(body_));
}

// Turns the body even when rotation is disabled, but pushToNode then leaves the node's angle as it
// is.
void PhysicsBody::setRotation(float degreesClockwise) {
  if (!std::isfinite(degreesClockwise)) return;
  cpBodySetAngle(body_, toRadiansCcw(degreesClockwise));
  reindex();
  pushToNode();
}

Vec2 PhysicsBody::getVelocity() const { return toVec(cpBodyGetVelocity(body_)); }

void PhysicsBody::setVelocity(Vec2 velocity) {
  if (!finite(velocity)) {
    log("PhysicsBody::setVelocity: ignoring (%g, %g) on body tag %d", static_cast<double>(velocity.x),
        static_cast<double>(velocity.y), tag_);
    return;
  }
  // A static body with a velocity would drag what touches it.
  if (!dynamic_) return;
  cpBodySetVelocity(body_, toCp(velocity));
}

float PhysicsBody::getAngularVelocity() const { return toDegreesCw(cpBodyGetAngularVelocity(body_)); }

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond) || !dynamic_ || !rotationEnabled_) return;
  // The angle conversion fits speeds as well, being a plain factor: 90 degrees per second
  // clockwise becomes about -1.571 radians per second.
  cpBodySetAngularVelocity(body_, toRadiansCcw(degreesPerSecond));
}

void PhysicsBody::applyImpulse(Vec2 impulse) { applyImpulse(impulse, {}); }

void PhysicsBody::applyImpulse(Vec2 impulse, Vec2 offset) {
  if (!finite(impulse) || !finite(offset)) {
    log("PhysicsBody::applyImpulse: ignoring (%g, %g) on body tag %d", static_cast<double>(impulse.x),
        static_cast<double>(impulse.y), tag_);
    return;
  }
  // dynamic_ is the type asked for and Chipmunk's is the type in force; an impulse needs both to
  // be dynamic.
  if (!dynamic_ || cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) return;
  // The offset runs along the world's axes and does not turn with the body. An impulse of (10, 0)
  // at offset (0, 2) pushes right above the centre and so spins the body clockwise.
  cpBodyApplyImpulseAtWorldPoint(body_, toCp(impulse), cpvadd(cpBodyGetPosition(body_), toCp(offset)));
  if (!rotationEnabled_) cpBodySetAngularVelocity(body_, 0);
}

// [SECTION] mass and material ----------------------------------------------------

void PhysicsBody::setMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    log("PhysicsBody::setMass: the mass must be a positive number (got %g); kept %g", static_cast<double>(mass),
        static_cast<double>(mass_));
    return;
  }
  // The given mass lasts until the next recomputeMass, which clears this mark.
  massOverridden_ = true;
  mass_ = mass;
  applyMassToChipmunk();
}

void PhysicsBody::recomputeMass() {
  massOverridden_ = false;
  double total = 0;
  for (const auto& shape : shapes_) total += static_cast<double>(shape->getDensity()) * shape->getArea();
  // Densities 2 and 1 on areas 3 and 4 give 6 + 4 = 10. Shapes without area or density sum to 0,
  // and the mass falls back to 1 because a dynamic body needs a positive one.
  mass_ = total > 0 && std::isfinite(total) ? static_cast<float>(total) : 1.0f;
  applyMassToChipmunk();
}

float PhysicsBody::getMoment() const {
  if (cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) return INFINITY;
  return static_cast<float>(cpBodyGetMoment(body_));
}

void PhysicsBody::applyMassToChipmunk() {
  // Chipmunk refuses a mass on a static body. mass_ keeps the value, so this has to run again once
  // the body is dynamic.
  if (cpBodyGetType(body_) != CP_BODY_TYPE_DYNAMIC) return;
  cpBodySetMass(body_, mass_);
  // Infinity means the body cannot be turned; it stays so when rotation is disabled or there are
  // no shapes.
  double moment = INFINITY;
  if (rotationEnabled_ && !shapes_.empty()) {
    // Each shape's share of the mass follows its density × area; shapes of
    // no area share equally.
    double weightSum = 0;
    for (const auto& shape : shapes_) weightSum += static_cast<double>(shape->getDensity()) * shape->getArea();
    moment = 0;
    for (const auto& shape : shapes_) {
      // With mass 4 and weights 6 and 2, the shapes get shares 0.75 and 0.25, so masses 3 and 1.
      // Two shapes of no area get 2 each.
      double share = weightSum > 0 ? static_cast<double>(shape->getDensity()) * shape->getArea() / weightSum
                                   : 1.0 / static_cast<double>(shapes_.size());
      moment += shape->momentFor(mass_ * share);
    }
    // A moment of 0 has no usable inverse for the solver, so such a body is kept from turning
    // instead.
    if (!(moment > 0) || !std::isfinite(moment)) moment = INFINITY;
  }
  cpBodySetMoment(body_, moment);
}

// Replaces a mass given through setMass, since recomputeMass derives it afresh from the new
// density.
void PhysicsBody::setDensity(float density) {
  for (auto& shape : shapes_) shape->material_.density = density;
  recomputeMass();
}

void PhysicsBody::setRestitution(float restitution) {
  for (auto& shape : shapes_) shape->setRestitution(restitution);
}

void PhysicsBody::setFriction(float friction) {
  for (auto& shape : shapes_) shape->setFriction(friction);
}

// [SECTION] scale and node -------------------------------------------------------

void PhysicsBody::setScale(float sx, float sy) {
  if (!std::isfinite(sx) || !std::isfinite(sy)) return;
  if (sx == scaleX_ && sy == scaleY_) return;
  scaleX_ = sx;
  scaleY_ = sy;
  for (auto& shape : shapes_) shape->applyScale(sx, sy);
  // Comes after the shapes have changed, because the space would otherwise go on searching with
  // their old bounds.
  reindex();
}

Node* PhysicsBody::liveNode() const {
  if (!node_) return nullptr;
  // Only a node that was owned by a shared pointer can be seen to have died. Any other node must
  // outlive this link or be detached with setNode(nullptr).
  if (nodeWatched_ && nodeWatch_.expired()) return nullptr;
  return node_;
}

Node* PhysicsBody::getNode() const { return liveNode(); }

void PhysicsBody::setNode(Node* node) {
  node_ = node;
  nodeWatch_.reset();
  nodeWatched_ = false;
  if (!node) return;
  nodeWatch_ = node->weak_from_this();
  // A node without a shared owner gives a watch that is expired from the start; without this flag
  // liveNode would take it for dead.
  nodeWatched_ = !nodeWatch_.expired();
  // Take the node's place so the two start out together.
  syncedPosition_ = node->getPosition();
  syncedRotation_ = node->getRotation();
  syncedScale_ = {node->getScaleX(), node->getScaleY()};
  // A position that is not finite is recorded but not applied, so the body stays where it was.
  if (finite(syncedPosition_)) cpBodySetPosition(body_, toCp(syncedPosition_));
  if (rotationEnabled_ && std::isfinite(syncedRotation_)) cpBodySetAngle(body_, toRadiansCcw(syncedRotation_));
  if (scaleX_ != syncedScale_.x || scaleY_ != syncedScale_.y) {
    scaleX_ = syncedScale_.x;
    scaleY_ = syncedScale_.y;
    for (auto& shape : shapes_) shape->applyScale(scaleX_, scaleY_);
  }
  reindex();
}

void PhysicsBody::pullFromNode() {
  Node* node = liveNode();
  if (!node) return;
  bool moved = false;
  Vec2 p = node->getPosition();
  if (p != syncedPosition_ && finite(p)) {
    cpBodySetPosition(body_, toCp(p));
    clearPositionCorrection();
    // Recorded along with the move, so the same node position is not taken for a new move at the
    // next pull.
    syncedPosition_ = p;
    moved = true;
  }
  if (rotationEnabled_) {
    float r = node->getRotation();
    if (r != syncedRotation_ && std::isfinite(r)) {
      cpBodySetAngle(body_, toRadiansCcw(r));
      syncedRotation_ = r;
      moved = true;
    }
  }
  Vec2 s{node->getScaleX(), node->getScaleY()};
  if (s != syncedScale_) {
    syncedScale_ = s;
    // setScale reindexes by itself, so a change of scale does not set `moved`.
    setScale(s.x, s.y);
  }
  if (moved) reindex();
}

void PhysicsBody::pushToNode() {
  Node* node = liveNode();
  if (!node) return;
  node->setPosition(toVec(cpBodyGetPosition(body_)));
  // Read back from the node, not copied from the body, because later checks compare exactly. Any
  // rounding or adjustment on the way would otherwise look like a move by the game and overwrite
  // the body's finer double value.
  syncedPosition_ = node->getPosition();
  // With rotation disabled the game can turn the node freely, and the body's angle does not
  // overwrite it.
  if (rotationEnabled_) {
    node->setRotation(toDegreesCw(cpBodyGetAngle(body_)));
    syncedRotation_ = node->getRotation();
  }
}

}  // namespace eng

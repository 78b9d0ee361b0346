// A rigid body of the physics world: dynamic circles (balls) and static edges
// (cushions, jaws, pocket mouths and rings).
//
// Space: positions are in the world's coordinates (the game uses table
// coordinates, design points, y up). Shape geometry is in the body's own
// space, relative to its position. Angles follow the nodes' convention:
// degrees, positive clockwise on screen; angular velocity is in degrees per
// second, clockwise positive.
//
// Ownership: create a body with one of the create* functions, then hand it to
// PhysicsWorld::addBody, which keeps it alive while it is in the world.
//
// Masks: two bodies collide physically when each one's category shares a bit
// with the other's collision mask; their contact callbacks run when either
// one's category shares a bit with the other's contact-test mask. A pair that
// reports contacts without colliding behaves as a sensor: callbacks run, no
// impulse. Masks may be changed at any time, inside callbacks too; they are
// read again at every step of every contact.
//
// Node binding: a body bound to a node keeps the node where the body is.
// After each step the world writes the body's position (and rotation, when
// rotation is enabled) to the node, in the node's parent space, which the
// caller keeps equal to the world's space. A node the game moved, turned or
// scaled since the last sync takes its body along at the next step or query,
// so moving either the node or the body works.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

struct cpBody;

namespace eng {

class Node;
class PhysicsWorld;

class PhysicsBody : public std::enable_shared_from_this<PhysicsBody> {
 public:
  static constexpr uint32_t kAllBits = 0xFFFFFFFFu;

  // A dynamic circle of that radius centred at `offset` from the body's
  // position. Mass = density × π × radius².
  static std::shared_ptr<PhysicsBody> createCircle(float radius,
                                                   const PhysicsMaterial& material = kPhysicsMaterialDefault,
                                                   Vec2 offset = {});
  // A static straight edge from a to b (body space). `border` is the radius
  // of the rounded band around the segment, in design points.
  static std::shared_ptr<PhysicsBody> createEdgeSegment(Vec2 a, Vec2 b,
                                                        const PhysicsMaterial& material = kPhysicsMaterialDefault,
                                                        float border = 1.0f);
  // A static closed loop of edges through the points, the last joined back
  // to the first. Needs at least three points.
  static std::shared_ptr<PhysicsBody> createEdgePolygon(const std::vector<Vec2>& points,
                                                        const PhysicsMaterial& material = kPhysicsMaterialDefault,
                                                        float border = 1.0f);
  // A static open chain of edges through the points. Needs at least two.
  static std::shared_ptr<PhysicsBody> createEdgeChain(const std::vector<Vec2>& points,
                                                      const PhysicsMaterial& material = kPhysicsMaterialDefault,
                                                      float border = 1.0f);

  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // [SECTION] identity -------------------------------------------------------
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  std::any& userData() { return userData_; }
  const std::any& userData() const { return userData_; }

  // The world the body is in, or nullptr.
  PhysicsWorld* getWorld() const { return world_; }
  const std::vector<std::unique_ptr<PhysicsShape>>& getShapes() const { return shapes_; }
  PhysicsShape* getShape(size_t i) const { return i < shapes_.size() ? shapes_[i].get() : nullptr; }

  // [SECTION] masks ----------------------------------------------------------
  uint32_t getCategoryBitmask() const { return category_; }
  void setCategoryBitmask(uint32_t bits) { category_ = bits; }
  uint32_t getCollisionBitmask() const { return collision_; }
  void setCollisionBitmask(uint32_t bits) { collision_ = bits; }
  uint32_t getContactTestBitmask() const { return contactTest_; }
  void setContactTestBitmask(uint32_t bits) { contactTest_ = bits; }
  // Whether the two bodies push each other apart when they touch.
  bool collidesWith(const PhysicsBody& other) const {
    return (category_ & other.collision_) != 0 && (other.category_ & collision_) != 0;
  }
  // Whether contacts between the two bodies reach the contact listeners.
  bool reportsContactsWith(const PhysicsBody& other) const {
    return (category_ & other.contactTest_) != 0 || (other.category_ & contactTest_) != 0;
  }

  // [SECTION] state ----------------------------------------------------------
  // A disabled body stays in its world but takes no part in steps or queries.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Dynamic bodies move; static ones stay where they are put. Circles start
  // dynamic, edges static.
  bool isDynamic() const { return dynamic_; }
  void setDynamic(bool dynamic);
  // With rotation disabled the body never turns (infinite moment) and its
  // node's rotation is left alone.
  bool isRotationEnabled() const { return rotationEnabled_; }
  void setRotationEnable(bool enabled);
  // Whether the world's gravity acts on the body. The world's gravity is
  // zero unless set, so this matters only then.
  bool isGravityEnabled() const { return gravityEnabled_; }
  void setGravityEnable(bool enabled) { gravityEnabled_ = enabled; }

  // [SECTION] position and motion ------------------------------------------
  Vec2 getPosition() const;
  // Moves the body at once, and its node.
  void setPosition(Vec2 position);
  // Degrees clockwise.
  float getRotation() const;
  void setRotation(float degreesClockwise);
  // Design points per second.
  Vec2 getVelocity() const;
  void setVelocity(Vec2 velocity);
  // Degrees per second, clockwise positive.
  float getAngularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // Adds impulse / mass to the velocity (impulse at the centre of the body).
  void applyImpulse(Vec2 impulse);
  // An impulse at an offset from the centre, in world orientation; it also
  // spins the body when rotation is enabled.
  void applyImpulse(Vec2 impulse, Vec2 offset);
  // Velocity lost per second as a fraction: after t seconds the speed is
  // multiplied by exp(-damping × t). 0 (no damping) by default.
  float getLinearDamping() const { return linearDamping_; }
  void setLinearDamping(float damping) { linearDamping_ = damping > 0 ? damping : 0; }
  float getAngularDamping() const { return angularDamping_; }
  void setAngularDamping(float damping) { angularDamping_ = damping > 0 ? damping : 0; }

  // [SECTION] mass and material ----------------------------------------------
  // Mass units: density × square design points. Set from the shapes'
  // densities and unscaled areas until setMass overrides it; a body whose
  // shapes have no area weighs 1.
  float getMass() const { return mass_; }
  void setMass(float mass);
  // The moment of inertia in use: infinite while rotation is disabled.
  float getMoment() const;
  // Set on every shape of the body.
  void setDensity(float density);
  void setRestitution(float restitution);
  void setFriction(float friction);

  // [SECTION] scale and node -------------------------------------------------
  // Scales every shape's geometry about the body's position; the mass stays.
  // A bound node's scale is followed automatically.
  Vec2 getScale() const { return {scaleX_, scaleY_}; }
  void setScale(float sx, float sy);
  void setScale(float s) { setScale(s, s); }

  // Binds the node (or unbinds with nullptr) and moves the body to the node's
  // position, rotation (when enabled) and scale. A node owned by shared
  // pointers is watched: once it is destroyed the binding lapses by itself.
  // Otherwise the caller unbinds it before the node goes away.
  void setNode(Node* node);
  Node* getNode() const;

 private:
  friend class PhysicsWorld;
  friend class PhysicsShape;
  PhysicsBody(bool dynamic);
  static std::shared_ptr<PhysicsBody> makeEdges(const std::vector<Vec2>& points, bool closed,
                                                const PhysicsMaterial& material, float border,
                                                const char* what);
  void addSegment(Vec2 a, Vec2 b, const PhysicsMaterial& material, float border);
  void recomputeMass();
  void applyMassToChipmunk();
  // Asks the world to re-derive the body's place in the space (membership,
  // body type, spatial index) now or, while the world is locked, later.
  void requestSync();
  void reindex();
  void clearPositionCorrection();
  // Copies node -> body when the node changed since the last sync.
  void pullFromNode();
  // Copies body -> node.
  void pushToNode();
  Node* liveNode() const;
  // The world whose space holds the body, which may differ from world_
  // while a removal waits for the lock to end.
  PhysicsWorld* spaceWorld() const;

  cpBody* body_ = nullptr;
  std::vector<std::unique_ptr<PhysicsShape>> shapes_;
  PhysicsWorld* world_ = nullptr;

  int tag_ = 0;
  std::string name_;
  std::any userData_;

  uint32_t category_ = kAllBits;
  uint32_t collision_ = kAllBits;
  uint32_t contactTest_ = 0;

  bool enabled_ = true;
  bool dynamic_;
  bool rotationEnabled_ = true;
  bool gravityEnabled_ = true;
  bool massOverridden_ = false;
  float mass_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0;
  float scaleX_ = 1, scaleY_ = 1;

  // Whether the body and its shapes are in a Chipmunk space: the world's
  // while it is in one, or still a former world's while a removal waits.
  bool inSpace_ = false;
  bool syncQueued_ = false;
  bool needsReindex_ = false;

  Node* node_ = nullptr;
  std::weak_ptr<Node> nodeWatch_;
  bool nodeWatched_ = false;
  // Last values exchanged with the node, to tell the game's moves apart.
  Vec2 syncedPosition_;
  float syncedRotation_ = 0;
  Vec2 syncedScale_{1, 1};
};

}  // namespace eng

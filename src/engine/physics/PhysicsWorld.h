// The 2D rigid-body world, over Chipmunk2D.
//
// The world never advances by itself: step(dt) advances it by exactly dt
// seconds in one solver step, raising the contact callbacks inside. Gravity
// is zero until set. Coordinates are the world's own; the game uses table
// coordinates (design points, y up).
//
// Every step: bound nodes that the game moved push their bodies (see
// PhysicsBody), the space is solved, and the dynamic bodies write their
// positions back to their nodes. Contacts follow the masks of PhysicsBody;
// a contact's restitution and friction are the products of the two shapes'
// values, set before the pre-solve callbacks run (which may change them).
//
// Changes to the world (adding, removing, enabling, disabling bodies, making
// them static or dynamic) made while it is locked, that is inside a step or
// a contact or query callback, count at once for the callbacks (a removed
// body takes no further part in contacts or queries) and reach Chipmunk's
// space as soon as the step or query ends.
//
// Chipmunk pushes overlapping bodies apart over several steps, a few percent
// of the overlap per step, rather than at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContactListener.h"

struct cpSpace;
struct cpArbiter;

namespace eng {

class PhysicsWorld;

// One shape met by a segment query.
struct RayCastInfo {
  PhysicsShape* shape = nullptr;
  PhysicsBody* body = nullptr;
  Vec2 start;          // the segment as asked, world space
  Vec2 end;
  Vec2 contact;        // where the segment enters the shape, world space
  Vec2 normal;         // the shape's outward unit normal there
  float fraction = 0;  // contact = start + (end - start) × fraction, 0..1
};

// Return false to stop receiving further results.
using RayCastCallback = std::function<bool(PhysicsWorld&, const RayCastInfo&)>;
using ShapeQueryCallback = std::function<bool(PhysicsWorld&, PhysicsShape&)>;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // [SECTION] bodies ---------------------------------------------------------
  // Adds a body (taking it out of any other world first); the world keeps it
  // alive until it is removed. Adding a body twice does nothing.
  void addBody(const std::shared_ptr<PhysicsBody>& body);
  // Removes the body; its touching contacts get their separate callbacks.
  // Safe inside callbacks. A body of another world is left alone.
  void removeBody(PhysicsBody* body);
  void removeAllBodies();
  // In the order added. Copy it before removing bodies while going through it.
  const std::vector<std::shared_ptr<PhysicsBody>>& getAllBodies() const { return bodies_; }
  // The first body added with that tag, or nullptr.
  PhysicsBody* getBody(int tag) const;

  // [SECTION] stepping -------------------------------------------------------
  // Advances exactly dt seconds (dt > 0). Refused, with a log line, from
  // inside a callback or for a dt that is not a positive number.
  void step(float dt);
  // True while a step or a query's callbacks run.
  bool isLocked() const;

  Vec2 getGravity() const { return gravity_; }
  void setGravity(Vec2 gravity);
  // Solver iterations per step; more is stiffer and slower. 10 by default.
  int getIterations() const;
  void setIterations(int iterations);

  // [SECTION] contacts -------------------------------------------------------
  // Listeners run in the order they were added; a contact is refused when any
  // listener refuses it (each one is still asked). Returns an id for removal.
  int addContactListener(PhysicsContactListener listener);
  // Safe inside callbacks: the listener is not called again.
  void removeContactListener(int id);

  // [SECTION] queries --------------------------------------------------------
  // Reports every shape the segment from start to end enters, nearest first
  // (ascending fraction; equal fractions in the order the shapes were met),
  // until the callback returns false. By default every shape counts whatever
  // its masks; with `categoryMask` only shapes whose body's category shares
  // a bit with it. A shape holding the start point (on its surface included)
  // is met at fraction 0, its contact the start and its normal pointing from
  // its nearest surface point to the start ((0, 0) when the start is on the
  // surface). Disabled bodies are never met, nor anything by a segment of
  // zero length.
  void rayCast(Vec2 start, Vec2 end, const RayCastCallback& callback,
               std::optional<uint32_t> categoryMask = std::nullopt);
  // Every shape containing the point (an edge: within its border).
  void queryPoint(Vec2 point, const ShapeQueryCallback& callback,
                  std::optional<uint32_t> categoryMask = std::nullopt);
  // Every shape whose bounding box overlaps the rectangle.
  void queryRect(const Rect& rect, const ShapeQueryCallback& callback,
                 std::optional<uint32_t> categoryMask = std::nullopt);

 private:
  friend class PhysicsBody;
  friend struct PhysicsWorldCallbacks;  // Chipmunk's collision handler
  struct ListenerEntry {
    int id;
    PhysicsContactListener listener;
    bool removed = false;
  };
  class LockGuard;

  // Brings the body's presence in the space in line with what was asked, or
  // queues it while the world is locked.
  void syncBody(PhysicsBody& body);
  void queueSync(PhysicsBody& body);
  void flushPending();
  void addToSpace(PhysicsBody& body);
  void removeFromSpace(PhysicsBody& body);
  void pullNodes();
  void pushNodes();
  bool shapeAccepted(const PhysicsShape* shape, const std::optional<uint32_t>& mask) const;
  std::vector<std::shared_ptr<ListenerEntry>> listenersSnapshot() const;
  void fillContact(PhysicsContact& contact, cpArbiter* arbiter, bool withPoints);
  bool dispatchBegin(PhysicsContact& contact);

  // True while the body takes part in contacts: in this world, enabled, and
  // not waiting to leave.
  bool live(const PhysicsBody* body) const { return body->world_ == this && body->enabled_; }

  cpSpace* space_ = nullptr;
  Vec2 gravity_;
  std::vector<std::shared_ptr<PhysicsBody>> bodies_;
  // Bodies whose change waits for the lock to end, kept alive until then.
  std::vector<std::shared_ptr<PhysicsBody>> pending_;
  std::vector<std::shared_ptr<ListenerEntry>> listeners_;
  int nextListenerId_ = 1;
  int lockDepth_ = 0;
  bool flushing_ = false;
  bool destroying_ = false;
};

}  // namespace eng

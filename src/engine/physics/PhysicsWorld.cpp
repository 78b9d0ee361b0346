/*
 * Runs a Chipmunk space and keeps it in line with the bodies and their nodes. A step copies moved
 * nodes to bodies, lets Chipmunk solve while the collision callbacks apply the masks and call the
 * listeners, copies dynamic bodies back to their nodes, then carries out queued changes. syncBody
 * compares what a body asks for with what the space holds, and acts at once or, while the world is
 * locked, queues the body for flushPending. Queries gather their hits first and call back
 * afterwards under the same lock.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define ENG_PHYSICS_HAS_DUP 1
#endif

#include "engine/core/Log.h"
#include "engine/physics/ChipmunkConvert.h"

namespace eng {

using namespace cpconv;

namespace {

// Per-pair flags kept in the arbiter's user data, reset at every begin.
constexpr uintptr_t kReported = 1;  // the listeners saw begin, so they get separate

// The user data pointer holds the flag bits themselves, not an address, so there is nothing to
// allocate or free.
uintptr_t flagsOf(cpArbiter* arbiter) { return reinterpret_cast<uintptr_t>(cpArbiterGetUserData(arbiter)); }
void setFlags(cpArbiter* arbiter, uintptr_t flags) { cpArbiterSetUserData(arbiter, reinterpret_cast<void*>(flags)); }

PhysicsShape* shapeOf(cpShape* shape) { return static_cast<PhysicsShape*>(cpShapeGetUserData(shape)); }

// Chipmunk built with its debug checks prints a banner on standard output
// when the process makes its first space. Standard output carries the
// automation's JSON, so that one banner is sent to /dev/null.
cpSpace* newSpaceQuietly() {
  static bool bannerDone = false;
  if (bannerDone) return cpSpaceNew();
  bannerDone = true;
#ifdef ENG_PHYSICS_HAS_DUP
  // Text already buffered must reach the real standard output before the descriptor is swapped, or
  // it would be lost in /dev/null.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int devNull = open("/dev/null", O_WRONLY);
  if (saved >= 0 && devNull >= 0 && dup2(devNull, STDOUT_FILENO) >= 0) {
    cpSpace* space = cpSpaceNew();
    // The banner may still sit in the stdio buffer; it has to be flushed before the descriptor is
    // restored, or it would appear later.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(devNull);
    return space;
  }
  // Reached when one of the descriptor calls failed: close what was opened and make the space with
  // the banner showing.
  if (saved >= 0) close(saved);
  if (devNull >= 0) close(devNull);
#endif
  return cpSpaceNew();
}

}  // namespace

// Locks the world for a scope. A depth count instead of a flag lets guards nest: a contact
// callback during step takes the depth from 1 to 2 and back to 1, so the world stays locked until
// the step's own guard ends.
class PhysicsWorld::LockGuard {
 public:
  explicit LockGuard(PhysicsWorld& world) : world_(world) { ++world_.lockDepth_; }
  ~LockGuard() { --world_.lockDepth_; }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;

 private:
  PhysicsWorld& world_;
};

// Chipmunk's collision handler for every pair of shapes. Chipmunk itself is
// told that everything may collide; the masks are applied here, at every
// step, so that a mask change takes effect at once even for touching pairs.
struct PhysicsWorldCallbacks {
  static cpBool begin(cpArbiter* arbiter, cpSpace*, void* data) {
    auto& world = *static_cast<PhysicsWorld*>(data);
    setFlags(arbiter, 0);
    if (world.destroying_) return cpTrue;
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    PhysicsBody* bodyA = shapeOf(a)->getBody();
    PhysicsBody* bodyB = shapeOf(b)->getBody();
    // A body waiting to leave is refused in pre-solve; its separate is due
    // only if its begin was reported.
    if (!world.live(bodyA) || !world.live(bodyB)) return cpTrue;
    // Accepted without the flag: pre-solve still applies the collision masks at each step, and
    // reports a late begin if the contact-test masks change.
    if (!bodyA->reportsContactsWith(*bodyB)) return cpTrue;
    PhysicsWorld::LockGuard lock(world);
    PhysicsContact contact;
    world.fillContact(contact, arbiter, true);
    setFlags(arbiter, kReported);
    // Refusing here makes Chipmunk ignore the pair until it separates.
    return world.dispatchBegin(contact) ? cpTrue : cpFalse;
  }

  static cpBool preSolve(cpArbiter* arbiter, cpSpace*, void* data) {
    auto& world = *static_cast<PhysicsWorld*>(data);
    if (world.destroying_) return cpFalse;
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    PhysicsShape* shapeA = shapeOf(a);
    PhysicsShape* shapeB = shapeOf(b);
    PhysicsBody* bodyA = shapeA->getBody();
    PhysicsBody* bodyB = shapeB->getBody();
    if (!world.live(bodyA) || !world.live(bodyB)) return cpFalse;

    // Set before the listeners run, so that they see the product and can override it. Restitutions
    // of 0.5 and 0.8 give 0.4.
    cpArbiterSetRestitution(arbiter, static_cast<cpFloat>(shapeA->getRestitution()) * shapeB->getRestitution());
    cpArbiterSetFriction(arbiter, static_cast<cpFloat>(shapeA->getFriction()) * shapeB->getFriction());

    if (!bodyA->reportsContactsWith(*bodyB)) return bodyA->collidesWith(*bodyB) ? cpTrue : cpFalse;

    PhysicsWorld::LockGuard lock(world);
    PhysicsContact contact;
    world.fillContact(contact, arbiter, true);
    if (!(flagsOf(arbiter) & kReported)) {
      // The masks began to ask for reports while the shapes already touched:
      // the listeners learn of the contact now.
      setFlags(arbiter, flagsOf(arbiter) | kReported);
      if (!world.dispatchBegin(contact)) {
        // Returning false from pre-solve refuses one step only; the ignore call makes a refused
        // begin last until the pair separates.
        cpArbiterIgnore(arbiter);
        return cpFalse;
      }
      if (!world.live(bodyA) || !world.live(bodyB)) return cpFalse;
    }

    contact.event_ = PhysicsContact::Event::PreSolve;
    PhysicsContactPreSolve solve(arbiter);
    bool accept = true;
    for (const auto& entry : world.listenersSnapshot()) {
      if (entry->removed || !entry->listener.onContactPreSolve) continue;
      // The call stands left of && so that each listener still runs after an earlier one has
      // refused.
      accept = entry->listener.onContactPreSolve(contact, solve) && accept;
    }
    if (solve.ignored_) {
      cpArbiterIgnore(arbiter);
      return cpFalse;
    }
    // The callbacks may have removed a body or changed masks.
    if (!world.live(bodyA) || !world.live(bodyB)) return cpFalse;
    // A pair that reports without colliding ends here with false, which is how it gets callbacks
    // but no impulse.
    return accept && bodyA->collidesWith(*bodyB) ? cpTrue : cpFalse;
  }

  static void postSolve(cpArbiter* arbiter, cpSpace*, void* data) {
    auto& world = *static_cast<PhysicsWorld*>(data);
    if (world.destroying_ || !(flagsOf(arbiter) & kReported)) return;
    CP_ARBITER_GET_SHAPES(arbiter, a, b);
    PhysicsBody* bodyA = shapeOf(a)->getBody();
    PhysicsBody* bodyB = shapeOf(b)->getBody();
    // Checked again because callbacks run since pre-solve, for this pair or others, may have
    // removed a body or changed masks.
    if (!world.live(bodyA) || !world.live(bodyB) || !bodyA->reportsContactsWith(*bodyB)) return;
    PhysicsWorld::LockGuard lock(world);
    PhysicsContact contact;
    world.fillContact(contact, arbiter, true);
    contact.event_ = PhysicsContact::Event::PostSolve;
    PhysicsContactPostSolve solved;
    solved.restitution = static_cast<float>(cpArbiterGetRestitution(arbiter));
    solved.friction = static_cast<float>(cpArbiterGetFriction(arbiter));
    solved.totalImpulse = toVec(cpArbiterTotalImpulse(arbiter));
    for (const auto& entry : world.listenersSnapshot()) {
      if (entry->removed || !entry->listener.onContactPostSolve) continue;
      entry->listener.onContactPostSolve(contact, solved);
    }
  }

  static void separate(cpArbiter* arbiter, cpSpace*, void* data) {
    auto& world = *static_cast<PhysicsWorld*>(data);
    // Read before the flags are cleared. Neither the masks nor live() are consulted here, since a
    // listener that saw begin is owed its separate even when the body is leaving or its masks have
    // changed.
    const bool reported = flagsOf(arbiter) & kReported;
    setFlags(arbiter, 0);
    if (world.destroying_ || !reported) return;
    PhysicsWorld::LockGuard lock(world);
    PhysicsContact contact;
    world.fillContact(contact, arbiter, false);
    contact.event_ = PhysicsContact::Event::Separate;
    for (const auto& entry : world.listenersSnapshot()) {
      if (entry->removed || !entry->listener.onContactSeparate) continue;
      entry->listener.onContactSeparate(contact);
    }
  }
};

// [SECTION] life ---------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
  space_ = newSpaceQuietly();
  cpSpaceSetUserData(space_, this);
  cpSpaceSetGravity(space_, cpvzero);
  cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(space_);
  handler->beginFunc = &PhysicsWorldCallbacks::begin;
  handler->preSolveFunc = &PhysicsWorldCallbacks::preSolve;
  handler->postSolveFunc = &PhysicsWorldCallbacks::postSolve;
  handler->separateFunc = &PhysicsWorldCallbacks::separate;
  handler->userData = this;
}

PhysicsWorld::~PhysicsWorld() {
  // No callbacks into listeners that may already be half torn down.
  destroying_ = true;
  listeners_.clear();
  // A body removed while the world was locked has left bodies_ but may still be in the space, so
  // the pending ones are added. One found in both lists leaves the space only once, as inSpace_ is
  // false the second time.
  std::vector<std::shared_ptr<PhysicsBody>> all = bodies_;
  all.insert(all.end(), pending_.begin(), pending_.end());
  for (auto& body : all) {
    if (body->world_ == this) body->world_ = nullptr;
    body->syncQueued_ = false;
    body->needsReindex_ = false;
    // Other owners may keep the body alive after the world, so its shapes must be out of the space
    // before that is freed.
    if (body->inSpace_ && body->spaceWorld() == this) removeFromSpace(*body);
  }
  bodies_.clear();
  pending_.clear();
  cpSpaceFree(space_);
}

// [SECTION] bodies ---------------------------------------------------------------

void PhysicsWorld::addBody(const std::shared_ptr<PhysicsBody>& body) {
  if (!body || body->world_ == this) return;
  if (body->world_) body->world_->removeBody(body.get());
  // A removal from a locked world is only queued, so the body may still sit in the other space,
  // and Chipmunk allows a body one space at a time. After this refusal the body belongs to no
  // world.
  PhysicsWorld* holder = body->inSpace_ ? body->spaceWorld() : nullptr;
  if (holder && holder != this) {
    log("PhysicsWorld::addBody: body tag %d is still leaving another world whose step is running; "
        "add it once that step has ended",
        body->tag_);
    return;
  }
  // The owner is set before the sync, because syncBody works out from world_ whether the body
  // should be in the space.
  body->world_ = this;
  bodies_.push_back(body);
  syncBody(*body);
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
  if (!body || body->world_ != this) return;
  // The list may hold the last reference; this one keeps the body alive until syncBody has taken
  // it out of the space or queued it.
  std::shared_ptr<PhysicsBody> keep = body->shared_from_this();
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), keep), bodies_.end());
  body->world_ = nullptr;
  syncBody(*body);
}

void PhysicsWorld::removeAllBodies() {
  // A copy, because removeBody erases from bodies_ and the separate callbacks it sets off may
  // change the list too.
  std::vector<std::shared_ptr<PhysicsBody>> all = bodies_;
  for (auto& body : all) removeBody(body.get());
}

// With duplicate tags the body added earliest wins.
PhysicsBody* PhysicsWorld::getBody(int tag) const {
  for (const auto& body : bodies_) {
    if (body->tag_ == tag) return body.get();
  }
  return nullptr;
}

// Chipmunk's own lock does not cover query callbacks, which run after the hits are gathered;
// lockDepth_ does.
bool PhysicsWorld::isLocked() const { return lockDepth_ > 0 || cpSpaceIsLocked(space_); }

// Brings the space in line with the body's present state. A body disabled inside a contact
// callback has want false and inSpace_ true: it is queued now and taken out when the flush calls
// this again.
void PhysicsWorld::syncBody(PhysicsBody& body) {
  const bool want = body.world_ == this && body.enabled_;
  const bool typeMatches = (cpBodyGetType(body.body_) == CP_BODY_TYPE_DYNAMIC) == body.dynamic_;
  if (want == body.inSpace_ && typeMatches && !body.needsReindex_) return;
  if (destroying_) return;
  if (isLocked()) {
    queueSync(body);
    return;
  }
  // The body may be released by the steps below (its last owner being this
  // world's list); keep it until they are done.
  std::shared_ptr<PhysicsBody> keep = body.shared_from_this();
  if (!typeMatches) {
    LockGuard lock(*this);
    cpBodySetType(body.body_, body.dynamic_ ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    // Changing the type makes Chipmunk replace the body's mass and moment, so the body's own must
    // be written again.
    body.applyMassToChipmunk();
  }
  if (body.inSpace_ && !want) {
    removeFromSpace(body);
  } else if (!body.inSpace_ && want) {
    addToSpace(body);
  }
  // Shapes already in the space need their index entries refreshed; for a body just added,
  // addToSpace has cleared the flag.
  if (body.needsReindex_) {
    body.needsReindex_ = false;
    if (body.inSpace_) cpSpaceReindexShapesForBody(space_, body.body_);
  }
  // Separate callbacks run by the removal may have queued more bodies. During a flush this returns
  // at once and the outer loop picks them up.
  flushPending();
}

// Queues the body, not an operation, and at most once. A body disabled and enabled again in one
// callback therefore matches the space at the flush, and nothing is done. The shared pointer keeps
// it alive until then.
void PhysicsWorld::queueSync(PhysicsBody& body) {
  if (body.syncQueued_) return;
  body.syncQueued_ = true;
  pending_.push_back(body.shared_from_this());
}

void PhysicsWorld::flushPending() {
  // syncBody calls back into this function, so flushing_ prevents recursion.
  if (flushing_ || isLocked()) return;
  flushing_ = true;
  while (!pending_.empty()) {
    std::vector<std::shared_ptr<PhysicsBody>> batch;
    // Swapping empties pending_, so syncs may queue more bodies without disturbing the loop over
    // the batch; the outer loop then takes those.
    batch.swap(pending_);
    for (auto& body : batch) {
      // Cleared first, so that the body can be queued again by what its own sync sets off.
      body->syncQueued_ = false;
      syncBody(*body);
    }
  }
  flushing_ = false;
}

void PhysicsWorld::addToSpace(PhysicsBody& body) {
  LockGuard lock(*this);
  body.clearPositionCorrection();
  cpSpaceAddBody(space_, body.body_);
  for (auto& shape : body.shapes_) cpSpaceAddShape(space_, shape->shape_);
  body.inSpace_ = true;
  body.needsReindex_ = false;
}

void PhysicsWorld::removeFromSpace(PhysicsBody& body) {
  // Removing shapes ends their contacts; the separate callbacks run here,
  // with the world locked so that what they change waits for the flush.
  LockGuard lock(*this);
  for (auto& shape : body.shapes_) cpSpaceRemoveShape(space_, shape->shape_);
  cpSpaceRemoveBody(space_, body.body_);
  body.inSpace_ = false;
  body.clearPositionCorrection();
}

// [SECTION] stepping -------------------------------------------------------------

void PhysicsWorld::step(float dt) {
  if (isLocked()) {
    log("PhysicsWorld::step: refused inside a contact or query callback; step after it returns");
    return;
  }
  // Written as a negation to catch NaN too, for which every comparison is false.
  if (!(dt > 0) || !std::isfinite(dt)) {
    log("PhysicsWorld::step: the time step must be a positive number of seconds (got %g)", static_cast<double>(dt));
    return;
  }
  // Done before locking, so that a sync it causes happens at once and this step already works with
  // the new places.
  pullNodes();
  {
    LockGuard lock(*this);
    cpSpaceStep(space_, dt);
    pushNodes();
  }
  // Has to follow the guard's scope, since flushPending does nothing while the world is locked.
  flushPending();
}

void PhysicsWorld::pullNodes() {
  // A pull can lead to separate callbacks that change bodies_, hence the copy; the check below
  // skips bodies that have left meanwhile.
  std::vector<std::shared_ptr<PhysicsBody>> all = bodies_;
  for (auto& body : all) {
    if (body->world_ == this) body->pullFromNode();
  }
}

void PhysicsWorld::pushNodes() {
  std::vector<std::shared_ptr<PhysicsBody>> all = bodies_;
  for (auto& body : all) {
    // The step moves only dynamic bodies, so static ones have nothing new to write.
    if (live(body.get()) && body->dynamic_) body->pushToNode();
  }
}

void PhysicsWorld::setGravity(Vec2 gravity) {
  if (!finite(gravity)) return;
  gravity_ = gravity;
  cpSpaceSetGravity(space_, toCp(gravity));
}

int PhysicsWorld::getIterations() const { return cpSpaceGetIterations(space_); }

void PhysicsWorld::setIterations(int iterations) {
  if (iterations > 0) cpSpaceSetIterations(space_, iterations);
}

// [SECTION] contacts -------------------------------------------------------------

int PhysicsWorld::addContactListener(PhysicsContactListener listener) {
  auto entry = std::make_shared<ListenerEntry>();
  entry->id = nextListenerId_++;
  entry->listener = std::move(listener);
  // A listener added during a dispatch is not in the copy being walked, so it is first called by a
  // later dispatch.
  listeners_.push_back(entry);
  return entry->id;
}

void PhysicsWorld::removeContactListener(int id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
    if ((*it)->id == id) {
      // A dispatch under way holds its own copy; the flag keeps it from
      // calling this listener again.
      (*it)->removed = true;
      listeners_.erase(it);
      return;
    }
  }
}

// Copies the pointers, not the callbacks: an entry removed during a loop stays alive until the
// loop ends, and its removed flag is seen through the copy.
std::vector<std::shared_ptr<PhysicsWorld::ListenerEntry>> PhysicsWorld::listenersSnapshot() const {
  return listeners_;
}

void PhysicsWorld::fillContact(PhysicsContact& contact, cpArbiter* arbiter, bool withPoints) {
  CP_ARBITER_GET_SHAPES(arbiter, a, b);
  contact.world_ = this;
  contact.shapeA_ = shapeOf(a);
  contact.shapeB_ = shapeOf(b);
  contact.bodyA_ = contact.shapeA_->getBody();
  contact.bodyB_ = contact.shapeB_->getBody();
  contact.pointCount_ = 0;
  contact.normal_ = {};
  // Separate asks for no points, as the shapes no longer touch or are being taken out.
  if (!withPoints) return;
  cpContactPointSet set = cpArbiterGetContactPointSet(arbiter);
  contact.pointCount_ = std::clamp(set.count, 0, PhysicsContact::kMaxPoints);
  contact.normal_ = toVec(set.normal);
  for (int i = 0; i < contact.pointCount_; ++i) {
    contact.points_[static_cast<size_t>(i)] = toVec(set.points[i].pointA);
    // Chipmunk's distance is negative for overlapping shapes: -0.5 becomes a depth of 0.5.
    contact.depths_[static_cast<size_t>(i)] = static_cast<float>(-set.points[i].distance);
  }
}

// Serves both a normal begin and the late one from pre-solve, so it sets the event itself. All
// listeners are asked, and a single false refuses the pair.
bool PhysicsWorld::dispatchBegin(PhysicsContact& contact) {
  contact.event_ = PhysicsContact::Event::Begin;
  bool accept = true;
  for (const auto& entry : listenersSnapshot()) {
    if (entry->removed || !entry->listener.onContactBegin) continue;
    accept = entry->listener.onContactBegin(contact) && accept;
  }
  return accept;
}

// [SECTION] queries ----------------------------------------------------------------

bool PhysicsWorld::shapeAccepted(const PhysicsShape* shape, const std::optional<uint32_t>& mask) const {
  const PhysicsBody* body = shape->getBody();
  if (!live(body)) return false;
  // No mask accepts every category, while a mask of 0 accepts none. Category 4 passes mask 6 (4 &
  // 6 = 4) but not mask 3.
  return !mask || (body->category_ & *mask) != 0;
}

void PhysicsWorld::rayCast(Vec2 start, Vec2 end, const RayCastCallback& callback,
                           std::optional<uint32_t> categoryMask) {
  if (!callback || !finite(start) || !finite(end) || start == end) return;
  // Inside a callback the query uses the bodies as they stand, without reading the nodes.
  if (!isLocked()) pullNodes();

  struct Hit {
    PhysicsShape* shape;
    cpVect point;
    cpVect normal;
    cpFloat alpha;
  };
  std::vector<Hit> hits;
  // Chipmunk reports hits in no useful order and keeps the space locked meanwhile, so they are
  // only recorded here; the filter lets all shapes through and the category mask is applied below.
  cpSpaceSegmentQuery(
      space_, toCp(start), toCp(end), 0, CP_SHAPE_FILTER_ALL,
      [](cpShape* shape, cpVect point, cpVect normal, cpFloat alpha, void* data) {
        static_cast<std::vector<Hit>*>(data)->push_back({shapeOf(shape), point, normal, alpha});
      },
      &hits);
  hits.erase(std::remove_if(hits.begin(), hits.end(),
                            [&](const Hit& hit) { return !shapeAccepted(hit.shape, categoryMask); }),
             hits.end());
  // Nearest first; hits at equal distance keep the order in which they were found.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.alpha < y.alpha; });

  {
    // While locked, a removal is only queued and pending_ holds the body, so the shape pointers
    // gathered above stay valid for the whole loop.
    LockGuard lock(*this);
    for (const Hit& hit : hits) {
      // An earlier callback may have removed or disabled this one.
      if (!live(hit.shape->getBody())) continue;
      RayCastInfo info;
      info.shape = hit.shape;
      info.body = hit.shape->getBody();
      info.start = start;
      info.end = end;
      // For a shape holding the start Chipmunk leaves the point at the end.
      info.contact = hit.alpha > 0 ? toVec(hit.point) : start;
      info.normal = toVec(hit.normal);
      // The share of the way from start to end: a ray from x = 0 to x = 10 that hits at x = 4
      // gives 0.4.
      info.fraction = static_cast<float>(hit.alpha);
      if (!callback(*this, info)) break;
    }
  }
  flushPending();
}

void PhysicsWorld::queryPoint(Vec2 point, const ShapeQueryCallback& callback, std::optional<uint32_t> categoryMask) {
  if (!callback || !finite(point)) return;
  if (!isLocked()) pullNodes();
  std::vector<PhysicsShape*> found;
  // Distances are negative inside a shape, and with a maximum of 0 only shapes containing the
  // point are found.
  cpSpacePointQuery(
      space_, toCp(point), 0, CP_SHAPE_FILTER_ALL,
      [](cpShape* shape, cpVect, cpFloat, cpVect, void* data) {
        static_cast<std::vector<PhysicsShape*>*>(data)->push_back(shapeOf(shape));
      },
      &found);
  {
    LockGuard lock(*this);
    for (PhysicsShape* shape : found) {
      // Checked just before each call, so a body that an earlier callback removed or disabled is
      // passed over.
      if (!shapeAccepted(shape, categoryMask)) continue;
      if (!callback(*this, *shape)) break;
    }
  }
  flushPending();
}

void PhysicsWorld::queryRect(const Rect& rect, const ShapeQueryCallback& callback,
                             std::optional<uint32_t> categoryMask) {
  if (!callback || !finite(rect.origin) || !std::isfinite(rect.size.width) || !std::isfinite(rect.size.height)) {
    return;
  }
  if (!isLocked()) pullNodes();
  std::vector<PhysicsShape*> found;
  // Sorting the edges keeps the box valid when a size is negative: edges at 10 and 6 become 6 and
  // 10.
  const cpBB box = cpBBNew(std::min(rect.minX(), rect.maxX()), std::min(rect.minY(), rect.maxY()),
                           std::max(rect.minX(), rect.maxX()), std::max(rect.minY(), rect.maxY()));
  // Compares bounding boxes, not outlines, so a slanted edge can be found although its line misses
  // the rectangle.
  cpSpaceBBQuery(
      space_, box, CP_SHAPE_FILTER_ALL,
      [](cpShape* shape, void* data) { static_cast<std::vector<PhysicsShape*>*>(data)->push_back(shapeOf(shape)); },
      &found);
  {
    LockGuard lock(*this);
    for (PhysicsShape* shape : found) {
      if (!shapeAccepted(shape, categoryMask)) continue;
      if (!callback(*this, *shape)) break;
    }
  }
  flushPending();
}

}  // namespace eng

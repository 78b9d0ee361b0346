/*
 * Keeps the tree of nodes and drives it: attaching and detaching children, entering and leaving
 * the running state, composing transforms and walking the tree to draw. Actions, timers and event
 * listeners are held by the Director's managers; the methods here forward to them with this node
 * as the target. Child order is settled lazily: a new child or a changed z marks the list dirty,
 * and the next visit sorts it. Handlers and hooks may change the tree in mid-walk, so the
 * lifecycle and drawing walks go by index and hold a shared pointer to the current child.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Arrival stamps are global so that a child moved between parents still
// sorts after the ones that were there before it.
uint64_t g_nextArrival = 0;

// The key of the per-frame update that calls Node::update.
const std::string kUpdateKey = "__update";

}  // namespace

Node::Node() = default;

Node::~Node() {
  // A child can outlive this node through a shared pointer held elsewhere, so its plain parent
  // pointer must not be left dangling.
  for (auto& c : children_) c->parent_ = nullptr;
  if (Director* d = Director::instanceIfAlive()) {
    if (hasActions_) d->getActionManager().removeAllActionsFromTarget(this);
    if (hasSchedules_) d->getScheduler().unscheduleAllForTarget(this);
    if (hasListeners_) d->getEventDispatcher().removeEventListenersForTarget(this);
  }
}

// [SECTION] hierarchy ----------------------------------------------------------

void Node::addChild(const NodePtr& child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(const NodePtr& child, int localZOrder) {
  if (!child) return;
  if (child.get() == this) {
    logLine("Node::addChild: a node cannot be its own child");
    return;
  }
  if (child->parent_) {
    logLine("Node::addChild: \"" + child->name_ + "\" already has a parent; remove it first");
    return;
  }
  // Only a parentless child gets this far, so the one ancestor it can be is the root of this tree.
  // A loop would keep the nodes alive through their own shared pointers, and walks up the parents
  // would never end.
  for (Node* a = parent_; a; a = a->parent_)
    if (a == child.get()) {
      logLine("Node::addChild: adding an ancestor as a child would make a loop");
      return;
    }
  child->parent_ = this;
  child->localZ_ = localZOrder;
  child->arrival_ = g_nextArrival++;
  child->transformDirty_ = true;
  children_.push_back(child);
  childrenDirty_ = true;
  // Last on purpose: the child is already linked and listed when its enter handlers run, so they
  // can look up their parent and siblings.
  if (running_ && !child->running_) child->enterTree();
}

void Node::addChild(const NodePtr& child, int localZOrder, int tag) {
  if (!child) return;
  // Set before the child is added, because adding to a running node runs the enter handlers at
  // once and they should see the new tag.
  if (tag != kNoTag) child->tag_ = tag;
  addChild(child, localZOrder);
}

void Node::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
  if (!child) return;
  child->name_ = name;
  addChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  // Keeps the child alive through its handlers and the erase, even when this list holds the last
  // reference to it.
  NodePtr keep;
  for (auto& c : children_)
    if (c.get() == child) keep = c;
  if (!keep) return;
  // Still attached while it hears onExit and cleanup, as handlers may look
  // at their parent; detached after, wherever it has moved in the list.
  if (keep->running_) keep->exitTree();
  if (cleanup) keep->cleanup();
  if (keep->parent_ != this) return;  // a handler already moved it
  auto it = std::find(children_.begin(), children_.end(), keep);
  if (it != children_.end()) children_.erase(it);
  keep->parent_ = nullptr;
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren(bool cleanup) {
  // Children added by the handlers of the leaving ones stay.
  std::vector<NodePtr> leaving = std::move(children_);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
  children_.clear();
  // While the handlers run, a leaving child still answers this node as its parent but is no longer
  // listed here, so calling removeChild for it does nothing.
  for (auto& c : leaving) {
    if (c->running_) c->exitTree();
    if (cleanup) c->cleanup();
    if (c->parent_ == this) c->parent_ = nullptr;
  }
}

void Node::removeFromParent(bool cleanup) {
  // The parent may hold the last reference, in which case this node is destroyed before the call
  // returns. Touch no member after it.
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

void Node::setLocalZOrder(int z) {
  if (localZ_ == z) return;
  localZ_ = z;
  // The arrival stamp is kept, so a node returns to its old place among equals: with A added
  // before B, both at 0, moving A to 1 and back to 0 puts it before B again.
  if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildren() {
  if (!childrenDirty_) return;
  // std::sort is not stable, so the unique arrival stamp decides between equal z. Pairs of z and
  // arrival (0,5), (-1,7), (0,2) end up as (-1,7), (0,2), (0,5).
  std::sort(children_.begin(), children_.end(), [](const NodePtr& a, const NodePtr& b) {
    return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

Node* Node::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::findDescendant(const std::string& name) const {
  // A match deep under the first child wins over a direct second child of the same name.
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* d = c->findDescendant(name)) return d;
  }
  return nullptr;
}

// [SECTION] geometry -------------------------------------------------------------

void Node::setPosition(Vec2 p) {
  position_ = p;
  transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 a) {
  anchor_ = a;
  transformDirty_ = true;
}

void Node::setContentSize(Size s) {
  contentSize_ = s;
  transformDirty_ = true;
}

void Node::setScaleX(float s) {
  scaleX_ = s;
  transformDirty_ = true;
}

void Node::setScaleY(float s) {
  scaleY_ = s;
  transformDirty_ = true;
}

void Node::setRotation(float degreesClockwise) {
  rotation_ = degreesClockwise;
  transformDirty_ = true;
}

Affine Node::getNodeToParentTransform() const {
  // position * rotation * scale * -anchor. Computed afresh each time: cheap,
  // and right even when a derived type writes the fields directly.
  float rad = degToRad(rotation_);
  float c = std::cos(rad), s = std::sin(rad);
  if (rotation_ == 0) c = 1, s = 0;
  Affine m;
  // Clockwise on screen with y up is a negative mathematical angle.
  m.a = c * scaleX_;
  // At 90 degrees and scale 1 this gives b = -1, so the point (1,0) maps to (0,-1): right turns to
  // down.
  m.b = -s * scaleX_;
  m.c = s * scaleY_;
  m.d = c * scaleY_;
  Vec2 offset = ignoreAnchor_ ? Vec2{} : getAnchorPointInPoints();
  // Chosen so that the anchor lands on position. With size 100x50, anchor (0.5,0.5), scale 2, no
  // rotation and position (200,100), the offset is (50,25) and tx,ty is (100,50); the anchor then
  // maps to 2*50+100 = 200 and 2*25+50 = 100. With the anchor ignored the offset is zero, so the
  // bottom left corner is both the placed point and the pivot.
  m.tx = position_.x - (m.a * offset.x + m.c * offset.y);
  m.ty = position_.y - (m.b * offset.x + m.d * offset.y);
  transform_ = m;
  transformDirty_ = false;
  return m;
}

Affine Node::getNodeToWorldTransform() const {
  Affine m = getNodeToParentTransform();
  // Each ancestor multiplies from the left, so the node's own transform is applied first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
  return m;
}

Rect Node::getBoundingBox() const {
  Affine m = getNodeToParentTransform();
  // Rotation or a negative scale can make any corner the extreme one, so all four are mapped. A
  // 100x50 node turned by 90 degrees gets a 50x100 box.
  Vec2 corners[4] = {m.apply({0, 0}), m.apply({contentSize_.width, 0}),
                     m.apply({0, contentSize_.height}),
                     m.apply({contentSize_.width, contentSize_.height})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (auto& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return Rect{minX, minY, maxX - minX, maxY - minY};
}

// [SECTION] drawing state ----------------------------------------------------------

bool Node::isShown() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

DrawState Node::childState(const DrawState& parent) const {
  DrawState s;
  s.world = parent.world * getNodeToParentTransform();
  // A root multiplies by what its caller passes (neutral by default); a
  // child only when its parent cascades.
  bool cascadeOpacity = !parent_ || parent_->cascadeOpacity_;
  bool cascadeColor = !parent_ || parent_->cascadeColor_;
  // 255 is neutral and the division rounds down: 128 under a parent at 128 gives 16384 / 255 = 64.
  s.opacity = cascadeOpacity ? uint8_t(unsigned(opacity_) * parent.opacity / 255) : opacity_;
  s.color = cascadeColor ? Color3B{uint8_t(unsigned(color_.r) * parent.color.r / 255),
                                   uint8_t(unsigned(color_.g) * parent.color.g / 255),
                                   uint8_t(unsigned(color_.b) * parent.color.b / 255)}
                         : color_;
  // A subtree follows its root's global z unless a node sets its own.
  s.globalZ = globalZ_ != 0 ? globalZ_ : parent.globalZ;
  return s;
}

void Node::visit(Renderer& renderer, const DrawState& parent) {
  // Hides the whole subtree, as the children are reached only from here.
  if (!visible_) return;
  DrawState state = childState(parent);
  sortChildren();
  // By index, holding each child: drawing must not change the tree, but a
  // stray change must not invalidate the walk either.
  size_t i = 0;
  // The index is shared by both loops. With sorted z values -2, -1, 0, 3 this one visits two
  // children and stops at index 2, the node draws itself, and the second loop goes on from there.
  for (; i < children_.size(); ++i) {
    NodePtr c = children_[i];
    if (c->localZ_ >= 0) break;
    c->visit(renderer, state);
  }
  draw(renderer, state);
  for (; i < children_.size(); ++i) {
    NodePtr c = children_[i];
    c->visit(renderer, state);
  }
}

// [SECTION] lifecycle ----------------------------------------------------------------

void Node::enterTree() {
  onEnter();
  if (onEnterHook) {
    auto hook = onEnterHook;  // the hook may replace itself
    hook();
  }
}

void Node::exitTree() {
  onExit();
  if (onExitHook) {
    // Copied because assigning onExitHook from inside the hook would otherwise destroy the
    // function while it runs.
    auto hook = onExitHook;
    hook();
  }
}

void Node::onEnter() {
  // Set before the children enter, so a child that a handler adds here is entered by addChild at
  // once; the running_ test in the loop then keeps it from entering twice.
  running_ = true;
  // Actions and timers resume by themselves: they tick only running nodes.
  // By index, holding each child: a handler may add or remove children.
  for (size_t i = 0; i < children_.size(); ++i) {
    NodePtr c = children_[i];
    if (!c->running_ && c->parent_ == this) c->enterTree();
  }
}

void Node::onExit() {
  for (size_t i = 0; i < children_.size(); ++i) {
    NodePtr c = children_[i];
    if (c->running_ && c->parent_ == this) c->exitTree();
  }
  // Cleared only after the loop, so a child added by an exit handler still enters, lands at the
  // end of the list and is exited by the same loop.
  running_ = false;
}

// Does not look at running_, so it also clears timers and actions given to a node that never
// entered a scene.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  if (hasListeners_)
    if (Director* d = Director::instanceIfAlive()) d->getEventDispatcher().removeEventListenersForTarget(this);
  for (size_t i = 0; i < children_.size(); ++i) {
    NodePtr c = children_[i];
    c->cleanup();
  }
  if (onCleanupHook) {
    auto hook = onCleanupHook;
    hook();
  }
}

// [SECTION] actions --------------------------------------------------------------------

Action* Node::runAction(const ActionPtr& action) {
  if (!action) return nullptr;
  Director::getInstance().getActionManager().addAction(action, this);
  // The returned pointer does not own the action; it is valid only while some shared pointer keeps
  // the action alive.
  return action.get();
}

void Node::stopAllActions() {
  if (!hasActions_) return;
  // cleanup comes through here and may run when no Director is left, so a null answer is accepted.
  if (Director* d = Director::instanceIfAlive()) d->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (hasActions_) Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  if (hasActions_) Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
  if (hasActions_) Director::getInstance().getActionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return hasActions_ ? Director::getInstance().getActionManager().getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
  return hasActions_ ? Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this) : 0;
}

// [SECTION] scheduling -------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
  // The callback captures a plain this, which is why the destructor has to unschedule everything
  // for this node. It calls the virtual update, so overrides run.
  Director::getInstance().getScheduler().scheduleUpdate(
      this, [this](float dt) { update(dt); }, priority, kUpdateKey);
}

// A key equal to kUpdateKey would share its slot with the plain scheduleUpdate, so callers need a
// different one.
void Node::scheduleUpdate(std::function<void(float)> fn, int priority, const std::string& key) {
  Director::getInstance().getScheduler().scheduleUpdate(this, std::move(fn), priority, key);
}

void Node::unscheduleUpdate() {
  // Removes only the update that calls update(dt); one installed with its own key has to go
  // through unschedule(key).
  if (hasSchedules_) Director::getInstance().getScheduler().unschedule(this, kUpdateKey);
}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
  Director::getInstance().getScheduler().schedule(this, key, std::move(fn), interval, repeat, delay);
}

void Node::unschedule(const std::string& key) {
  if (hasSchedules_) Director::getInstance().getScheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
  return hasSchedules_ && Director::getInstance().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
  if (!hasSchedules_) return;
  if (Director* d = Director::instanceIfAlive()) d->getScheduler().unscheduleAllForTarget(this);
}

}  // namespace eng

// The scene-graph node: the base of every visible or logical object.
//
// Ownership: a parent owns its children through shared pointers; a child knows
// its parent by a plain pointer. Create nodes with Node::create<T>(args...).
//
// Space: position is in the parent's space, in design points, origin bottom
// left, y up. Rotation is in degrees, positive clockwise on screen. The anchor
// point is a fraction of the content size (0,0 bottom left .. 1,1 top right)
// and is the point placed at `position` and about which the node rotates and
// scales.
//
// Lifecycle: onEnter runs when the node joins a running scene (parent first,
// then children), onExit when it leaves (children first), and onCleanup when
// it is removed with cleanup, which also stops its actions and timers and
// drops its event listeners.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Node;
class Action;
class Renderer;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// What a node is drawn with, computed during the visit.
struct DrawState {
  Affine world;                 // node space -> design space of the scene
  uint8_t opacity = 255;        // displayed opacity (own × cascaded parents')
  Color3B color;                // displayed colour (own × cascaded parents')
  float globalZ = 0;            // draw commands are stably sorted by this
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  template <class T = Node, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
  }

  // [SECTION] hierarchy ----------------------------------------------------
  // A tag of kNoTag keeps the child's own tag.
  static constexpr int kNoTag = -1;
  void addChild(const NodePtr& child);
  void addChild(const NodePtr& child, int localZOrder);
  void addChild(const NodePtr& child, int localZOrder, int tag);
  void addChild(const NodePtr& child, int localZOrder, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void reorderChild(Node* child, int localZOrder);

  Node* getParent() const { return parent_; }
  const std::vector<NodePtr>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  // First direct child with that name or tag, or nullptr.
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  template <class T>
  T* getChildByName(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
  // Depth-first search among all descendants (not the node itself).
  Node* findDescendant(const std::string& name) const;
  NodePtr shared() { return shared_from_this(); }

  // [SECTION] identity -----------------------------------------------------
  const std::string& getName() const { return name_; }
  void setName(const std::string& n) { name_ = n; }
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  std::any& userData() { return userData_; }

  // [SECTION] geometry -----------------------------------------------------
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setPosition(Vec2 p);
  void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
  void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
  void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

  Vec2 getAnchorPoint() const { return anchor_; }
  virtual void setAnchorPoint(Vec2 a);
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  // Scenes and full-screen layers ignore their anchor for positioning.
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  void setIgnoreAnchorPointForPosition(bool v) { ignoreAnchor_ = v; transformDirty_ = true; }

  Size getContentSize() const { return contentSize_; }
  virtual void setContentSize(Size s);

  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The uniform scale; when x and y differ this answers x.
  float getScale() const { return scaleX_; }
  void setScale(float s) { setScaleX(s); setScaleY(s); }
  void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
  virtual void setScaleX(float s);
  virtual void setScaleY(float s);

  float getRotation() const { return rotation_; }
  virtual void setRotation(float degreesClockwise);

  // Transform from this node's space to its parent's space.
  Affine getNodeToParentTransform() const;
  Affine getNodeToWorldTransform() const;
  Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToWorldSpace(Vec2 p) const { return getNodeToWorldTransform().apply(p); }
  Vec2 convertToNodeSpace(Vec2 p) const { return getWorldToNodeTransform().apply(p); }
  // World position of the anchor point.
  Vec2 convertToWorldSpaceAR(Vec2 p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }
  // The content rectangle's bounding box in the parent's space.
  Rect getBoundingBox() const;

  // [SECTION] drawing state ------------------------------------------------
  bool isVisible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  // Visible itself and every ancestor visible.
  bool isShown() const;

  uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeOpacityEnabled(bool v) { cascadeOpacity_ = v; }
  Color3B getColor() const { return color_; }
  virtual void setColor(Color3B c) { color_ = c; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  void setCascadeColorEnabled(bool v) { cascadeColor_ = v; }

  int getLocalZOrder() const { return localZ_; }
  void setLocalZOrder(int z);
  float getGlobalZOrder() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }

  // [SECTION] lifecycle ----------------------------------------------------
  bool isRunning() const { return running_; }
  // Marks the node running, then enters the children. Its actions and
  // timers tick from the next frame. Overrides call the base first.
  virtual void onEnter();
  // Exits the children, then marks the node not running (its actions and
  // timers pause). Overrides call the base.
  virtual void onExit();
  // Stops actions, timers and updates and removes event listeners, then
  // does the same for the children, then runs onCleanupHook.
  virtual void cleanup();
  // Hooks callers may set instead of deriving. The enter and exit hooks run
  // once the node's own onEnter/onExit (children included) has returned, so
  // an enter hook sees its whole subtree running.
  std::function<void()> onEnterHook;
  std::function<void()> onExitHook;
  std::function<void()> onCleanupHook;

  // [SECTION] actions ------------------------------------------------------
  // Actions run while the node is in the running scene's tree; they are
  // stopped by cleanup. Returns the action for chaining.
  Action* runAction(const ActionPtr& action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // [SECTION] scheduling ---------------------------------------------------
  // Per-frame update calling update(dt). Lower priority values run first;
  // equal priorities run in the order they were installed.
  void scheduleUpdate(int priority = 0);
  // Per-frame update calling fn(dt), with the same ordering rules. The key
  // names it for unscheduling; one callback per key and node.
  void scheduleUpdate(std::function<void(float)> fn, int priority, const std::string& key);
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }
  // A timer: fn(dt) every `interval` seconds (0 = every frame), after `delay`,
  // `repeat` extra times (kRepeatForever for no end). One timer per key.
  static constexpr unsigned kRepeatForever = 0xffffffffu;
  void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                const std::string& key);
  void schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, kRepeatForever, 0, key);
  }
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    schedule(std::move(fn), 0, 0, delay, key);
  }
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // [SECTION] rendering ----------------------------------------------------
  // Visits the subtree: children with negative local z first, then the node's
  // own draw, then the rest; siblings of equal z in the order they were added.
  virtual void visit(Renderer& renderer, const DrawState& parent);
  // Draws this node alone. The base draws nothing.
  virtual void draw(Renderer& renderer, const DrawState& state) { (void)renderer; (void)state; }
  // Computes this node's DrawState from its parent's.
  DrawState childState(const DrawState& parent) const;

  // A short type name for diagnostics and the automation's node dumps.
  virtual const char* typeName() const { return "Node"; }

 protected:
  void sortChildren();

 public:
  // Sorts the children into draw order (local z, then arrival) if needed;
  // getChildren() then lists them as they are drawn.
  void sortAllChildren() { sortChildren(); }

 protected:
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool ignoreAnchor_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  int localZ_ = 0;
  float globalZ_ = 0;
  mutable bool transformDirty_ = true;
  mutable Affine transform_;

 private:
  friend class Scheduler;
  friend class ActionManager;
  friend class EventDispatcher;
  friend class Director;
  // onEnter/onExit followed by the hook.
  void enterTree();
  void exitTree();
  // Set once something was registered for this node, so that the destructor
  // and cleanup of the many nodes that never had any skip the look-ups.
  bool hasSchedules_ = false;
  bool hasActions_ = false;
  bool hasListeners_ = false;
  std::string name_;
  int tag_ = kNoTag;
  std::any userData_;
  Node* parent_ = nullptr;
  std::vector<NodePtr> children_;
  bool childrenDirty_ = false;
  uint64_t arrival_ = 0;  // insertion order for stable z sorting
  bool running_ = false;
};

}  // namespace eng

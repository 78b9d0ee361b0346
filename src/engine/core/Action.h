// The base of every action: something that changes a node over time.
//
// An action runs on one node at a time. Node::runAction hands it to the
// ActionManager, which starts it (startWithTarget) on the first frame its
// node is running and then steps it once per frame until it is done or
// stopped. Composite actions (Sequence, Spawn, Repeat, easing) drive their
// children through update(t) with t the fraction of the duration, 0..1;
// t = 1 is always delivered exactly once at the end, so every action lands
// on its exact end state.
#pragma once

#include <algorithm>
#include <memory>

namespace eng {

// Whether `now` seconds have reached `end`. Durations arrive as floats, whose
// rounding (about 1e-7 relative) must not cost a frame: a 0.5 s delay at
// 1/60 s frames ends on frame 30.
inline bool timeReached(double now, double end) {
  return now + 1e-6 * std::max(1.0, end) >= end;
}

class Node;
class Action;
class FiniteTimeAction;
using ActionPtr = std::shared_ptr<Action>;
using FiniteTimeActionPtr = std::shared_ptr<FiniteTimeAction>;

class Action {
 public:
  static constexpr int kInvalidTag = -1;

  Action() = default;
  virtual ~Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The node it runs on; nullptr before the start and after the stop.
  Node* getTarget() const { return target_; }

  // Called once before the first step (and again by a Repeat for each round).
  virtual void startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
  }
  // Called once when the action ends or is removed. Must not touch the
  // target: it may be in its destructor.
  virtual void stop() {
    stopped_ = true;
    target_ = nullptr;
  }
  // One frame of dt seconds.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Applies the state at fraction t of the duration (t may leave 0..1
  // under an overshooting easing).
  virtual void update(float t) { (void)t; }

  // Whether stop() ran since the last start: composites test it after each
  // child's update, since a callback may have removed the node.
  bool isStopped() const { return stopped_; }

 private:
  friend class ActionManager;
  int tag_ = kInvalidTag;
  Node* target_ = nullptr;
  bool stopped_ = false;
  const Node* owner_ = nullptr;  // the node the ActionManager holds it for
  bool started_ = false;   // the manager has called startWithTarget
};

// An action with a known duration (seconds): intervals and instants.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}
  float duration_;
};

}  // namespace eng

// Actions that take no time: they run on the frame they are reached.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Types.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant() : FiniteTimeAction(0) {}
  void startWithTarget(Node* target) override {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
  }
  void step(float dt) override;
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

// Calls a function. The function may remove the node or stop this action.
class CallFunc : public ActionInstant {
 public:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  static std::shared_ptr<CallFunc> create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
  }
  void update(float t) override;

 private:
  std::function<void()> fn_;
};

// Calls a function with the node it runs on.
class CallFuncN : public ActionInstant {
 public:
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  static std::shared_ptr<CallFuncN> create(std::function<void(Node*)> fn) {
    return std::make_shared<CallFuncN>(std::move(fn));
  }
  void update(float t) override;

 private:
  std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
 public:
  static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static std::shared_ptr<ToggleVisibility> create() { return std::make_shared<ToggleVisibility>(); }
  void update(float t) override;
};

// Removes the node from its parent (with cleanup by default, which also
// stops this action).
class RemoveSelf : public ActionInstant {
 public:
  explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
  static std::shared_ptr<RemoveSelf> create(bool cleanup = true) {
    return std::make_shared<RemoveSelf>(cleanup);
  }
  void update(float t) override;

 private:
  bool cleanup_;
};

// Sets the position (parent space, design points).
class Place : public ActionInstant {
 public:
  explicit Place(Vec2 p) : pos_(p) {}
  static std::shared_ptr<Place> create(Vec2 p) { return std::make_shared<Place>(p); }
  void update(float t) override;

 private:
  Vec2 pos_;
};

}  // namespace eng

// Actions that take time: movement, scale, rotation, fades, tints, delays,
// and the composites that order other actions (Sequence, Spawn, Repeat,
// RepeatForever).
//
// Positions are in the target's parent space (design points), angles in
// degrees clockwise, opacities 0..255, durations in seconds. A duration of
// 0 finishes on the first frame. Deriving a new interval action: override
// startWithTarget (call the base first, then read the start state) and
// update(t), and stop() if it holds children.
#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Types.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
 public:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
  void startWithTarget(Node* target) override;
  // Adds dt to the elapsed time and applies it; the frame that reaches the
  // duration applies t = 1 exactly.
  void step(float dt) override;
  bool isDone() const override { return done_; }
  // Seconds since the start.
  double getElapsed() const { return elapsed_; }

 protected:
  double elapsed_ = 0;
  bool done_ = false;
};
using ActionIntervalPtr = std::shared_ptr<ActionInterval>;

// [SECTION] movement -------------------------------------------------------

class MoveTo : public ActionInterval {
 public:
  MoveTo(float duration, Vec2 to) : ActionInterval(duration), to_(to) {}
  static std::shared_ptr<MoveTo> create(float duration, Vec2 to) {
    return std::make_shared<MoveTo>(duration, to);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 from_, to_;
};

// Moves by a delta; several MoveBy on one node add up (each applies only
// its own change of position since the previous frame).
class MoveBy : public ActionInterval {
 public:
  MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}
  static std::shared_ptr<MoveBy> create(float duration, Vec2 delta) {
    return std::make_shared<MoveBy>(duration, delta);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 delta_, start_, previous_;
};

// [SECTION] scale and rotation ---------------------------------------------

class ScaleTo : public ActionInterval {
 public:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), toX_(sx), toY_(sy) {}
  static std::shared_ptr<ScaleTo> create(float duration, float s) {
    return std::make_shared<ScaleTo>(duration, s, s);
  }
  static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy) {
    return std::make_shared<ScaleTo>(duration, sx, sy);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
 public:
  ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
  static std::shared_ptr<ScaleBy> create(float duration, float s) {
    return std::make_shared<ScaleBy>(duration, s, s);
  }
  static std::shared_ptr<ScaleBy> create(float duration, float sx, float sy) {
    return std::make_shared<ScaleBy>(duration, sx, sy);
  }
  void startWithTarget(Node* target) override;

 private:
  float byX_, byY_;
};

// Turns to an angle (degrees clockwise) the short way round; lands on the
// given angle exactly when no wrap was needed, else on the equivalent angle
// reached from the start (start 350, target 10: ends at 370).
class RotateTo : public ActionInterval {
 public:
  RotateTo(float duration, float degrees) : ActionInterval(duration), to_(degrees) {}
  static std::shared_ptr<RotateTo> create(float duration, float degrees) {
    return std::make_shared<RotateTo>(duration, degrees);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float to_, from_ = 0, diff_ = 0, end_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
  static std::shared_ptr<RotateBy> create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float delta_, from_ = 0;
};

// [SECTION] opacity and colour ---------------------------------------------

class FadeTo : public ActionInterval {
 public:
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to_(opacity) {}
  static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity) {
    return std::make_shared<FadeTo>(duration, opacity);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t to_, from_ = 255;
};

// From the current opacity to 255.
class FadeIn : public FadeTo {
 public:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
  static std::shared_ptr<FadeIn> create(float duration) { return std::make_shared<FadeIn>(duration); }
};

// From the current opacity to 0.
class FadeOut : public FadeTo {
 public:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
  static std::shared_ptr<FadeOut> create(float duration) { return std::make_shared<FadeOut>(duration); }
};

class TintTo : public ActionInterval {
 public:
  TintTo(float duration, Color3B to) : ActionInterval(duration), to_(to) {}
  static std::shared_ptr<TintTo> create(float duration, Color3B to) {
    return std::make_shared<TintTo>(duration, to);
  }
  static std::shared_ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return std::make_shared<TintTo>(duration, Color3B{r, g, b});
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B to_, from_;
};

class DelayTime : public ActionInterval {
 public:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
  static std::shared_ptr<DelayTime> create(float duration) {
    return std::make_shared<DelayTime>(duration);
  }
};

// [SECTION] composites -------------------------------------------------------

// Runs its actions one after the other. An action whose start time is
// reached runs in that same frame, so instant actions between intervals
// take no frame of their own.
class Sequence : public ActionInterval {
 public:
  explicit Sequence(std::vector<FiniteTimeActionPtr> actions);
  // Null entries are skipped.
  static std::shared_ptr<Sequence> create(std::vector<FiniteTimeActionPtr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
  }
  template <class... A>
    requires(sizeof...(A) > 0 && (std::convertible_to<A, FiniteTimeActionPtr> && ...))
  static std::shared_ptr<Sequence> create(A&&... actions) {
    return create(std::vector<FiniteTimeActionPtr>{FiniteTimeActionPtr(std::forward<A>(actions))...});
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  std::vector<FiniteTimeActionPtr> actions_;
  size_t current_ = 0;         // first action not yet finished
  bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  explicit Spawn(std::vector<FiniteTimeActionPtr> actions);
  static std::shared_ptr<Spawn> create(std::vector<FiniteTimeActionPtr> actions) {
    return std::make_shared<Spawn>(std::move(actions));
  }
  template <class... A>
    requires(sizeof...(A) > 0 && (std::convertible_to<A, FiniteTimeActionPtr> && ...))
  static std::shared_ptr<Spawn> create(A&&... actions) {
    return create(std::vector<FiniteTimeActionPtr>{FiniteTimeActionPtr(std::forward<A>(actions))...});
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  std::vector<FiniteTimeActionPtr> actions_;
  std::vector<bool> finished_;
};

// Runs an action `times` times in a row (0: finishes at once, doing nothing).
class Repeat : public ActionInterval {
 public:
  Repeat(FiniteTimeActionPtr action, unsigned times);
  static std::shared_ptr<Repeat> create(FiniteTimeActionPtr action, unsigned times) {
    return std::make_shared<Repeat>(std::move(action), times);
  }
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  FiniteTimeActionPtr inner_;
  unsigned times_;
  unsigned round_ = 0;
  bool innerStarted_ = false;
};

// Runs an action again and again; never done (stop it, or its node's
// cleanup does). An action of zero duration runs once per frame.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(FiniteTimeActionPtr action) : inner_(std::move(action)) {}
  static std::shared_ptr<RepeatForever> create(FiniteTimeActionPtr action) {
    return std::make_shared<RepeatForever>(std::move(action));
  }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return !inner_; }
  void stop() override;

 private:
  FiniteTimeActionPtr inner_;
  double cycle_ = 0;  // seconds into the current round
};

}  // namespace eng

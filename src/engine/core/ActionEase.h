// Easing: an interval action whose progress is reshaped by a curve. Every
// curve maps 0 to 0 and 1 to 1 exactly, so the eased action still ends on
// its exact end state.
#pragma once

#include <memory>

#include "engine/core/ActionInterval.h"

namespace eng {

// The curves, t in 0..1.
namespace ease {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// Pulls back below 0 before moving (by about 10% of the way).
float backIn(float t);
// Overshoots past 1 before settling.
float backOut(float t);
// t^rate; rate > 1 starts slow.
float in(float t, float rate);
// t^(1/rate); rate > 1 ends slow.
float out(float t, float rate);
float inOut(float t, float rate);
}  // namespace ease

class ActionEase : public ActionInterval {
 public:
  explicit ActionEase(ActionIntervalPtr inner)
      : ActionInterval(inner ? inner->getDuration() : 0), inner_(std::move(inner)) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  virtual float ease(float t) const = 0;

 private:
  ActionIntervalPtr inner_;
  bool innerRunning_ = false;
};

// An easing by a fixed curve.
template <float (*Curve)(float)>
class CurveEase : public ActionEase {
 public:
  using ActionEase::ActionEase;
  static std::shared_ptr<CurveEase> create(ActionIntervalPtr inner) {
    return std::make_shared<CurveEase>(std::move(inner));
  }

 protected:
  float ease(float t) const override { return Curve(t); }
};

// An easing by a curve with a rate (the exponent).
template <float (*Curve)(float, float)>
class RateEase : public ActionEase {
 public:
  RateEase(ActionIntervalPtr inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {}
  static std::shared_ptr<RateEase> create(ActionIntervalPtr inner, float rate) {
    return std::make_shared<RateEase>(std::move(inner), rate);
  }

 protected:
  float ease(float t) const override { return Curve(t, rate_); }

 private:
  float rate_;
};

// Moves its action on in whole steps, `stepsPerSecond` of them a second of
// its duration (at least one), instead of every frame: a slow pulse or shine
// then changes the screen a dozen times a second rather than sixty, and a
// frame nothing changed in is not drawn again. It still ends on t = 1.
class Stepped : public ActionEase {
 public:
  Stepped(ActionIntervalPtr inner, float stepsPerSecond);
  static std::shared_ptr<Stepped> create(ActionIntervalPtr inner, float stepsPerSecond) {
    return std::make_shared<Stepped>(std::move(inner), stepsPerSecond);
  }
  int steps() const { return steps_; }

 protected:
  float ease(float t) const override;

 private:
  int steps_;
};

using EaseSineIn = CurveEase<ease::sineIn>;
using EaseSineOut = CurveEase<ease::sineOut>;
using EaseSineInOut = CurveEase<ease::sineInOut>;
using EaseBackIn = CurveEase<ease::backIn>;
using EaseBackOut = CurveEase<ease::backOut>;
using EaseIn = RateEase<ease::in>;
using EaseOut = RateEase<ease::out>;
using EaseInOut = RateEase<ease::inOut>;

}  // namespace eng

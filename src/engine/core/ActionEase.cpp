#include "engine/core/ActionEase.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace ease {

namespace {
constexpr float kHalfPi = kPi / 2;
// The usual overshoot of the back curves: about 10% beyond the ends.
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

// Each curve answers the ends exactly; floating sin/cos would miss them by
// an ulp and leave a fade at 254 or a move a hair short.
float sineIn(float t) {
  if (t == 0 || t == 1) return t;
  return 1 - std::cos(t * kHalfPi);
}
float sineOut(float t) {
  if (t == 0 || t == 1) return t;
  return std::sin(t * kHalfPi);
}
float sineInOut(float t) {
  if (t == 0 || t == 1) return t;
  return -0.5f * (std::cos(kPi * t) - 1);
}
float backIn(float t) {
  if (t == 0 || t == 1) return t;
  return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
float backOut(float t) {
  if (t == 0 || t == 1) return t;
  float u = t - 1;
  return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}
float in(float t, float rate) {
  if (t == 0 || t == 1) return t;
  return std::pow(t, rate);
}
float out(float t, float rate) {
  if (t == 0 || t == 1) return t;
  return rate == 0 ? t : std::pow(t, 1 / rate);
}
float inOut(float t, float rate) {
  if (t == 0 || t == 1) return t;
  float u = t * 2;
  if (u < 1) return 0.5f * std::pow(u, rate);
  return 1.0f - 0.5f * std::pow(2 - u, rate);
}

}  // namespace ease

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (inner_) {
    inner_->startWithTarget(target);
    innerRunning_ = true;
  }
}

void ActionEase::update(float t) {
  if (inner_ && innerRunning_) inner_->update(ease(t));
}

Stepped::Stepped(ActionIntervalPtr inner, float stepsPerSecond)
    : ActionEase(std::move(inner)),
      steps_(std::max(1, int(std::lround(getDuration() * std::max(stepsPerSecond, 0.0f))))) {}

float Stepped::ease(float t) const {
  if (t >= 1) return 1;
  if (t <= 0) return 0;
  return std::floor(t * float(steps_)) / float(steps_);
}

void ActionEase::stop() {
  if (inner_ && innerRunning_) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

}  // namespace eng

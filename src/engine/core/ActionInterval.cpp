#include "engine/core/ActionInterval.h"

#include <cmath>

#include "engine/core/Node.h"

namespace eng {

namespace {

std::vector<FiniteTimeActionPtr> withoutNulls(std::vector<FiniteTimeActionPtr> v) {
  std::erase(v, nullptr);
  return v;
}
float sumOf(const std::vector<FiniteTimeActionPtr>& v) {
  double d = 0;
  for (auto& a : v) if (a) d += a->getDuration();
  return float(d);
}
float maxOf(const std::vector<FiniteTimeActionPtr>& v) {
  float d = 0;
  for (auto& a : v) if (a) d = std::max(d, a->getDuration());
  return d;
}
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
  if (t == 1.0f) return b;
  float v = std::round(float(a) + (float(b) - float(a)) * t);
  return uint8_t(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

// [SECTION] ActionInterval ---------------------------------------------------

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

void ActionInterval::step(float dt) {
  if (done_) return;
  elapsed_ += dt;
  if (timeReached(elapsed_, duration_)) {
    done_ = true;
    update(1.0f);
  } else {
    update(float(elapsed_ / duration_));
  }
}

// [SECTION] leaf actions -----------------------------------------------------

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getPosition();
}
void MoveTo::update(float t) {
  if (Node* n = getTarget()) n->setPosition(Vec2{lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)});
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}
void MoveBy::update(float t) {
  Node* n = getTarget();
  if (!n) return;
  // Whatever else moved the node since the last frame is kept.
  Vec2 now = n->getPosition();
  start_ += now - previous_;
  Vec2 p = start_ + delta_ * t;
  n->setPosition(p);
  previous_ = p;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  fromX_ = target->getScaleX();
  fromY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
  if (Node* n = getTarget()) n->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  toX_ = fromX_ * byX_;
  toY_ = fromY_ * byY_;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getRotation();
  float diff = std::fmod(to_ - from_, 360.0f);
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  diff_ = diff;
  // The exact target when going straight there is the short way.
  end_ = std::fabs((from_ + diff_) - to_) < 1e-3f ? to_ : from_ + diff_;
}
void RotateTo::update(float t) {
  if (Node* n = getTarget()) n->setRotation(t == 1.0f ? end_ : from_ + diff_ * t);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getRotation();
}
void RotateBy::update(float t) {
  if (Node* n = getTarget()) n->setRotation(from_ + delta_ * t);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}
void FadeTo::update(float t) {
  if (Node* n = getTarget()) n->setOpacity(lerpByte(from_, to_, t));
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}
void TintTo::update(float t) {
  if (Node* n = getTarget())
    n->setColor(Color3B{lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

// [SECTION] Sequence ---------------------------------------------------------

Sequence::Sequence(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(sumOf(actions)), actions_(withoutNulls(std::move(actions))) {}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::update(float t) {
  // Time in seconds from the start; each action owns [begin, begin + d).
  double now = double(t) * duration_;
  double begin = 0;
  for (size_t i = 0; i < current_; ++i) begin += actions_[i]->getDuration();
  while (current_ < actions_.size()) {
    Node* target = getTarget();
    if (!target) return;
    auto& a = actions_[current_];
    double d = a->getDuration();
    if (!currentStarted_) {
      a->startWithTarget(target);
      currentStarted_ = true;
    }
    if (t >= 1.0f || timeReached(now, begin + d)) {
      a->update(1.0f);
      if (isStopped()) return;  // the callback removed the node or stopped us
      a->stop();
      currentStarted_ = false;
      ++current_;
      begin += d;
      continue;
    }
    a->update(float((now - begin) / d));
    return;
  }
}

void Sequence::stop() {
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

// [SECTION] Spawn ------------------------------------------------------------

Spawn::Spawn(std::vector<FiniteTimeActionPtr> actions)
    : ActionInterval(maxOf(actions)), actions_(withoutNulls(std::move(actions))) {}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(float t) {
  double now = double(t) * duration_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    auto& a = actions_[i];
    double d = a->getDuration();
    if (t >= 1.0f || timeReached(now, d)) {
      a->update(1.0f);
      if (isStopped()) return;
      a->stop();
      finished_[i] = true;
    } else {
      a->update(float(now / d));
      if (isStopped()) return;
    }
  }
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i)
    if (!finished_[i]) {
      finished_[i] = true;
      actions_[i]->stop();
    }
  ActionInterval::stop();
}

// [SECTION] Repeat -----------------------------------------------------------

Repeat::Repeat(FiniteTimeActionPtr action, unsigned times)
    : ActionInterval(action ? float(double(action->getDuration()) * times) : 0),
      inner_(std::move(action)),
      times_(inner_ ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  round_ = 0;
  innerStarted_ = false;
}

void Repeat::update(float t) {
  double now = double(t) * duration_;
  double d = inner_ ? inner_->getDuration() : 0;
  while (round_ < times_) {
    Node* target = getTarget();
    if (!target) return;
    if (!innerStarted_) {
      inner_->startWithTarget(target);
      innerStarted_ = true;
    }
    double begin = d * round_;
    if (t >= 1.0f || timeReached(now, begin + d)) {
      inner_->update(1.0f);
      if (isStopped()) return;
      inner_->stop();
      innerStarted_ = false;
      ++round_;
      continue;
    }
    inner_->update(float((now - begin) / d));
    return;
  }
}

void Repeat::stop() {
  if (innerStarted_) inner_->stop();
  innerStarted_ = false;
  ActionInterval::stop();
}

// [SECTION] RepeatForever ----------------------------------------------------

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  cycle_ = 0;
  if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  if (!inner_ || isStopped()) return;
  double d = inner_->getDuration();
  if (d <= 0) {
    inner_->update(1.0f);
    if (isStopped()) return;
    inner_->stop();
    inner_->startWithTarget(getTarget());
    return;
  }
  cycle_ += dt;
  // More than one round per frame only when a round is shorter than the
  // frame; the bound stops a runaway after a very long frame.
  for (int guard = 0; timeReached(cycle_, d); ++guard) {
    inner_->update(1.0f);
    if (isStopped()) return;
    inner_->stop();
    cycle_ = std::max(0.0, cycle_ - d);
    if (guard > 10000) cycle_ = 0;
    inner_->startWithTarget(getTarget());
  }
  inner_->update(float(cycle_ / d));
}

void RepeatForever::stop() {
  if (inner_ && !isStopped()) inner_->stop();
  Action::stop();
}

}  // namespace eng

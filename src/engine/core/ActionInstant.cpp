#include "engine/core/ActionInstant.h"

#include "engine/core/Log.h"

#include "engine/core/Node.h"

namespace eng {

void ActionInstant::step(float dt) {
  (void)dt;
  if (done_) return;
  done_ = true;
  update(1.0f);
}

void CallFunc::update(float t) {
  (void)t;
  if (!fn_ || !getTarget()) return;
  auto fn = fn_;  // survives the action being dropped inside the call
  guarded(fn);
}

void CallFuncN::update(float t) {
  (void)t;
  Node* n = getTarget();
  if (!fn_ || !n) return;
  auto fn = fn_;
  guarded([&] { fn(n); });
}

void Show::update(float t) {
  (void)t;
  if (Node* n = getTarget()) n->setVisible(true);
}

void Hide::update(float t) {
  (void)t;
  if (Node* n = getTarget()) n->setVisible(false);
}

void ToggleVisibility::update(float t) {
  (void)t;
  if (Node* n = getTarget()) n->setVisible(!n->isVisible());
}

void RemoveSelf::update(float t) {
  (void)t;
  if (Node* n = getTarget()) n->removeFromParent(cleanup_);
}

void Place::update(float t) {
  (void)t;
  if (Node* n = getTarget()) n->setPosition(pos_);
}

}  // namespace eng

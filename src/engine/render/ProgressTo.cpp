/*
 * Sets a ProgressTimer's percentage by linear interpolation, so 20 to 80 gives 50 at t = 0.5;
 * other targets are left unchanged.
 */
#include "engine/render/ProgressTo.h"

#include "engine/render/ProgressTimer.h"

namespace eng {

void ProgressFromTo::update(float t) {
  if (auto* p = dynamic_cast<ProgressTimer*>(getTarget())) p->setPercentage(from_ + (to_ - from_) * t);
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  if (auto* p = dynamic_cast<ProgressTimer*>(target)) from_ = p->getPercentage();
}

}  // namespace eng

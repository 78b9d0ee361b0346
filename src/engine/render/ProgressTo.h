// API-READY
// Actions that move a ProgressTimer's percentage (0..100) over time.
#pragma once

#include <memory>

#include "engine/core/ActionInterval.h"

namespace eng {

class ProgressFromTo : public ActionInterval {
 public:
  ProgressFromTo(float duration, float from, float to)
      : ActionInterval(duration), from_(from), to_(to) {}
  static std::shared_ptr<ProgressFromTo> create(float duration, float from, float to) {
    return std::make_shared<ProgressFromTo>(duration, from, to);
  }
  void update(float t) override;

 protected:
  float from_, to_;
};

// From the timer's percentage when the action starts.
class ProgressTo : public ProgressFromTo {
 public:
  ProgressTo(float duration, float to) : ProgressFromTo(duration, 0, to) {}
  static std::shared_ptr<ProgressTo> create(float duration, float to) {
    return std::make_shared<ProgressTo>(duration, to);
  }
  void startWithTarget(Node* target) override;
};

}  // namespace eng

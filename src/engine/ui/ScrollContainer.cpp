/*
 * Turns touches on the container or a widget inside it into press, drag and release calls for the
 * subclass, measured along one axis in the container's own space.
 */
#include "engine/ui/ScrollContainer.h"

#include <cmath>

namespace eng::ui {

ScrollContainer::ScrollContainer() {
  setClippingEnabled(true);
  setTouchEnabled(true);
}

float ScrollContainer::along(Vec2 worldPoint) const {
  Vec2 p = convertToNodeSpace(worldPoint);
  return scrollsHorizontally() ? p.x : p.y;
}

void ScrollContainer::interceptTouchEvent(TouchEventType type, Widget* sender, Vec2 worldPoint) {
  const bool own = sender == this;
  if (!isTouchEnabled() || !isEnabled()) return;
  // Keeps the container alive if a handler called below drops the last other reference.
  auto keep = weak_from_this().lock();
  switch (type) {
    case TouchEventType::Began:
      pressed_ = true;
      dragging_ = false;
      start_ = last_ = along(worldPoint);
      onPressed();
      break;
    case TouchEventType::Moved: {
      // Ignores a move whose press was not seen here, for instance because touch was disabled
      // then.
      if (!pressed_) return;
      const float a = along(worldPoint);
      if (!dragging_) {
        if (std::fabs(a - start_) < kScrollStartDistance) break;
        dragging_ = true;
        if (!own) sender->cancelCurrentTouch();
        // From here the content sticks to the finger, as from the press.
        last_ = start_;
      }
      // The first delta covers the whole way from the press: down at 100 and now at 112 gives 12.
      onDragBy(a - last_);
      last_ = a;
      break;
    }
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      if (!pressed_) return;
      pressed_ = false;
      {
        const bool dragged = dragging_;
        // Cleared before the call, so isDragging() is already false inside onDragEnded.
        dragging_ = false;
        onDragEnded(dragged);
      }
      break;
  }
  if (!own) fireTouchEvent(type);
}

}  // namespace eng::ui

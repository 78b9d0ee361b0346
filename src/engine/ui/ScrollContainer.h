// What ListView and PageView share: a clipping panel that scrolls its
// content along one axis when a finger drags on it or on a widget inside it.
//
// A drag counts as a scroll once the finger has moved kScrollStartDistance
// design points along the axis from where it went down; then the widget that
// held the touch is sent Canceled (a button under the finger does not fire)
// and the container follows the finger. The container also reports the
// touches that begin on its widgets to its own touch callback, so a screen
// can react to any touch released on it.
#pragma once

#include "engine/ui/Layout.h"

namespace eng::ui {

class ScrollContainer : public Layout {
 public:
  // Design points along the axis before a press becomes a scroll.
  static constexpr float kScrollStartDistance = 10;

  bool isDragging() const { return dragging_; }

 protected:
  ScrollContainer();

  bool isScrollContainer() const override { return true; }
  void interceptTouchEvent(TouchEventType type, Widget* sender, Vec2 worldPoint) override;

  virtual bool scrollsHorizontally() const = 0;
  // The finger moved by `delta` design points along the axis since the
  // last call (x right, or y up), in the container's own space.
  virtual void onDragBy(float delta) = 0;
  // The finger was lifted or the touch cancelled; `dragged` when it scrolled.
  virtual void onDragEnded(bool dragged) { (void)dragged; }
  // A finger went down: a running scroll animation should stop.
  virtual void onPressed() {}

 private:
  float along(Vec2 worldPoint) const;

  bool dragging_ = false;
  bool pressed_ = false;
  float start_ = 0;  // along the axis, container space
  float last_ = 0;
};

}  // namespace eng::ui

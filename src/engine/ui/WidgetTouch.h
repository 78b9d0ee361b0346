// The glue between widgets and the engine's touch dispatcher: one
// one-by-one listener per touch-enabled widget, bound to the widget for
// scene-graph priority, forwarding the phases to Widget::handleTouch*.
#pragma once

#include <memory>

namespace eng {
class EventListenerTouchOneByOne;
}

namespace eng::ui {

class Widget;

// Registers a listener for `w` with the running dispatcher; the widget must
// outlive it (the widget detaches it on exit, cleanup and destruction).
std::shared_ptr<EventListenerTouchOneByOne> attachTouchListener(Widget& w);
void setTouchListenerSwallow(const std::shared_ptr<EventListenerTouchOneByOne>& l, bool swallow);
void detachTouchListener(const std::shared_ptr<EventListenerTouchOneByOne>& l);
// False once the dispatcher dropped it (a reset, or a cleanup of the node).
bool isTouchListenerRegistered(const std::shared_ptr<EventListenerTouchOneByOne>& l);

}  // namespace eng::ui

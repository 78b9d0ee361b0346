/*
 * Forwards the phases of a touch to one widget, passing on the touch's location. Attaching builds
 * a listener whose callbacks call the widget's handlers and gives it to the live director's
 * dispatcher. The caller keeps the returned pointer and hands it back to the other functions,
 * which accept null as "no listener".
 */
#include "engine/ui/WidgetTouch.h"

#include "engine/core/Director.h"
#include "engine/core/EventListenerTouch.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

std::shared_ptr<EventListenerTouchOneByOne> attachTouchListener(Widget& w) {
  // Without a live director there is no dispatcher to register with, so the caller gets null.
  Director* d = Director::instanceIfAlive();
  if (!d) return nullptr;
  auto l = EventListenerTouchOneByOne::create();
  // The widget removes this listener before it goes away, so a plain
  // pointer is safe here.
  Widget* widget = &w;
  l->onTouchBegan = [widget](Touch* t, Event*) { return widget->handleTouchBegan(t->getLocation()); };
  l->onTouchMoved = [widget](Touch* t, Event*) { widget->handleTouchMoved(t->getLocation()); };
  l->onTouchEnded = [widget](Touch* t, Event*) { widget->handleTouchEnded(t->getLocation()); };
  l->onTouchCancelled = [widget](Touch* t, Event*) { widget->handleTouchCancelled(t->getLocation()); };
  d->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, &w);
  return l;
}

void setTouchListenerSwallow(const std::shared_ptr<EventListenerTouchOneByOne>& l, bool swallow) {
  if (l) l->setSwallowTouches(swallow);
}

void detachTouchListener(const std::shared_ptr<EventListenerTouchOneByOne>& l) {
  if (!l) return;
  // Once the director is gone there is no dispatcher left to remove the listener from.
  if (Director* d = Director::instanceIfAlive()) d->getEventDispatcher().removeEventListener(l);
}

bool isTouchListenerRegistered(const std::shared_ptr<EventListenerTouchOneByOne>& l) {
  return l && l->isRegistered();
}

}  // namespace eng::ui

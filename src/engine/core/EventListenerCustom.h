// A named custom event ("APP_ENTER_FOREGROUND_EVENT", ...).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"

namespace eng {

// Pairs an event name, fixed once constructed, with the callback to run for it; the dispatcher
// compares the name exactly, case included.
class EventListenerCustom : public EventListener {
 public:
  EventListenerCustom(std::string name, std::function<void(EventCustom*)> fn)
      : EventListener(Type::Custom), name_(std::move(name)), onEvent(std::move(fn)) {}
  static std::shared_ptr<EventListenerCustom> create(std::string name,
                                                     std::function<void(EventCustom*)> fn) {
    return std::make_shared<EventListenerCustom>(std::move(name), std::move(fn));
  }
  const std::string& getEventName() const { return name_; }

 private:
  std::string name_;

 public:
  // May be empty, in which case dispatchEvent passes the listener over, and may be reassigned even
  // while it runs, because the dispatcher calls a copy.
  std::function<void(EventCustom*)> onEvent;
};
using EventListenerCustomPtr = std::shared_ptr<EventListenerCustom>;

}  // namespace eng

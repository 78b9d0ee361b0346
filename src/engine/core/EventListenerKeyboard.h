// Key presses and releases.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"

namespace eng {

// Both callbacks start out empty, and calling an empty std::function throws
// std::bad_function_call, so code that delivers a key must first test that the callback is set.
class EventListenerKeyboard : public EventListener {
 public:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
  static std::shared_ptr<EventListenerKeyboard> create() {
    return std::make_shared<EventListenerKeyboard>();
  }

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};
using EventListenerKeyboardPtr = std::shared_ptr<EventListenerKeyboard>;

}  // namespace eng

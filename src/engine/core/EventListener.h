// The base of event listeners. A listener is registered with the
// EventDispatcher either bound to a node (scene-graph priority: the node
// drawn on top hears first, and only while the node is in the running scene
// and shown) or with a fixed priority (lower first; negative values before
// every scene-graph listener, zero and positive after them).
#pragma once

#include <memory>

namespace eng {

class Node;

class EventListener {
 public:
  enum class Type { TouchOneByOne, Keyboard, Custom };
  virtual ~EventListener() = default;
  EventListener(const EventListener&) = delete;
  EventListener& operator=(const EventListener&) = delete;

  Type getType() const { return type_; }
  // A disabled listener is skipped, also for touches it had claimed.
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }
  bool isRegistered() const { return registered_; }
  // The node of a scene-graph listener, else nullptr.
  Node* getNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }

 protected:
  explicit EventListener(Type t) : type_(t) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;
  int fixedPriority_ = 0;
  unsigned long long seq_ = 0;  // registration order
};
using EventListenerPtr = std::shared_ptr<EventListener>;

}  // namespace eng

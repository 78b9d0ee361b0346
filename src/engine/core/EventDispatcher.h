// Delivers touches, keys and custom events to listeners in priority order.
//
// Order: fixed-priority listeners with negative priorities (lowest first),
// then scene-graph listeners from the node drawn last (on top) to the one
// drawn first, then fixed-priority listeners with priority 0 and above.
// Draw order is that of the running scene's visit: higher global z first,
// then the visit order (children sorted by local z and arrival, negative-z
// children before their parent). Listeners of one node, and of equal fixed
// priority, hear in the order they were added.
//
// A scene-graph listener hears only while its node is in the running
// scene's tree and shown (it and every ancestor visible). Listeners may be
// added or removed at any time, also from inside a callback: one removed
// during a dispatch hears nothing more; one added hears from the next event.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/EventListenerCustom.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouch.h"
#include "engine/core/Touch.h"

namespace eng {

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The tree whose draw order ranks scene-graph listeners (the running
  // scene; the Director keeps it current). nullptr: no scene-graph listener
  // hears anything.
  void setSceneRoot(Node* root) { root_ = root; }
  Node* getSceneRoot() const { return root_; }

  // A listener can be registered once; registering it again is refused
  // with a log line.
  void addEventListenerWithSceneGraphPriority(const EventListenerPtr& listener, Node* node);
  void addEventListenerWithFixedPriority(const EventListenerPtr& listener, int priority);
  // A custom listener at fixed priority 1.
  EventListenerCustomPtr addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> fn);
  void removeEventListener(const EventListenerPtr& listener);
  void removeEventListener(EventListener* listener);
  // Listeners bound to the node (and, when recursive, to its descendants).
  void removeEventListenersForTarget(const Node* node, bool recursive = false);
  void removeCustomEventListeners(const std::string& name);
  void removeAllEventListeners();
  // Enables or disables every listener bound to the node.
  void setEnabledForTarget(const Node* node, bool enabled);
  size_t listenerCount() const { return listeners_.size(); }

  // Touch phases in design points of the scene. A touch that begins with
  // the id of one in progress first cancels the old one; moves and ends of
  // an unknown id are ignored.
  void dispatchTouchBegan(int id, Vec2 location);
  void dispatchTouchMoved(int id, Vec2 location);
  void dispatchTouchEnded(int id, Vec2 location);
  void dispatchTouchCancelled(int id, Vec2 location);
  // Cancels every touch in progress (the app went to the background).
  void cancelAllTouches();
  size_t activeTouchCount() const { return touches_.size(); }

  void dispatchKey(KeyCode key, bool pressed);
  void dispatchCustomEvent(const std::string& name, std::any data = {});
  void dispatchCustomEvent(const std::string& name, void* userData);
  void dispatchEvent(EventCustom& event);

 private:
  struct TouchState {
    Touch touch;
    std::vector<EventListenerTouchOneByOnePtr> claimers;
  };

  void add(const EventListenerPtr& listener);
  void unregister(size_t index);
  // Every registered listener of the type (and, for custom ones, the name),
  // in dispatch order.
  std::vector<EventListenerPtr> ordered(EventListener::Type type, const std::string* name) const;
  // Whether the listener may hear now.
  bool canHear(const EventListener& l) const;
  void finishTouch(int id, Vec2 location, EventTouch::Phase phase);

  Node* root_ = nullptr;
  std::vector<EventListenerPtr> listeners_;  // in registration order
  unsigned long long nextSeq_ = 0;
  std::map<int, TouchState> touches_;
};

}  // namespace eng

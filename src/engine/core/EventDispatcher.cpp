/*
 * Keeps the registrations in one list and, for a touch start, key or custom event, builds a sorted
 * copy of the matching listeners and calls them in turn. The copy lets callbacks add and remove
 * listeners freely, and a check just before each call leaves out those since removed or disabled.
 * A touch start asks the ordered listeners who claims it; the claimers are stored under the touch
 * id, and later phases go to them alone without sorting again. Scene-graph order comes from a walk
 * of the tree under the scene root, so without a root those listeners hear nothing.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

namespace {

struct DrawRank {
  float globalZ = 0;
  size_t index = 0;  // position in the visit order
};

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// [SECTION] registration ------------------------------------------------------

void EventDispatcher::add(const EventListenerPtr& listener) {
  listener->registered_ = true;
  // std::sort does not keep equal elements in order, so this number breaks ties in favour of the
  // earlier registration.
  listener->seq_ = nextSeq_++;
  listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(const EventListenerPtr& listener,
                                                             Node* node) {
  if (!listener || !node) return;
  // A listener has room for one node, one priority and one sequence number, so a second
  // registration would overwrite the first.
  if (listener->registered_) {
    logLine("EventDispatcher: this listener is already registered; create one per node");
    return;
  }
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  node->hasListeners_ = true;
  add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(const EventListenerPtr& listener, int priority) {
  if (!listener) return;
  if (listener->registered_) {
    logLine("EventDispatcher: this listener is already registered");
    return;
  }
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  add(listener);
}

EventListenerCustomPtr EventDispatcher::addCustomEventListener(const std::string& name,
                                                               std::function<void(EventCustom*)> fn) {
  auto l = EventListenerCustom::create(name, std::move(fn));
  addEventListenerWithFixedPriority(l, 1);
  return l;
}

void EventDispatcher::unregister(size_t index) {
  // This reference keeps the listener alive past the erase, so its flags can still be written.
  // Copies of it in a running dispatch see registered_ false and skip it.
  EventListenerPtr l = listeners_[index];
  listeners_.erase(listeners_.begin() + long(index));
  l->registered_ = false;
  l->node_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i].get() == listener) {
      unregister(i);
      return;
    }
}

void EventDispatcher::removeEventListener(const EventListenerPtr& listener) {
  removeEventListener(listener.get());
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
  if (!node) return;
  // Counts down because unregister shifts the later entries to the left; with three entries i is
  // 2, 1, 0, and with none the body does not run.
  for (size_t i = listeners_.size(); i-- > 0;)
    if (listeners_[i]->node_ == node) unregister(i);
  if (recursive)
    for (auto& c : node->getChildren()) removeEventListenersForTarget(c.get(), true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  for (size_t i = listeners_.size(); i-- > 0;) {
    auto& l = listeners_[i];
    if (l->type_ == EventListener::Type::Custom &&
        static_cast<EventListenerCustom&>(*l).getEventName() == name)
      unregister(i);
  }
}

void EventDispatcher::removeAllEventListeners() {
  for (size_t i = listeners_.size(); i-- > 0;) unregister(i);
  // Touches in progress are dropped without a cancel callback; dispatchTouchBegan notices the
  // missing entry and returns.
  touches_.clear();
}

void EventDispatcher::setEnabledForTarget(const Node* node, bool enabled) {
  for (auto& l : listeners_)
    if (l->node_ == node) l->enabled_ = enabled;
}

// [SECTION] ordering ------------------------------------------------------------

namespace {

// Ranks every shown node of the tree by draw order, as Node::visit walks it.
void rankTree(Node* n, float parentGlobalZ, std::unordered_map<const Node*, DrawRank>& out,
              size_t& counter, const std::vector<NodePtr>& (*sorted)(Node*)) {
  // A hidden node ends the walk for its whole subtree; listeners on nodes left without a rank are
  // later dropped from the order.
  if (!n->isVisible()) return;
  // A global z of 0 means that the parent's effective value is inherited.
  float gz = n->getGlobalZOrder() != 0 ? n->getGlobalZOrder() : parentGlobalZ;
  const auto& children = sorted(n);
  size_t i = 0;
  // Needs the children sorted by local z. For childless children at -1, 0 and 2 the indices are 0
  // for the first, 1 for the parent, then 2 and 3.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    rankTree(children[i].get(), gz, out, counter, sorted);
  out[n] = DrawRank{gz, counter++};
  for (; i < children.size(); ++i) rankTree(children[i].get(), gz, out, counter, sorted);
}

}  // namespace

std::vector<EventListenerPtr> EventDispatcher::ordered(EventListener::Type type,
                                                       const std::string* name) const {
  std::vector<EventListenerPtr> before, graph, after;
  for (auto& l : listeners_) {
    if (l->type_ != type || !l->enabled_) continue;
    if (name && static_cast<EventListenerCustom&>(*l).getEventName() != *name) continue;
    if (l->node_)
      graph.push_back(l);
    else if (l->fixedPriority_ < 0)
      before.push_back(l);
    else
      after.push_back(l);
  }
  auto byPriority = [](const EventListenerPtr& a, const EventListenerPtr& b) {
    return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                  : a->seq_ < b->seq_;
  };
  std::sort(before.begin(), before.end(), byPriority);
  std::sort(after.begin(), after.end(), byPriority);

  std::vector<EventListenerPtr> result = std::move(before);
  if (!graph.empty() && root_) {
    std::unordered_map<const Node*, DrawRank> ranks;
    size_t counter = 0;
    rankTree(root_, 0, ranks, counter, [](Node* n) -> const std::vector<NodePtr>& {
      n->sortChildren();
      return n->getChildren();
    });
    std::vector<std::pair<DrawRank, EventListenerPtr>> ranked;
    for (auto& l : graph) {
      auto it = ranks.find(l->node_);
      if (it != ranks.end()) ranked.emplace_back(it->second, l);
    }
    // Reverses the visit order so the topmost node hears first: on equal global z, index 3 comes
    // before index 1. Listeners of one node share both values and fall back to registration order.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      if (a.first.globalZ != b.first.globalZ) return a.first.globalZ > b.first.globalZ;
      if (a.first.index != b.first.index) return a.first.index > b.first.index;
      return a.second->seq_ < b.second->seq_;
    });
    for (auto& [rank, l] : ranked) result.push_back(l);
  }
  result.insert(result.end(), after.begin(), after.end());
  return result;
}

namespace {

// Whether the node is in the tree under `root` (or is it), optionally only
// when it and every ancestor are visible.
bool inTree(const Node* n, const Node* root, bool mustBeShown) {
  for (; n; n = n->getParent()) {
    if (mustBeShown && !n->isVisible()) return false;
    if (n == root) return true;
  }
  return false;
}

}  // namespace

bool EventDispatcher::canHear(const EventListener& l) const {
  if (!l.registered_ || !l.enabled_) return false;
  if (!l.node_) return true;
  return root_ && inTree(l.node_, root_, true);
}

// [SECTION] touches -------------------------------------------------------------

void EventDispatcher::dispatchTouchBegan(int id, Vec2 location) {
  if (touches_.count(id)) finishTouch(id, location, EventTouch::Phase::Cancelled);
  TouchState fresh;
  fresh.touch = Touch{id, location, location, location};
  touches_[id] = fresh;

  EventTouch ev(EventTouch::Phase::Began);
  for (auto& base : ordered(EventListener::Type::TouchOneByOne, nullptr)) {
    auto l = std::static_pointer_cast<EventListenerTouchOneByOne>(base);
    if (!canHear(*l) || !l->onTouchBegan) continue;
    // Holds the node until the callback returns, so a callback that removes its own node from the
    // tree does not destroy it mid-call.
    auto keep = l->node_ ? l->node_->weak_from_this().lock() : nullptr;
    ev.currentTarget_ = l->node_;
    Touch t = fresh.touch;
    // Runs a copy, since the callback may assign a new function to onTouchBegan and so destroy the
    // one being run.
    auto fn = l->onTouchBegan;
    bool claimed = false;
    guarded([&] { claimed = fn(&t, &ev); });
    // Looked up afresh because the callback may have finished this touch and erased its entry.
    auto st = touches_.find(id);
    if (st == touches_.end()) return;  // everything was reset from the callback
    // A listener that removed itself during the callback claims nothing, even when it returned
    // true.
    if (claimed && l->registered_) {
      st->second.claimers.push_back(l);
      if (l->swallow_) break;
    }
    if (ev.isStopped()) break;
  }
  auto st = touches_.find(id);
  // A touch nobody claimed is forgotten, so its moves and end find no entry and are ignored.
  if (st != touches_.end() && st->second.claimers.empty()) touches_.erase(st);
}

void EventDispatcher::dispatchTouchMoved(int id, Vec2 location) {
  auto st = touches_.find(id);
  if (st == touches_.end()) return;
  // After a start at x 10 and moves to 15 and 20, the second move reports 15 as previous and 20 as
  // current.
  st->second.touch.previousLocation = st->second.touch.location;
  st->second.touch.location = location;
  // Copied because a callback may end this touch, which erases the entry and its claimers.
  Touch snapshot = st->second.touch;
  auto claimers = st->second.claimers;
  EventTouch ev(EventTouch::Phase::Moved);
  for (auto& l : claimers) {
    // A claimer keeps hearing its touch while hidden, so it can finish it.
    if (!l->registered_ || !l->enabled_) continue;
    if (l->node_ && !(root_ && inTree(l->node_, root_, false))) continue;
    if (!l->onTouchMoved) continue;
    auto keep = l->node_ ? l->node_->weak_from_this().lock() : nullptr;
    ev.currentTarget_ = l->node_;
    Touch t = snapshot;
    auto fn = l->onTouchMoved;
    guarded([&] { fn(&t, &ev); });
    if (ev.isStopped()) break;
  }
}

// Serves ends and cancels alike, and does nothing for an id with no entry, so a touch gets at most
// one of the two.
void EventDispatcher::finishTouch(int id, Vec2 location, EventTouch::Phase phase) {
  auto st = touches_.find(id);
  if (st == touches_.end()) return;
  Touch snapshot = st->second.touch;
  snapshot.previousLocation = snapshot.location;
  snapshot.location = location;
  auto claimers = std::move(st->second.claimers);
  touches_.erase(st);  // a new touch with this id may begin from a callback
  EventTouch ev(phase);
  for (auto& l : claimers) {
    if (!l->registered_ || !l->enabled_) continue;
    if (l->node_ && !(root_ && inTree(l->node_, root_, false))) continue;
    auto& member = phase == EventTouch::Phase::Ended ? l->onTouchEnded : l->onTouchCancelled;
    if (!member) continue;
    auto keep = l->node_ ? l->node_->weak_from_this().lock() : nullptr;
    ev.currentTarget_ = l->node_;
    Touch t = snapshot;
    auto fn = member;
    guarded([&] { fn(&t, &ev); });
    if (ev.isStopped()) break;
  }
}

void EventDispatcher::dispatchTouchEnded(int id, Vec2 location) {
  finishTouch(id, location, EventTouch::Phase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
  finishTouch(id, location, EventTouch::Phase::Cancelled);
}

void EventDispatcher::cancelAllTouches() {
  // finishTouch erases from touches_, so the ids are collected first; an id that has no entry left
  // by its turn is ignored.
  std::vector<std::pair<int, Vec2>> open;
  for (auto& [id, st] : touches_) open.emplace_back(id, st.touch.location);
  for (auto& [id, at] : open) finishTouch(id, at, EventTouch::Phase::Cancelled);
}

// [SECTION] keys and custom events ------------------------------------------------

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  EventKeyboard ev(key, pressed);
  for (auto& base : ordered(EventListener::Type::Keyboard, nullptr)) {
    auto l = std::static_pointer_cast<EventListenerKeyboard>(base);
    if (!canHear(*l)) continue;
    auto& member = pressed ? l->onKeyPressed : l->onKeyReleased;
    if (!member) continue;
    auto keep = l->node_ ? l->node_->weak_from_this().lock() : nullptr;
    ev.currentTarget_ = l->node_;
    auto fn = member;
    guarded([&] { fn(key, &ev); });
    if (ev.isStopped()) break;
  }
}

void EventDispatcher::dispatchEvent(EventCustom& ev) {
  const std::string name = ev.getEventName();
  for (auto& base : ordered(EventListener::Type::Custom, &name)) {
    auto l = std::static_pointer_cast<EventListenerCustom>(base);
    if (!canHear(*l) || !l->onEvent) continue;
    auto keep = l->node_ ? l->node_->weak_from_this().lock() : nullptr;
    ev.currentTarget_ = l->node_;
    auto fn = l->onEvent;
    guarded([&] { fn(&ev); });
    if (ev.isStopped()) break;
  }
  // The event belongs to the caller and may outlive the dispatch, so it must not keep pointing at
  // a node that may be gone.
  ev.currentTarget_ = nullptr;
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, std::any data) {
  EventCustom ev(name);
  ev.setData(std::move(data));
  dispatchEvent(ev);
}

// A non-const object pointer picks this overload, because the conversion to void* ranks above the
// one to std::any. Only the pointer is stored, so the object must live until the dispatch returns.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  EventCustom ev(name);
  ev.setUserData(userData);
  dispatchEvent(ev);
}

}  // namespace eng

#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::TargetEntry* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(const ActionPtr& action, Node* target) {
  if (!action || !target) return;
  if (action->owner_) {
    logLine("ActionManager: an action can run on one node at a time; create another for this node");
    return;
  }
  auto& slot = byTarget_[target];
  if (!slot) {
    slot = std::make_shared<TargetEntry>();
    slot->target = target;
    order_.push_back(slot);
  }
  action->owner_ = target;
  action->started_ = false;
  slot->actions.push_back(action);
  target->hasActions_ = true;
}

void ActionManager::detach(TargetEntry& e, size_t index) {
  ActionPtr a = e.actions[index];  // alive until stop() returns
  e.actions.erase(e.actions.begin() + long(index));
  a->owner_ = nullptr;
  if (a->started_) {
    a->started_ = false;
    a->stop();
  }
}

void ActionManager::dropEntryIfEmpty(const Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end() || !it->second->actions.empty()) return;
  EntryPtr e = it->second;
  byTarget_.erase(it);
  std::erase(order_, e);
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->owner_) return;
  const Node* target = action->owner_;
  TargetEntry* e = find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i].get() == action) {
      detach(*e, i);
      dropEntryIfEmpty(target);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  EntryPtr e = it->second;
  byTarget_.erase(it);
  std::erase(order_, e);
  // Stopping may run code that adds actions to the same node: those land in
  // a new entry and are kept.
  auto actions = std::move(e->actions);
  e->actions.clear();
  for (auto& a : actions) {
    a->owner_ = nullptr;
    if (a->started_) {
      a->started_ = false;
      a->stop();
    }
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  if (tag == Action::kInvalidTag) return;
  TargetEntry* e = find(target);
  if (!e) return;
  for (size_t i = 0; i < e->actions.size(); ++i) {
    if (e->actions[i]->getTag() == tag) {
      detach(*e, i);
      dropEntryIfEmpty(target);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
  if (tag == Action::kInvalidTag) return;
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  EntryPtr e = it->second;
  for (size_t i = e->actions.size(); i-- > 0;) {
    if (i < e->actions.size() && e->actions[i]->getTag() == tag) detach(*e, i);
  }
  dropEntryIfEmpty(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (tag == Action::kInvalidTag) return nullptr;
  if (TargetEntry* e = find(target))
    for (auto& a : e->actions)
      if (a->getTag() == tag) return a.get();
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  TargetEntry* e = find(target);
  return e ? e->actions.size() : 0;
}

void ActionManager::removeAllActions() {
  auto order = std::move(order_);
  order_.clear();
  byTarget_.clear();
  for (auto& e : order) {
    auto actions = std::move(e->actions);
    e->actions.clear();
    for (auto& a : actions) {
      a->owner_ = nullptr;
      if (a->started_) {
        a->started_ = false;
        a->stop();
      }
    }
  }
}

void ActionManager::update(float dt) {
  // Snapshots: what is added now starts next frame; what is removed now is
  // no longer managed and is skipped.
  std::vector<EntryPtr> order = order_;
  for (auto& e : order) {
    Node* target = e->target;
    auto live = byTarget_.find(target);
    if (live == byTarget_.end() || live->second != e) continue;
    if (!target->isRunning()) continue;
    std::shared_ptr<Node> keep = target->weak_from_this().lock();
    std::vector<ActionPtr> actions = e->actions;
    for (auto& a : actions) {
      if (a->owner_ != target) continue;
      if (!target->isRunning()) break;  // removed from the scene by an earlier action
      if (!a->started_) {
        a->started_ = true;
        a->startWithTarget(target);
      }
      a->step(dt);
      if (a->owner_ == target && a->isDone()) removeAction(a.get());
    }
  }
}

}  // namespace eng

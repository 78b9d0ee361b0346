// Runs the actions of every node, once per frame, before ordinary updates.
//
// An action starts on the first frame its node is running and is stepped
// only while the node runs (a node outside the running scene is paused).
// Nodes are ticked in the order they first got an action, and each node's
// actions in the order they were run. Any callback may add, stop or remove
// actions or nodes: the node is kept alive while its actions step.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"

namespace eng {

class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // An action already running (on any node) is refused with a log line.
  void addAction(const ActionPtr& action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(const Node* target);
  // The first action with the tag (in the order they were run).
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsByTag(int tag, const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  // Actions not yet finished, including ones waiting for their node to run.
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void removeAllActions();

  // One frame of dt seconds.
  void update(float dt);

 private:
  struct TargetEntry {
    Node* target = nullptr;
    std::vector<ActionPtr> actions;
  };
  using EntryPtr = std::shared_ptr<TargetEntry>;

  TargetEntry* find(const Node* target) const;
  void detach(TargetEntry& e, size_t index);  // stops and drops one action
  void dropEntryIfEmpty(const Node* target);

  std::unordered_map<const Node*, EntryPtr> byTarget_;
  std::vector<EntryPtr> order_;  // ticking order of the targets
};

}  // namespace eng

#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

namespace {

// Keeps a node alive while one of its callbacks runs (the callback may remove
// it from its parent, dropping the last owner). Nodes not owned by a shared
// pointer (on the stack in a test) are used as they are.
std::shared_ptr<Node> holdNode(Node* n) { return n ? n->weak_from_this().lock() : nullptr; }

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(Node* target, Callback fn, int priority, const std::string& key) {
  if (!fn) return;
  for (size_t i = 0; i < updates_.size(); ++i) {
    if (updates_[i]->target == target && updates_[i]->key == key) {
      removeUpdate(i);
      break;
    }
  }
  auto e = std::make_shared<UpdateEntry>();
  e->target = target;
  e->key = key;
  e->fn = std::move(fn);
  e->priority = priority;
  e->seq = nextSeq_++;
  updates_.push_back(std::move(e));
  updatesDirty_ = true;
  if (target) target->hasSchedules_ = true;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback fn, float interval,
                         unsigned repeat, float delay) {
  if (!fn) return;
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i]->target == target && timers_[i]->key == key) {
      removeTimer(i);
      break;
    }
  }
  auto t = std::make_shared<TimerEntry>();
  t->target = target;
  t->key = key;
  t->fn = std::move(fn);
  t->interval = interval > 0 ? double(interval) : 0.0;
  t->repeat = repeat;
  t->nextAt = delay > 0 ? double(delay) : t->interval;
  timers_.push_back(std::move(t));
  if (target) target->hasSchedules_ = true;
}

void Scheduler::removeUpdate(size_t index) {
  updates_[index]->removed = true;
  updates_.erase(updates_.begin() + long(index));
}

void Scheduler::removeTimer(size_t index) {
  timers_[index]->removed = true;
  timers_.erase(timers_.begin() + long(index));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  for (size_t i = 0; i < updates_.size(); ++i) {
    if (updates_[i]->target == target && updates_[i]->key == key) {
      removeUpdate(i);
      break;
    }
  }
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i]->target == target && timers_[i]->key == key) {
      removeTimer(i);
      break;
    }
  }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  for (auto& u : updates_)
    if (u->target == target && u->key == key) return true;
  for (auto& t : timers_)
    if (t->target == target && t->key == key) return true;
  return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
  for (size_t i = updates_.size(); i-- > 0;)
    if (updates_[i]->target == target) removeUpdate(i);
  for (size_t i = timers_.size(); i-- > 0;)
    if (timers_[i]->target == target) removeTimer(i);
}

void Scheduler::unscheduleAll() {
  for (size_t i = updates_.size(); i-- > 0;) {
    auto& u = updates_[i];
    if (!(u->target == nullptr && u->priority == kSystemPriority)) removeUpdate(i);
  }
  for (size_t i = timers_.size(); i-- > 0;) removeTimer(i);
}

void Scheduler::fireTimer(const TimerPtr& t, float dt) {
  t->elapsed += dt;
  // Several calls in one frame only when the frame is longer than the
  // interval; an every-frame timer runs once per frame.
  while (!t->removed && t->elapsed + kTimeEpsilon >= t->nextAt) {
    // The nominal time of this call (its due time, or now for an
    // every-frame timer), so that catch-up calls each report one interval.
    double at = t->interval > 0 ? t->nextAt : t->elapsed;
    float since = float(at - t->lastAt);
    t->lastAt = at;
    ++t->fired;
    bool last = t->repeat != kRepeatForever && t->fired > t->repeat;
    if (last) {
      // Removed before the call so that the callback may install a new timer
      // under the same key.
      auto it = std::find(timers_.begin(), timers_.end(), t);
      if (it != timers_.end()) removeTimer(size_t(it - timers_.begin()));
    }
    auto fn = t->fn;  // the callback may replace or remove its own entry
    guarded([&] { fn(since); });
    if (last) return;
    if (t->interval <= 0) {
      t->nextAt = t->elapsed;
      return;
    }
    t->nextAt += t->interval;
  }
}

void Scheduler::update(float dt) {
  if (updatesDirty_) {
    std::stable_sort(updates_.begin(), updates_.end(), [](const UpdatePtr& a, const UpdatePtr& b) {
      return a->priority != b->priority ? a->priority < b->priority : a->seq < b->seq;
    });
    updatesDirty_ = false;
  }
  // Snapshots: entries added now wait for the next frame; removed ones are
  // flagged and skipped.
  std::vector<UpdatePtr> updates = updates_;
  for (auto& u : updates) {
    if (u->removed) continue;
    if (u->target && !u->target->isRunning()) continue;
    auto keep = holdNode(u->target);
    auto fn = u->fn;
    guarded([&] { fn(dt); });
  }
  std::vector<TimerPtr> timers = timers_;
  for (auto& t : timers) {
    if (t->removed) continue;
    if (t->target && !t->target->isRunning()) continue;
    auto keep = holdNode(t->target);
    fireTimer(t, dt);
  }
}

}  // namespace eng

// Per-frame updates and timers, ticked once per frame by the Director.
//
// Updates run every frame in priority order (lower values first; equal
// priorities in the order they were installed). Timers run after all
// updates, in the order they were installed. Time is in seconds.
//
// Callbacks bound to a node run only while that node is running (in the
// running scene's tree); while it is not, its timers do not advance either.
// A callback may add or remove any update or timer, including its own, and
// may remove or destroy its node: the node is kept alive until the callback
// returns. Entries added during a frame first run on the next frame.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned kRepeatForever = 0xffffffffu;
  // Priority of the engine's own per-frame work (the action manager), which
  // runs before any ordinary update.
  static constexpr int kSystemPriority = INT_MIN;
  // Time accounting tolerance in seconds. Durations arrive as floats, whose
  // rounding (about 1e-7 relative) would otherwise let a 0.1 s timer at
  // 1/60 s frames slip a frame now and then.
  static constexpr double kTimeEpsilon = 1e-6;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // A per-frame callback. `target` may be null for engine services that run
  // regardless of any scene; otherwise it runs only while the target runs.
  // One callback per (target, key): installing again replaces the old one
  // (and counts as a new installation for the ordering).
  void scheduleUpdate(Node* target, Callback fn, int priority, const std::string& key);
  // A timer: fn(elapsed since its previous call) every `interval` seconds
  // (0 = every frame), first after `delay` seconds (or after one interval
  // when the delay is 0), `repeat` extra times (kRepeatForever: no end).
  // One timer per (target, key): installing again replaces the old one.
  void schedule(Node* target, const std::string& key, Callback fn, float interval, unsigned repeat,
                float delay);

  // Removes the update and the timer of that key.
  void unschedule(Node* target, const std::string& key);
  // Whether an update or a timer of that key is installed.
  bool isScheduled(const Node* target, const std::string& key) const;
  // Removes every update and timer of the target.
  void unscheduleAllForTarget(const Node* target);
  // Removes everything except the engine's own entries (priority kSystemPriority
  // and no target).
  void unscheduleAll();

  // Advances one frame of `dt` seconds.
  void update(float dt);

  size_t updateCount() const { return updates_.size(); }
  size_t timerCount() const { return timers_.size(); }

 private:
  struct UpdateEntry {
    Node* target = nullptr;
    std::string key;
    Callback fn;
    int priority = 0;
    uint64_t seq = 0;
    bool removed = false;
  };
  struct TimerEntry {
    Node* target = nullptr;
    std::string key;
    Callback fn;
    double interval = 0;
    unsigned repeat = 0;
    double elapsed = 0;   // seconds since installed (running time only)
    double nextAt = 0;    // elapsed value at which it fires next
    double lastAt = 0;    // nominal time of the previous call
    unsigned fired = 0;
    bool removed = false;
  };
  using UpdatePtr = std::shared_ptr<UpdateEntry>;
  using TimerPtr = std::shared_ptr<TimerEntry>;

  void removeUpdate(size_t index);
  void removeTimer(size_t index);
  void fireTimer(const TimerPtr& t, float dt);

  std::vector<UpdatePtr> updates_;
  std::vector<TimerPtr> timers_;
  bool updatesDirty_ = false;
  uint64_t nextSeq_ = 0;
};

}  // namespace eng

// Runs one scene at a time and ticks the engine's clocks.
//
// The platform loop calls tick(dt) once per frame and then renders the
// running scene; rendering is not the Director's. Scene replacement is
// queued and happens at the start of the next tick: the old scene gets
// onExit and then cleanup, and the new one onEnter, so nothing is torn down
// in the middle of a frame.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/ActionManager.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Types.h"

namespace eng {

class Director {
 public:
  static Director& getInstance();
  // The instance while it exists, nullptr during and after its destruction at
  // exit (nodes outliving it use this to skip unregistering).
  static Director* instanceIfAlive();

  // The first scene, entered at once. With a scene already running this
  // queues a replacement instead.
  void runWithScene(ScenePtr scene);
  // Queues the scene to replace the running one at the start of the next
  // tick; a later call before that tick wins.
  void replaceScene(ScenePtr scene);
  ScenePtr getRunningScene() const { return running_; }
  // The scene waiting for the next tick, if any.
  ScenePtr getNextScene() const { return pending_; }

  // The visible design canvas in points (the resolution policy sets it at
  // start-up); its origin is (0, 0). Default 1280 x 720.
  void setVisibleSize(Size s) { visibleSize_ = s; }
  Size getVisibleSize() const { return visibleSize_; }
  Vec2 getVisibleOrigin() const { return Vec2{0, 0}; }
  Size getWinSize() const { return visibleSize_; }

  // One frame of dt seconds: the pending scene swap, then the scheduler
  // (actions first, then updates by priority, then timers).
  void tick(float dt);
  // Frames ticked since start (or the last reset), the current one included:
  // the callbacks of the first tick see 1.
  uint64_t getTotalFrames() const { return frames_; }
  // Seconds of ticks since start (or the last reset), the current one included.
  double getTotalTime() const { return totalTime_; }
  float getDeltaTime() const { return lastDt_; }

  Scheduler& getScheduler() { return *scheduler_; }
  ActionManager& getActionManager() { return *actions_; }
  EventDispatcher& getEventDispatcher() { return *events_; }

  // Input from the platform layer, in design points (origin bottom left).
  void handleTouchBegan(int id, Vec2 design) { events_->dispatchTouchBegan(id, design); }
  void handleTouchMoved(int id, Vec2 design) { events_->dispatchTouchMoved(id, design); }
  void handleTouchEnded(int id, Vec2 design) { events_->dispatchTouchEnded(id, design); }
  void handleTouchCancelled(int id, Vec2 design) { events_->dispatchTouchCancelled(id, design); }
  void handleKey(KeyCode key, bool pressed) { events_->dispatchKey(key, pressed); }

  // Drops the scenes (the running one gets onExit and cleanup), every
  // listener, action, timer and update, the touches in progress, the clocks,
  // and restores the default visible size: a fresh start for tests.
  void reset();

  ~Director();

 private:
  Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;
  void applyPendingScene();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actions_;
  std::unique_ptr<EventDispatcher> events_;
  ScenePtr running_;
  ScenePtr pending_;
  Size visibleSize_{1280, 720};
  uint64_t frames_ = 0;
  double totalTime_ = 0;
  float lastDt_ = 0;
};

// Resets the Director on construction and destruction: a member of a test
// fixture gives every test a fresh engine. The final reset still runs the
// running scene's exit and cleanup handlers, so declare it after whatever
// those handlers use.
struct FreshDirector {
  FreshDirector() { Director::getInstance().reset(); }
  ~FreshDirector() { Director::getInstance().reset(); }
  FreshDirector(const FreshDirector&) = delete;
  FreshDirector& operator=(const FreshDirector&) = delete;
};

}  // namespace eng

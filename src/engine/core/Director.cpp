#include "engine/core/Director.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
Director* g_alive = nullptr;
}

Director& Director::getInstance() {
  static Director instance;
  return instance;
}

Director* Director::instanceIfAlive() { return g_alive; }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()) {
  g_alive = this;
  ActionManager* am = actions_.get();
  scheduler_->scheduleUpdate(nullptr, [am](float dt) { am->update(dt); }, Scheduler::kSystemPriority,
                             "ActionManager");
}

// At exit: no scene callbacks run (other services may be gone already), and
// nodes destroyed from here on no longer unregister themselves.
Director::~Director() {
  g_alive = nullptr;
  pending_.reset();
  running_.reset();
}

void Director::runWithScene(ScenePtr scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(std::move(scene));
    return;
  }
  running_ = std::move(scene);
  events_->setSceneRoot(running_.get());
  running_->enterTree();
}

void Director::replaceScene(ScenePtr scene) {
  if (!scene) return;
  if (!running_) {
    runWithScene(std::move(scene));
    return;
  }
  pending_ = std::move(scene);
}

void Director::applyPendingScene() {
  if (!pending_) return;
  ScenePtr next = std::move(pending_);
  pending_.reset();
  ScenePtr old = running_;  // alive until its teardown is done
  if (old == next) return;
  if (old) {
    // Touches held by the leaving screen end here rather than in a tree
    // that no longer runs.
    events_->cancelAllTouches();
    if (old->isRunning()) old->exitTree();
    old->cleanup();
  }
  running_ = next;
  events_->setSceneRoot(running_.get());
  running_->enterTree();
}

void Director::tick(float dt) {
  // Counted first, so that the callbacks of frame n see n.
  ++frames_;
  totalTime_ += dt;
  lastDt_ = dt;
  applyPendingScene();
  scheduler_->update(dt);
}

void Director::reset() {
  pending_.reset();
  if (ScenePtr old = running_) {
    if (old->isRunning()) old->exitTree();
    old->cleanup();
  }
  running_.reset();
  events_->setSceneRoot(nullptr);
  events_->removeAllEventListeners();
  actions_->removeAllActions();
  scheduler_->unscheduleAll();
  visibleSize_ = Size{1280, 720};
  frames_ = 0;
  totalTime_ = 0;
  lastDt_ = 0;
}

}  // namespace eng

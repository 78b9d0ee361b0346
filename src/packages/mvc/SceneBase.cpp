/*
 * Wraps a scene around one view and, for physics scenes, advances the world itself. create() names
 * the scene, schedules the stepping and installs the listeners, so a scene made by the constructor
 * alone has none of these. The name is also the key to the view: the back key and onCleanup both
 * reach it through getView. Two static hooks supply the step flags and the entry music, and either
 * may be left empty.
 */
#include "packages/mvc/SceneBase.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerCustom.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TextureCache.h"

namespace game {

std::function<StepFlags()> SceneBase::stepFlagsProvider;
std::function<void()> SceneBase::enterMusicHook;

std::shared_ptr<SceneBase> SceneBase::create(SceneType kind, const std::string& name) {
  auto scene = std::make_shared<SceneBase>(kind);
  scene->setName(name);
  if (kind == SceneType::Physics) {
    // Installed now, so it runs before the match driver's own update of the
    // same priority: the driver sees the positions after the frame's steps.
    scene->scheduleUpdate([raw = scene.get()](float) { raw->stepWorld(); }, 1, "SceneBase.step");
  }
  scene->installListeners();
  return scene;
}

SceneBase::SceneBase(SceneType kind) : kind_(kind) {
  if (kind_ == SceneType::Physics) world_ = std::make_unique<eng::PhysicsWorld>();
}

SceneBase::~SceneBase() = default;

// Gives null when no child carries the scene's name or that child is not a view, so callers test
// the result.
ViewBase* SceneBase::getView() const { return dynamic_cast<ViewBase*>(getChildByName(getName())); }

void SceneBase::installListeners() {
  auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
  auto keys = eng::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) return;
    if (auto* view = getView()) view->key_back();
  };
  dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
  foreground_ = eng::EventListenerCustom::create("APP_ENTER_FOREGROUND_EVENT", [this](eng::EventCustom*) {
    eng::log("SceneBase: %s back in the foreground", getName().c_str());
  });
  // Fixed priority 1; not bound to a node, so the scene removes it on cleanup.
  dispatcher.addEventListenerWithFixedPriority(foreground_, 1);
}

void SceneBase::cleanup() {
  // The listener's callback captures this, so it must be gone before the scene is. The reset makes
  // a second cleanup skip the removal.
  if (foreground_) {
    eng::Director::getInstance().getEventDispatcher().removeEventListener(foreground_);
    foreground_.reset();
  }
  eng::Scene::cleanup();
}

void SceneBase::onEnter() {
  eng::Scene::onEnter();
  eng::log("SceneBase:onEnter");
  if (enterMusicHook) enterMusicHook();
}

void SceneBase::onExit() {
  eng::log("SceneBase:onExit");
  eng::Scene::onExit();
}

void SceneBase::onCleanup() {
  eng::log("SceneBase:onCleanup");
  if (auto* view = getView()) view->clear();
  auto& cache = eng::TextureCache::getInstance();
  cache.removeUnusedTextures();
  cache.removeAllTextures();
}

void SceneBase::stepWorld() {
  if (!world_) return;
  // Without a provider the default flags apply: not paused and no stroke, which means one rest
  // step per frame.
  StepFlags f = stepFlagsProvider ? stepFlagsProvider() : StepFlags{};
  if (f.isPause) return;
  // OnSimulating is looked at only during a stroke; at rest the world is stepped whatever its
  // value. The three stroke steps add up to 1/60 s per frame.
  if (!f.isWorldRun) {
    world_->step(kRestStep);
  } else if (f.OnSimulating == 0) {
    for (int i = 0; i < kStrokeSubSteps; ++i) world_->step(kStrokeStep);
  }
}

}  // namespace game

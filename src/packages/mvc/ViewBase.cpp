/*
 * Builds a view's content from its layout and puts the view on screen. init() fixes the order: the
 * resource name comes first because the load depends on it, onCreate then finds the resource node
 * in place, and setLanguage runs last so it can reach nodes that onCreate added. showWithScene
 * wraps the view in a new scene of its own kind. addView goes through app_, so it needs a view
 * that has been through init().
 */
#include "packages/mvc/ViewBase.h"

#include <stdexcept>

#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "packages/mvc/AppBase.h"
#include "packages/mvc/SceneBase.h"

namespace game {

void ViewBase::init(AppBase* app, const std::string& name) {
  setRESOURCE_FILENAME();
  app_ = app;
  setName(name);
  if (!RESOURCE_FILENAME.empty()) createResoueceNode(RESOURCE_FILENAME);
  onCreate();
  // Every view shows its fixed texts in the current language from the start.
  setLanguage();
}

void ViewBase::createResoueceNode(const std::string& path) {
  // A repeated load replaces the earlier layout instead of stacking a second one on top.
  if (resourceNode_) {
    resourceNode_->removeFromParent();
    resourceNode_.reset();
  }
  auto result = eng::ui::loadLayout(path);
  if (!result.node) {
    // The loader already words a missing file this way; other faults get the same lead-in.
    if (result.error.rfind("ViewBase:", 0) == 0) throw std::runtime_error(result.error);
    throw std::runtime_error("ViewBase:createResoueceNode() - load resouce node from file \"" + path +
                             "\" failed: " + result.error);
  }
  resourceNode_ = result.node;
  addChild(resourceNode_);
}

ViewPtr ViewBase::showWithScene() {
  setVisible(true);
  auto scene = createScene(getName());
  scene->addChild(shared());
  auto& director = eng::Director::getInstance();
  if (director.getRunningScene())
    director.replaceScene(scene);
  else
    director.runWithScene(scene);
  return std::static_pointer_cast<ViewBase>(shared());
}

ViewPtr ViewBase::addView(const std::string& name) {
  // A child of that name that is not a view does not count, and a new view is added beside it.
  if (auto* existing = getChildByName(name)) {
    if (auto v = std::dynamic_pointer_cast<ViewBase>(existing->shared())) return v;
  }
  ViewPtr v = app_->createView(name);
  addChild(v);
  return v;
}

void ViewBase::deleteView(const std::string& name) { removeChildByName(name); }

std::shared_ptr<SceneBase> ViewBase::createScene(const std::string& name) {
  return SceneBase::create(getSenceType(), name);
}

}  // namespace game

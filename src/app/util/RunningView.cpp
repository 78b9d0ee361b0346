/*
 * Looks up the current screen afresh through the Director on each call, so a returned pointer
 * should not be kept across a scene change.
 */
#include "app/util/RunningView.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace game {

eng::Scene* runningScene() { return eng::Director::getInstance().getRunningScene().get(); }

ViewBase* runningMainView() {
  auto* scene = runningScene();
  if (!scene) return nullptr;
  return dynamic_cast<ViewBase*>(scene->getChildByTag(kMainViewTag));
}

std::string runningMainViewName() {
  auto* v = runningMainView();
  return v ? v->getName() : std::string();
}

}  // namespace game

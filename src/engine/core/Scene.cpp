/*
 * Sizes each new scene once, from the Director's visible size at construction.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2{0.5f, 0.5f});
  setContentSize(Director::getInstance().getVisibleSize());
}

}  // namespace eng

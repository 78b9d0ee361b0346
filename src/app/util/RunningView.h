// The running scene and its screen view (the scene's child tagged 10).
#pragma once

#include <string>

#include "packages/mvc/ViewBase.h"

namespace eng {
class Scene;
}

namespace game {

eng::Scene* runningScene();
// The running screen's view, or nullptr before the first scene.
ViewBase* runningMainView();
// Its name ("" when there is none): "ModeScene", "MainScene", ...
std::string runningMainViewName();

}  // namespace game

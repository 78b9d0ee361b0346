// Registers this group's views with the application.
#include "app/dialog/LockLV.h"
#include "app/dialog/ViewRegistry.h"
#include "app/views/LevelScene.h"
#include "packages/mvc/AppBase.h"

namespace game {

void registerLevelViews() {
  AppBase::registerView("app.views", "LevelScene", [] { return std::make_shared<LevelScene>(); });
  AppBase::registerView("app.dialog", "LockLV", [] { return std::make_shared<LockLV>(); });
}

}  // namespace game

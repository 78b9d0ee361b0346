/*
 * Seeds the random numbers when the application is created, and registers the factories that make
 * its screens, two directly and the others through the registration functions of their groups.
 */
#include "main/MyApp.h"

#include "app/dialog/ViewRegistry.h"

#include "app/views/MainScene.h"
#include "app/views/MenuScene.h"
#include "engine/core/Random.h"

namespace game {

void MyApp::onCreate() { eng::Random::instance().seed(seed_); }

void registerViews() {
  AppBase::registerView("app.views", "MenuScene", [] { return std::make_shared<MenuScene>(); });
  AppBase::registerView("app.views", "MainScene", [] { return std::make_shared<MainScene>(); });
  registerLobbyViews();
  registerResultViews();
  registerAwardViews();
  registerCueProfileViews();
  registerLevelViews();
}

}  // namespace game

// Registers this group's views with the application.
#include "app/dialog/ExitDialog.h"
#include "app/dialog/HelpLayer.h"
#include "app/dialog/SettingDialog.h"
#include "app/dialog/ViewRegistry.h"
#include "app/views/ModeScene.h"
#include "packages/mvc/AppBase.h"

namespace game {

// Ties each view's name to a factory that makes a new shared instance per call: the mode screen
// under "app.views", three dialogs under "app.dialog". It has to run before a view is asked for by
// name.
void registerLobbyViews() {
  AppBase::registerView("app.views", "ModeScene", [] { return std::make_shared<ModeScene>(); });
  AppBase::registerView("app.dialog", "SettingDialog", [] { return std::make_shared<SettingDialog>(); });
  AppBase::registerView("app.dialog", "HelpLayer", [] { return std::make_shared<HelpLayer>(); });
  AppBase::registerView("app.dialog", "ExitDialog", [] { return std::make_shared<ExitDialog>(); });
}

}  // namespace game

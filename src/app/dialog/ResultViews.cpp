// Registers this group's views with the application.
#include <memory>

#include "app/dialog/DialogWin.h"
#include "app/dialog/GameResult.h"
#include "app/dialog/LevelResult.h"
#include "app/dialog/LevelUp.h"
#include "app/dialog/OnlineResult.h"
#include "app/dialog/SlotDialog.h"
#include "app/dialog/ViewRegistry.h"
#include "packages/mvc/AppBase.h"

namespace game {

// Ties each name to a factory that makes a new shared view whenever it is called, so the
// application can build these dialogs from a string. Registration has to run before one of these
// names is asked for, and a view added to the group needs its own line here.
void registerResultViews() {
  AppBase::registerView("app.dialog", "DialogWin", [] { return std::make_shared<DialogWin>(); });
  AppBase::registerView("app.dialog", "GameResult", [] { return std::make_shared<GameResult>(); });
  AppBase::registerView("app.dialog", "OnlineResult", [] { return std::make_shared<OnlineResult>(); });
  AppBase::registerView("app.dialog", "LevelResult", [] { return std::make_shared<LevelResult>(); });
  AppBase::registerView("app.dialog", "SlotDialog", [] { return std::make_shared<SlotDialog>(); });
  AppBase::registerView("app.dialog", "LevelUp", [] { return std::make_shared<LevelUp>(); });
}

}  // namespace game

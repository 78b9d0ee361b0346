// Registers this group's views with the application.
#include "app/dialog/AchiFinishDialog.h"
#include "app/dialog/Loginbouns.h"
#include "app/dialog/ViewRegistry.h"
#include "app/views/AchievemtView.h"
#include "packages/mvc/AppBase.h"

namespace game {

// Each factory makes a new view when it is run, so registering builds none. The names are lookup
// keys: a caller that opens a view must use the same string.
void registerAwardViews() {
  AppBase::registerView("app.views", "AchievemtView", [] { return std::make_shared<AchievemtView>(); });
  AppBase::registerView("app.dialog", "AchiFinishDialog", [] { return std::make_shared<AchiFinishDialog>(); });
  AppBase::registerView("app.dialog", "Loginbouns", [] { return std::make_shared<Loginbouns>(); });
}

}  // namespace game

// Registers this group's views with the application.
#include "app/dialog/ChooseCue.h"
#include "app/dialog/InfoView.h"
#include "app/dialog/NewCue.h"
#include "app/dialog/ViewRegistry.h"
#include "packages/mvc/AppBase.h"

namespace game {

void registerCueProfileViews() {
  AppBase::registerView("app.dialog", "ChooseCue", [] { return std::make_shared<ChooseCue>(); });
  // ChooseCue opens this dialog by the name "GetNewCue" after a purchase, though the class is
  // NewCue. A changed name must be changed there too, or no celebration appears.
  AppBase::registerView("app.dialog", "GetNewCue", [] { return std::make_shared<NewCue>(); });
  AppBase::registerView("app.dialog", "InfoView", [] { return std::make_shared<InfoView>(); });
}

}  // namespace game

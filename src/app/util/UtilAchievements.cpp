// The achievements' part of Util: noticing newly reached achievements and the
// finish dialog over the running screen.
#include <stdexcept>
#include <string>

#include "app/data/GameData.h"
#include "app/data/tq_billiardachievement.h"
#include "app/util/AwardTargets.h"
#include "app/util/RunningView.h"
#include "app/util/ScreenTargets.h"
#include "app/util/Util.h"
#include "engine/core/Log.h"

namespace game {

namespace {
constexpr const char* kFinishDialog = "AchiFinishDialog";
}

void payCoins(eng::Node* screen, int amount) {
  if (amount <= 0) return;
  if (auto* lobby = dynamic_cast<CoinTarget*>(screen))
    lobby->addCoin(amount);
  else
    GameData::addCoin(amount, true);
}

void Util::checkNewReceive() {
  auto [waiting, fresh] = dtq_Achievement().updateReceiveData();
  (void)waiting;
  if (!fresh.empty()) showReceiveDialog(fresh);
}

void Util::showReceiveDialog(const std::vector<int>& ids) {
  ViewBase* screen = runningMainView();
  if (!screen || !screen->getApp()) {
    // The achievements stay waiting and can be claimed in the achievements view.
    eng::log("Util.showReceiveDialog: no running screen for the finish dialog");
    return;
  }
  ViewPtr dialog;
  try {
    dialog = screen->addView(kFinishDialog);
  } catch (const std::exception& e) {
    // Called from result dialogs inside a frame: nothing may escape.
    eng::log("Util.showReceiveDialog: %s", e.what());
    return;
  }
  if (auto* target = dynamic_cast<ReceiveDialogTarget*>(dialog.get()))
    target->addAchievements(ids);
  else
    eng::log("Util.showReceiveDialog: the view \"%s\" cannot show achievements", kFinishDialog);
}

void Util::removeReceiveDialog() {
  ViewBase* screen = runningMainView();
  if (!screen) return;
  // Copied first: removing changes the list of children.
  std::vector<eng::NodePtr> doomed;
  for (const eng::NodePtr& child : screen->getChildren())
    if (child->getName().find(kFinishDialog) != std::string::npos) doomed.push_back(child);
  for (const eng::NodePtr& child : doomed) child->removeFromParent();
}

}  // namespace game

// How the achievement and login-bonus helpers reach the views they open and
// the lobby beneath them, found by dynamic_cast as in ScreenTargets.h.
#pragma once

#include <vector>

namespace eng {
class Node;
}

namespace game {

// Pays coins from a claim: through the lobby's rolling counter when `screen`
// is the lobby (a CoinTarget, which adds and saves them), else straight into
// the record, saved. Either way the coins are in the store when it returns.
void payCoins(eng::Node* screen, int amount);

// The finish dialog "AchiFinishDialog": one banner per achievement ID,
// sliding in over the running screen.
class ReceiveDialogTarget {
 public:
  virtual ~ReceiveDialogTarget() = default;
  virtual void addAchievements(const std::vector<int>& ids) = 0;
};

// The lobby's mode boxes, opened by the lead-to buttons of the achievements
// view: the box of matches against the computer, or the online box. A lobby
// without it is reached through its own "single" and "online" buttons.
class ModeBoxTarget {
 public:
  virtual ~ModeBoxTarget() = default;
  virtual void showModeBox(bool online) = 0;
};

}  // namespace game

// The result of an eight-ball or nine-ball match against the computer: the
// title with up to three stars by the score, the score, the level bar, the
// experience and coins earned, and the ways on (the lobby, a replay).
#pragma once

#include "app/dialog/ResultDialog.h"
#include "app/views/ResultTargets.h"

namespace game {

class DialogWin : public ResultDialog, public WinResultTarget {
 public:
  // Title pictures: while the dialog is built, then for a win or a loss.
  static constexpr const char* kTitleBuilt = "Dialog/win.png";
  static constexpr const char* kTitleWon = "Dialog/win_blue.png";
  static constexpr const char* kTitleLost = "Dialog/lose_grey.png";

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Dialog/DialogWin"; }
  void onCreate() override;
  void setLanguage() override;

  // Rewards the result, counts the stars and the win, and shows it (after
  // the slot machine, when that opens).
  void setResult(bool won, int score) override;

  // Stars earned by a score: 3 from 900, 2 from 600, 1 from 300, else 0.
  static int starsFor(int score);

 private:
  void showResult(bool won, int score, int exp, int oldLevel, int oldExp);
  eng::Node* title_ = nullptr;
};

}  // namespace game

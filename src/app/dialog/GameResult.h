// The result of a snooker match against the computer: both players with
// their avatars, names and scores, the winner's marker, the level bar, the
// experience and coins earned, and the ways on (the lobby, a replay).
#pragma once

#include "app/dialog/ResultDialog.h"
#include "app/views/ResultTargets.h"

namespace game {

class GameResult : public ResultDialog, public PlayersResultTarget {
 public:
  // The winner marker's x in the box when the computer won.
  static constexpr float kMarkerAiX = 740;

  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "Dialog/SnokerResult"; }
  void onCreate() override;
  void setLanguage() override;

  // The winner is decided from the two scores; `won` is not consulted.
  void setPlayer(Player* people, Player* ai, bool won) override;

  // The person won only with the higher score: a tie is a loss.
  static bool peopleWon(int peopleScore, int aiScore) { return peopleScore > aiScore; }

 private:
  void showResult(bool won, int exp, int oldLevel, int oldExp);
};

}  // namespace game

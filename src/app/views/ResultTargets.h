// What the match screen hands to the views it opens over itself: the result
// dialogs (tagged 888 on the screen) and the profile card. Each view
// implements the interface it is opened with; the match screen finds it by
// dynamic_cast, so a view that does not (yet) implement it is simply shown.
#pragma once

#include "app/data/LevelFail.h"
#include "app/data/StatisticsList.h"

namespace game {

class Player;

// "DialogWin": a match of eight-ball or nine-ball against the computer.
class WinResultTarget {
 public:
  virtual ~WinResultTarget() = default;
  virtual void setResult(bool won, int score) = 0;
};

// "GameResult" (snooker against the computer; the dialog decides the winner
// from the two scores) and "OnlineResult" (any online match).
class PlayersResultTarget {
 public:
  virtual ~PlayersResultTarget() = default;
  virtual void setPlayer(Player* people, Player* ai, bool won) = 0;
};

// "LevelResult": the end of a challenge attempt; `reason` says why a failed
// one failed (None on a pass).
class LevelResultTarget {
 public:
  virtual ~LevelResultTarget() = default;
  virtual void setResult(bool passed, bool firstPass, int shotsLeft, LevelFail reason) = 0;
};

// "InfoView": the profile card of a player at the table.
class InfoViewTarget {
 public:
  virtual ~InfoViewTarget() = default;
  virtual void setInfo(int headimage, bool type, const StatisticsList& single, const StatisticsList& online) = 0;
};

}  // namespace game

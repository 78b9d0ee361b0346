// The match screen's rule steps of each mode: what happens to each pocketed
// object ball (addBallToHome) and what happens once every ball has stopped
// (afterShot). The match screen installs the pair of its mode and calls them
// with itself; they ask the shooter's rules for their judgement and then
// start the next turn or end the match through RulesHost.
#pragma once

#include "app/entity/RulesHost.h"

namespace game {

class Player;

class MatchRules {
 public:
  // The person and the computer player among the two of the host (either
  // may be null).
  static Player* peoplePlayer(RulesHost& host);
  static Player* aiPlayer(RulesHost& host);

  static void addBallToHome_mode8(RulesHost& host, int num);
  static void afterShot_mode8(RulesHost& host);

  static void addBallToHome_mode9(RulesHost& host, int num);
  static void afterShot_mode9(RulesHost& host);

  // Also the pocket step of the challenge levels.
  static void addBallToHome_modeS(RulesHost& host, int num);
  static void afterShot_modeS(RulesHost& host);

  static void afterShot_modeLeve(RulesHost& host);

  // The pair of steps of a mode.
  struct Steps {
    void (*addBallToHome)(RulesHost&, int num) = nullptr;
    void (*afterShot)(RulesHost&) = nullptr;
  };
  static Steps stepsFor(int mode);
};

}  // namespace game

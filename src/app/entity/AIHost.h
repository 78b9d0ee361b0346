// What the computer player asks of the match screen: the online opponent's
// chance of a simulated lost connection, and the random spin shown on the
// spin control. The match screen implements it beside RulesHost.
#pragma once

namespace game {

class AIHost {
 public:
  virtual ~AIHost() = default;
  // Called at the first step of every computer turn; online it may take the
  // simulated connection down for a few seconds (G().match.isNetWork false),
  // which holds the computer's steps.
  virtual void aiOffLine() = 0;
  // Draws a random spin point into G().match.gasserPoint (each coordinate a
  // whole number in -150..150) and shows it on the spin control.
  virtual void setGasserbtnPoint() = 0;
};

}  // namespace game

// What views opened over a screen ask of the screen beneath, found by
// dynamic_cast on the parent (or the running main view).
#pragma once

#include <functional>

namespace game {

// The lobby: the rolling coin counter, then the coins added and saved
// (the achievements view and the login bonus claim through it).
class CoinTarget {
 public:
  virtual ~CoinTarget() = default;
  virtual void addCoin(int amount) = 0;
};

// The lobby's online search; without a start function it searches again in
// the current rule set (the online result's "new game").
class MatchBoxTarget {
 public:
  virtual ~MatchBoxTarget() = default;
  virtual void showMatchBox(std::function<void()> start) = 0;
};

// The login bonus dialog "Loginbouns", filled with the day of the run.
class LoginBounsTarget {
 public:
  virtual ~LoginBounsTarget() = default;
  virtual void initList(int runDay) = 0;
};

}  // namespace game

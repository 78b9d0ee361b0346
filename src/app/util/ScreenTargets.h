// What views opened over a screen ask of the screen beneath, found by
// dynamic_cast on the parent (or the running main view).
#pragma once

#include <functional>

#include "app/util/LoginBounsSystem.h"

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

// The login bonus dialog "Loginbouns", offering the bonus due today. The
// grant is recorded (with the login day counted and the coins paid, in one
// store write) only when the player claims it.
class LoginBounsTarget {
 public:
  virtual ~LoginBounsTarget() = default;
  virtual void offer(const LoginGrant& grant) = 0;
};

}  // namespace game

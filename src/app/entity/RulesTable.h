// What the players' rules ask of the table: the balls it holds, the balls of
// the eight-ball break, re-spotting, the score and combo pop-ups, the timed-out
// stroke and the cue ball's ball-in-hand markers.
//
// The rules never reach the physics: the match uses TableRules (over the one
// Table), the rules' tests a small fixture of table states.
//
// Space: positions are table coordinates (the table node's own space, design
// points, origin bottom left, y up).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Types.h"

namespace eng {
class Node;
}

namespace game {

class Ball;

class RulesTable {
 public:
  // An object ball still on the table.
  struct OnTable {
    int slot = 0;           // rack slot (the table's key)
    int num = 0;            // ball number
    eng::Vec2 pos;          // centre
    Ball* ball = nullptr;   // the ball itself; null in fixtures
  };

  virtual ~RulesTable() = default;

  // The object balls on the table, in slot order.
  virtual std::vector<OnTable> ballsOnTable() const = 0;
  // The cue ball's centre; none while there is no cue ball.
  virtual std::optional<eng::Vec2> cueBallPos() const = 0;
  // Eight-ball: numbers pocketed on the break, awaiting their owners.
  virtual std::vector<int>& serverBalls() = 0;

  // Puts the 8 (eight-ball) or the 9 (nine-ball) back after a foul.
  virtual void addNightBall(int num) = 0;
  // Puts a snooker colour 2..7 back on its spot, or on a free place.
  virtual void addSnokerBall(int num) = 0;

  // The combo display with a count of balls in the turn.
  virtual void showCombo(int count) = 0;
  // The score pop-up of the person's stroke: `points` rise from the score
  // label (a node anywhere on screen); with `particle` a particle flies to the
  // label and `startCounter` runs when it arrives. Without `particle` the
  // counter is not started.
  virtual void addParticle(eng::Node* scoreLabel, int points, bool particle,
                           std::function<void()> startCounter) = 0;

  // Strikes the cue ball along the cue at `percent` of full force.
  virtual void cueShot(float percent) = 0;
  // Stops the placing-area hint of a ball-in-hand kind 1..3.
  virtual void removeTishiQu(int kind) = 0;
  // The cue ball's ball-in-hand hint.
  virtual void showHand(bool show) = 0;
  // The cue ball's collision mask (category, collision and contact test).
  virtual void setCueBallMask(uint32_t mask) = 0;
  // Hides the cue ball's drag markers (wbTishi, wbTishino).
  virtual void hideCueBallMarkers() = 0;
};

}  // namespace game

// What the computer player asks of the table beyond the rules' view: the cue
// stick it animates (the same one the person uses), the cue ball's placement
// when it has the ball in hand, the strike, and the bank shot's steering.
//
// The match uses matchTable(), over the one Table; the computer player's
// tests a small fixture that records the calls.
//
// Space: table coordinates (the table node's own space, design points, y up).
#pragma once

#include <optional>
#include <vector>

#include "app/entity/RulesTable.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
}

namespace game {

class AITable {
 public:
  virtual ~AITable() = default;

  // The object balls on the table, in slot order, and the cue ball.
  virtual std::vector<RulesTable::OnTable> ballsOnTable() const = 0;
  virtual std::optional<eng::Vec2> cueBallPos() const = 0;

  // The cue stick: its rotation is the aim (degrees), its position the
  // point its tip stands on. Null while the table has no cue.
  virtual eng::Node* cueStick() = 0;
  // The cue's picture of cue 1..3.
  virtual void setCueLook(int cueNum) = 0;
  virtual void showCue(bool show) = 0;

  // Glides the cue ball to the point over 1 s (the table nudges the point
  // clear of other balls); G().match.isWorldRun is true while it glides.
  virtual void whiteballReset(eng::Vec2 point) = 0;
  // Strikes the cue ball with the impulse (units of MaxForce) and that cue.
  virtual void shot(float fx, float fy, int cue) = 0;
  // The point a bank shot steers the cue ball to at its first cushion, or
  // none for a plain stroke.
  virtual void setCueBallGoal(std::optional<eng::Vec2> goal) = 0;
  // Turns the cue to the angle and runs the aim prediction the person's aim
  // runs, so that the next stroke's first contact happens where the aim
  // line's ghost ball stands (the scripted first contact).
  virtual void predictAim(float angle) = 0;
  // Where the aim line's ghost ball stands on a ball it meets, points from
  // the ball's centre.
  static constexpr double kPredictedContact = 36;

  // The adapter over the match's Table.
  static AITable& matchTable();
};

}  // namespace game

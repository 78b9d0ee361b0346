// Every object ball of the table weighed one way and put in order: the core of
// the computer player's choice of ball. The player then takes the first entry
// (and the second, to feint with online).
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "app/data/Geometry.h"
#include "app/entity/AIWeight.h"

namespace game {

// How the balls are weighed: direct shots (`calculateWeight`) or bank shots
// (`edgeWeight`). The values are the computer player's own kind numbers.
enum class ShotKind { Direct = 1, Bank = 2 };

// Added to a ball the player may not hit first, so that it sorts behind every
// legal ball while keeping its own order among the illegal ones.
inline constexpr double kNotMyBallPenalty = 1000;

struct RankedBall {
  std::size_t index = 0;  // the ball's index in the weighed list
  int num = 0;            // its number
  AIWeight result;        // its evaluation, the penalty above included in `weight`
};

// Weighs every object ball of `balls` (every entry but the cue ball, num 0)
// and sorts them by weight, lowest first. `isMyBall` tells, by ball number,
// whether the player to move may hit the ball first; an empty function takes
// every ball as legal. `isMoveWhite` is the ball-in-hand kind, used by direct
// shots only. Balls of equal weight keep the order of the list, so a decision
// replays the same from the same table.
std::vector<RankedBall> weighBalls(std::span<const BallAt> balls, ShotKind kind, int isMoveWhite,
                                   const std::function<bool(int num)>& isMyBall);

}  // namespace game

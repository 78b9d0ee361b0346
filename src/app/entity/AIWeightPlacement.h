// Where the computer puts the cue ball when it has it in hand, worked out as
// part of its shot weighting (AIWeight.h): the cue ball's starting point for
// a shot, and the two searches for a free spot behind a ball.
//
// Table coordinates (origin bottom left, y up, design points). A spot is free
// when no object ball of the list has its centre closer than `Ball_2R` to it;
// the cue ball (num 0) is the ball being placed and never counts.
#pragma once

#include <optional>
#include <span>

#include "app/data/Geometry.h"
#include "engine/core/Types.h"

namespace game {

// Distance of the searched spots from the ball they lie behind, points.
inline constexpr double kFreePosDistance = 66;
// Ball in hand behind the head string: the spot must lie in this box (bounds
// included), or the cue ball goes to the fallback spot.
inline constexpr eng::Rect kHeadStringArea{60, 60, 240, 540};
inline constexpr eng::Vec2 kHeadStringSpot{200, 300};

// A free spot 66 points behind the ball at (x, y), away from `angle`
// (radians, cue convention: the direction from the ball towards its target).
// Tries angle, then 10 degrees either way, 20, 30, 40 and finally +50, and
// takes the first spot that is free and inside the free-placement area
// (`pointInalVidTable`). Empty when all ten fail.
std::optional<eng::Vec2> getFreePos(float x, float y, float angle, std::span<const BallAt> balls);
// The same ten spots, each moved into the D first (`pointInalVidSnokerFaqiu`);
// the first moved spot that is free wins. The ball at (x, y) counts as well:
// moving a spot into the D can bring it next to that ball, and the cue ball
// must not be put down overlapping the ball it is about to play.
std::optional<eng::Vec2> getSnokerFreePos(float x, float y, float angle, std::span<const BallAt> balls);

// The cue ball's starting point for a shot that sends the ball at `target`
// in `direction` (degrees), `ghost` being that shot's ghost offset and `cue`
// the cue ball's position. By ball-in-hand kind:
//   0 (or any unknown kind): the cue ball stays at `cue`;
//   1 behind the head string: the spot 2 × ghost behind the target when it lies
//     in kHeadStringArea, otherwise kHeadStringSpot (other balls not looked at:
//     the table nudges the placed ball clear of them);
//   2 anywhere: when the spot 2 × ghost behind the target lies in the
//     free-placement area, that spot if free, else the ghost point if free,
//     else `getFreePos`, else `cue`; when it lies outside, `cue`;
//   3 inside the D: `getSnokerFreePos`, else `cue`.
eng::Vec2 cueStartPoint(std::span<const BallAt> balls, eng::Vec2 cue, eng::Vec2 target, double direction,
                        double ghost, int isMoveWhite);

}  // namespace game

// The computer player's shot weighting: how well one object ball can be potted
// by a direct shot (`calculateWeight`), by a bank shot in which the cue ball
// comes off one cushion into it (`edgeWeight`), or, in nine-ball, by the
// combination in which the ball on is driven into the nine
// (`calculateNightWeight`). Each evaluation scores every pocket (and for the
// bank shot every cushion) and keeps the best candidate; lower is better.
//
// The table is described plainly, so that the ball entity can hand over its
// own state: a list of `BallAt` holding the cue ball as num 0 (the first such
// entry counts) and the object balls in play, and the current geometry set
// `G().geo` (`aim_hole`, `Ball_R`, `Ball_2R`, `Table8Rect`). The evaluated
// balls are named by their index in that list, because snooker reds share
// the number 1. Everything is geometry on that list: nothing asks the physics
// world, and a path counts as obstructed by the ball-path test of
// `pathBlockedBy` on the listed centres. Only object balls obstruct; the cue
// ball never does.
//
// Coordinates are table coordinates (origin bottom left, y up, design points).
// Directions are degrees in the cue's convention, clockwise on screen, -180
// to 180: the direction of (dx, dy) is atan2(-dy, dx), so a result goes to the
// cue as its rotation as it stands. Sums are worked in double.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "app/data/Geometry.h"
#include "engine/core/Types.h"

namespace game {

// The weight of a ball no candidate has been scored for.
inline constexpr double kUnweighed = 100000;

// Ghost-ball offset of the direct and the bank shot, as a share of `Ball_2R`
// (33.12 on the pool table, 30.4704 on the snooker table); it leaves the aim a
// little fuller than a touching contact.
inline constexpr double kGhostShare = 0.92;
// Ghost-ball offset of both contacts of the nine-ball combination, points.
inline constexpr double kNightGhost = 33;
// Distance over which a stroke needs its full strength: direct and bank shots,
// and the combination (which has two contacts to carry the speed through).
inline constexpr double kDirectReach = 1500;
inline constexpr double kNightReach = 1200;

// Cushions of the bank shot, in the order they are tried; their lines are the
// four limits of `Table8Rect`.
enum class Cushion { Left, Right, Bottom, Top };
inline constexpr Cushion kCushions[] = {Cushion::Left, Cushion::Right, Cushion::Bottom, Cushion::Top};

// What an evaluation leaves on its ball: its best candidate.
struct AIWeight {
  double weight = kUnweighed;          // lower is better; kUnweighed when nothing was scored
  int hole = 0;                        // pocket 1..6 of the best candidate; 0 when none
  float angele = 0;                    // cue direction from the cue ball's starting point, degrees
  std::optional<eng::Vec2> shotPoint;  // where to put the cue ball in hand; empty when it stays
  std::optional<eng::Vec2> goalPoint;  // bank shot: the ghost point the cue ball is steered to
  float lidu = 0;                      // strength, a share of MaxForce, 0.3..1
};

// ---- The evaluations ----------------------------------------------------------
// `isMoveWhite` is the ball-in-hand kind of the player to move: 0 none,
// 1 behind the head string, 2 anywhere, 3 inside the snooker D; any other
// value is taken as 0. A list without a cue ball gives the unweighed result.
// An index outside the list throws std::out_of_range; naming the cue ball as
// the evaluated ball, or one ball in two roles, throws std::invalid_argument.

// Direct shot of the ball at `self`: the best of the six pockets.
AIWeight calculateWeight(std::span<const BallAt> balls, std::size_t self, int isMoveWhite);
// Nine-ball combination: the ball on at `ballOn` is driven into the nine at
// `nine`, which goes into a pocket.
AIWeight calculateNightWeight(std::span<const BallAt> balls, std::size_t nine, std::size_t ballOn,
                              int isMoveWhite);
// Bank shot of the ball at `self`: the best of six pockets times four
// cushions. The cue ball never moves: `shotPoint` is its position.
AIWeight edgeWeight(std::span<const BallAt> balls, std::size_t self);

// One candidate of each evaluation, for pocket 1..6 (std::out_of_range
// otherwise). The evaluations keep the first candidate of the lowest weight,
// so of equal weights the lower pocket, then the earlier cushion, wins.
AIWeight directCandidate(std::span<const BallAt> balls, std::size_t self, int isMoveWhite, int pocket);
AIWeight nightCandidate(std::span<const BallAt> balls, std::size_t nine, std::size_t ballOn,
                        int isMoveWhite, int pocket);
AIWeight edgeCandidate(std::span<const BallAt> balls, std::size_t self, int pocket, Cushion cushion);

// Where the cue ball meets the cushion on its way to the ghost point `ghost`
// of the ball at `ball`, starting from `cue`. The share along the cushion
// comes from how far the ghost point and the cue ball lie from the cushion
// line; the offset across is taken from the ball's centre, not the ghost
// point, which leaves the contact a little off the true mirror point when the
// ghost is not square to the cushion — the path correction below takes the
// cue ball on to the ghost point from wherever it hits. Empty when the ghost
// point and the cue ball both lie on the cushion line.
std::optional<eng::Vec2> bankContactPoint(eng::Vec2 cue, eng::Vec2 ball, eng::Vec2 ghost, Cushion cushion);

// Whether a bank contact point is barely playable: left of x 80, right of
// x 1040, below y 80, above y 540 (near a corner pocket's jaws; on the pool
// table the whole right cushion line, x 1042, and on the snooker table every
// cushion line), or strictly between x 520 and 600 (a middle pocket's mouth).
// Such a contact costs 500.
bool isPoorBankContact(eng::Vec2 contact);

// The bank shot's path correction, run on the cue ball at its first cushion
// contact: the velocity keeps its speed and turns towards the goal point,
// which is used up. Without a goal point the velocity comes back unchanged;
// so it does when the ball already sits on the goal point (no direction to
// turn to), the goal point being used up all the same.
eng::Vec2 intervention(eng::Vec2 position, eng::Vec2 velocity, std::optional<eng::Vec2>& goalPoint);

// ---- The pieces every evaluation shares ---------------------------------------

// The direction from one point to another, degrees in the cue's convention.
double shotDirection(eng::Vec2 from, eng::Vec2 to);
// The point `ghost` points from `centre` on the side opposite to the
// direction: where the cue ball's (or the driven ball's) centre must be at
// contact to send the ball that way.
eng::Vec2 ghostPoint(eng::Vec2 centre, double direction, double ghost);
// The penalty of a cut of `dr` degrees: the whole part of dr / 4, plus 50
// above 90 or 20 above 80. dr is the plain difference of two directions each
// in -180..180: directions either side of 180 give nearly 360, the worst.
int cutPenalty(double dr);
// Strength for travel `d` (points) and cut `dr` (degrees): d / reach stretched
// by 1 + dr / 90, kept within 0.3 and 1.
double shotStrength(double d, double dr, double reach);
// Whether a ball centred at `centre` lies across the path from `a` to `b` at
// `distance`: within the distance of the line through them, and inside the
// box they span grown by the distance (edges included). With `Ball_2R` this
// is the path of a moving ball of radius `Ball_R` against resting balls of
// the same radius, measured on the listed centres rather than asked of the
// physics world; with `Ball_R` it is the moving ball against a jaw point.
bool pathBlockedBy(eng::Vec2 centre, eng::Vec2 a, eng::Vec2 b, float distance);

}  // namespace game

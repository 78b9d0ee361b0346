#include "app/entity/AIWeightPlacement.h"

#include <cmath>
#include <numbers>

#include "app/entity/AIWeight.h"

namespace game {

namespace {

// The turns tried around the straight line, degrees, in order: the straight
// spot first, then ever wider either way.
constexpr int kSearchTurns[] = {0, 10, -10, 20, -20, 30, -30, 40, -40, 50};

// The spot `kFreePosDistance` behind (x, y) for direction b (radians).
eng::Vec2 spotBehind(float x, float y, double b) {
  return {float(x - kFreePosDistance * std::cos(b)), float(y + kFreePosDistance * std::sin(b))};
}

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

// No object ball closer than Ball_2R; the cue ball (num 0) is the one placed.
bool isFree(eng::Vec2 p, std::span<const BallAt> balls) { return pointIsCollisisonBall(p, balls, 0); }

}  // namespace

std::optional<eng::Vec2> getFreePos(float x, float y, float angle, std::span<const BallAt> balls) {
  for (int turn : kSearchTurns) {
    const eng::Vec2 p = spotBehind(x, y, double(angle) + turn * kRadPerDeg);
    if (isFree(p, balls) && pointInalVidTable(p)) return p;
  }
  return std::nullopt;
}

std::optional<eng::Vec2> getSnokerFreePos(float x, float y, float angle, std::span<const BallAt> balls) {
  for (int turn : kSearchTurns) {
    eng::Vec2 p = spotBehind(x, y, double(angle) + turn * kRadPerDeg);
    pointInalVidSnokerFaqiu(p);
    if (isFree(p, balls)) return p;
  }
  return std::nullopt;
}

eng::Vec2 cueStartPoint(std::span<const BallAt> balls, eng::Vec2 cue, eng::Vec2 target, double direction,
                        double ghost, int isMoveWhite) {
  switch (isMoveWhite) {
    case 1: {
      const eng::Vec2 straight = ghostPoint(target, direction, 2 * ghost);
      return kHeadStringArea.contains(straight) ? straight : kHeadStringSpot;
    }
    case 2: {
      const eng::Vec2 straight = ghostPoint(target, direction, 2 * ghost);
      if (!pointInalVidTable(straight)) return cue;
      if (isFree(straight, balls)) return straight;
      // The ghost point lies closer than Ball_2R to the target, so this only
      // wins on a list that does not hold the target.
      const eng::Vec2 contact = ghostPoint(target, direction, ghost);
      if (isFree(contact, balls)) return contact;
      const auto found = getFreePos(target.x, target.y, float(direction * kRadPerDeg), balls);
      return found ? *found : cue;
    }
    case 3: {
      const auto found = getSnokerFreePos(target.x, target.y, float(direction * kRadPerDeg), balls);
      return found ? *found : cue;
    }
    default:
      return cue;
  }
}

}  // namespace game

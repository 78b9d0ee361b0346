/*
 * Scores the object balls in one pass with the evaluation that the shot kind selects, then sorts
 * the results by weight.
 */
#include "app/entity/AIWeightRanking.h"

#include <algorithm>

namespace game {

std::vector<RankedBall> weighBalls(std::span<const BallAt> balls, ShotKind kind, int isMoveWhite,
                                   const std::function<bool(int num)>& isMyBall) {
  std::vector<RankedBall> ranked;
  ranked.reserve(balls.size());
  for (std::size_t i = 0; i < balls.size(); ++i) {
    // Both evaluations throw std::invalid_argument when the cue ball is named as the ball to
    // weigh.
    if (balls[i].num == 0) continue;
    RankedBall entry;
    entry.index = i;
    entry.num = balls[i].num;
    entry.result = kind == ShotKind::Bank ? edgeWeight(balls, i) : calculateWeight(balls, i, isMoveWhite);
    // Added before the sort, so an illegal ball weighing 40 is ranked at 1040.
    if (isMyBall && !isMyBall(entry.num)) entry.result.weight += kNotMyBallPenalty;
    ranked.push_back(std::move(entry));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const RankedBall& a, const RankedBall& b) {
    return a.result.weight < b.result.weight;
  });
  return ranked;
}

}  // namespace game

// The computer's shot decision over a full eight-ball rack: the direct and the
// bank weighing of all fifteen balls and the combination of the ball on into
// every other ball. The rack is the worst case for the weighting, every path
// crossing the crowd of the triangle. A decision runs once per computer turn.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "app/data/Globals.h"
#include "app/entity/AIWeight.h"
#include "app/entity/AIWeightRanking.h"

namespace {

using game::BallAt;

// The eight-ball rack as the table lays it out (slot order), the cue ball on
// its spot first.
std::vector<BallAt> fullRack() {
  const int order[15] = {1, 2, 3, 4, 8, 6, 7, 5, 9, 10, 11, 12, 13, 14, 15};
  std::vector<BallAt> balls{{0, game::WhitePoint_mode8}};
  int slot = 0;
  for (int i = 1; i <= 5; ++i) {
    for (int j = 1; j <= i; ++j) {
      balls.push_back({order[slot++], {float(700 + 32 * i), float(300 - 20 * i + 37 * j)}});
    }
  }
  return balls;
}

// Solids to play, as the computer's legal balls.
bool solids(int num) { return num >= 1 && num <= 7; }

void setUpTable() {
  game::resetGlobals();
  game::G().match.cur_mode = game::mode_sing8;
  game::useGeometry(game::TableKind::Pool);
  game::G().geo.Table8Rect = game::table8RectFor(game::TableKind::Pool);
}

void BM_DirectRanking(benchmark::State& state) {
  setUpTable();
  const auto balls = fullRack();
  const int inHand = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(game::weighBalls(balls, game::ShotKind::Direct, inHand, solids));
}
BENCHMARK(BM_DirectRanking)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_BankRanking(benchmark::State& state) {
  setUpTable();
  const auto balls = fullRack();
  for (auto _ : state) benchmark::DoNotOptimize(game::weighBalls(balls, game::ShotKind::Bank, 0, solids));
}
BENCHMARK(BM_BankRanking)->Unit(benchmark::kMicrosecond);

void BM_CombinationIntoEveryBall(benchmark::State& state) {
  setUpTable();
  const auto balls = fullRack();
  for (auto _ : state) {
    // The apex ball (slot 1, list entry 1) driven into each of the others.
    for (std::size_t i = 2; i < balls.size(); ++i) {
      benchmark::DoNotOptimize(game::calculateNightWeight(balls, i, 1, 0));
    }
  }
}
BENCHMARK(BM_CombinationIntoEveryBall)->Unit(benchmark::kMicrosecond);

// Everything one decision of the hardest computer could ask for, with the
// cue ball in hand anywhere.
void BM_FullDecision(benchmark::State& state) {
  setUpTable();
  const auto balls = fullRack();
  for (auto _ : state) {
    auto direct = game::weighBalls(balls, game::ShotKind::Direct, 2, solids);
    auto bank = game::weighBalls(balls, game::ShotKind::Bank, 2, solids);
    benchmark::DoNotOptimize(direct);
    benchmark::DoNotOptimize(bank);
    for (std::size_t i = 2; i < balls.size(); ++i) {
      benchmark::DoNotOptimize(game::calculateNightWeight(balls, i, 1, 2));
    }
  }
}
BENCHMARK(BM_FullDecision)->Unit(benchmark::kMicrosecond);

}  // namespace

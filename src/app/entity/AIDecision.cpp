#include "app/entity/AIDecision.h"

#include "app/data/Constants.h"
#include "app/data/Geometry.h"
#include "app/entity/AIWeight.h"
#include "engine/core/Random.h"

namespace game {

namespace {

// The weighing list: the cue ball first, then the object balls in slot
// order, so entry i + 1 is view.balls[i].
std::vector<BallAt> weighList(const AIView& view) {
  std::vector<BallAt> list;
  list.reserve(view.balls.size() + 1);
  list.push_back({0, *view.cue});
  for (const auto& b : view.balls) list.push_back({b.num, b.pos});
  return list;
}

bool mayHit(const AIView& view, int num) { return !view.isMyBall || view.isMyBall(num); }

}  // namespace

AIVariant aiVariantFor(bool online, int singleLevel, int mode) {
  const bool nine = mode == mode_sing9;
  if (online) return nine ? AIVariant::NeightOnline : AIVariant::Online;
  if (singleLevel <= easy) return AIVariant::Easy;
  if (singleLevel == medium) return AIVariant::Medium;
  return nine ? AIVariant::NeightHard : AIVariant::Hard;
}

const char* aiVariantName(AIVariant v) {
  switch (v) {
    case AIVariant::Easy: return "choseBall_easy";
    case AIVariant::Medium: return "choseBall_medium";
    case AIVariant::Hard: return "choseBall_Hard";
    case AIVariant::NeightHard: return "choseBall_Neight_Hard";
    case AIVariant::Online: return "choseBall_Online";
    case AIVariant::NeightOnline: return "choseBall_Neight_Online";
  }
  return "?";
}

AIBest AIDecision::getBestBall(const AIView& view, ShotKind kind) {
  AIBest out;
  if (!view.cue || view.balls.empty()) return out;
  const auto list = weighList(view);
  auto ranked = weighBalls(list, kind, view.isMoveWhite, view.isMyBall);
  if (!ranked.empty()) out.best = ranked[0];
  if (ranked.size() >= 3) out.second = ranked[1];
  return out;
}

void AIDecision::adopt(const RankedBall& ball, AIShotKind kind, AIShotState& state) {
  state.shotAngle = ball.result.angele;
  state.wballPos = ball.result.shotPoint;
  state.lidu = ball.result.lidu;
  state.kind = kind;
  state.weight = ball.result.weight;
  // Only a bank shot steers the cue ball; any other stroke must not inherit
  // the last bank shot's goal.
  state.goalPoint = kind == AIShotKind::Bank ? ball.result.goalPoint : std::nullopt;
}

void AIDecision::decide(AIVariant variant, const AIView& view, AIShotState& state) {
  if (view.isServerBall) {
    serverBall(view, state);
    return;
  }
  switch (variant) {
    case AIVariant::Easy: choseBall_easy(view, state); break;
    case AIVariant::Medium: choseBall_medium(view, state); break;
    case AIVariant::Hard: choseBall_Hard(view, state); break;
    case AIVariant::NeightHard: choseBall_Neight_Hard(view, state); break;
    case AIVariant::Online: choseBall_Online(view, state); break;
    case AIVariant::NeightOnline: choseBall_Neight_Online(view, state); break;
  }
}

void AIDecision::withError(const AIView& view, AIShotState& state, int snookerRun, int otherRun) {
  const auto best = getBestBall(view, ShotKind::Direct);
  if (!best.best) return;
  adopt(*best.best, AIShotKind::Direct, state);
  // A weaker player aims true at first and loses its touch as the visit runs
  // on: up to 3 degrees either way once the run is long enough.
  const int limit = view.mode == mode_singS ? snookerRun : otherRun;
  if (view.comboNum > limit) state.shotAngle += float(eng::randomInt(-3, 3));
}

void AIDecision::choseBall_easy(const AIView& view, AIShotState& state) { withError(view, state, 5, 1); }

void AIDecision::choseBall_medium(const AIView& view, AIShotState& state) { withError(view, state, 10, 3); }

bool AIDecision::takesBank(double directWeight, double bankWeight) {
  return directWeight > kBankFrom && bankWeight < kBankBelow && bankWeight < directWeight;
}

void AIDecision::considerBank(const AIView& view, AIShotState& state, bool allowsSpin) {
  // Bank shots are weighed only when the direct shot is poor.
  if (state.weight <= kBankFrom) return;
  const auto bank = getBestBall(view, ShotKind::Bank);
  if (!bank.best) return;
  if (takesBank(state.weight, bank.best->result.weight)) {
    adopt(*bank.best, AIShotKind::Bank, state);
    if (!allowsSpin) state.setGasser = false;
  }
}

void AIDecision::choseBall_Hard(const AIView& view, AIShotState& state) {
  const auto best = getBestBall(view, ShotKind::Direct);
  if (!best.best) return;
  adopt(*best.best, AIShotKind::Direct, state);
  // Spin would spoil the steered rebound.
  considerBank(view, state, false);
}

bool AIDecision::tryNight(const AIView& view, AIShotState& state) {
  if (!view.cue) return false;
  // The ball on: the first legal ball in slot order (in nine-ball the lowest
  // number on the table).
  std::optional<std::size_t> on, nine;
  for (std::size_t i = 0; i < view.balls.size(); ++i) {
    if (!on && mayHit(view, view.balls[i].num)) on = i;
    // The nine is racked in slot 5 and spotted back into a slot of that
    // family; looking it up by number finds it wherever it sits.
    if (!nine && view.balls[i].num == 9) nine = i;
  }
  if (!on || !nine || view.balls[*on].num == 9) return false;
  const auto list = weighList(view);
  RankedBall r;
  r.index = *nine + 1;
  r.num = 9;
  r.result = calculateNightWeight(list, *nine + 1, *on + 1, view.isMoveWhite);
  if (r.result.weight >= kNightBelow) return false;
  adopt(r, AIShotKind::Combination, state);
  return true;
}

void AIDecision::choseBall_Neight_Hard(const AIView& view, AIShotState& state) {
  if (tryNight(view, state)) return;
  const auto best = getBestBall(view, ShotKind::Direct);
  if (!best.best) return;
  adopt(*best.best, AIShotKind::Direct, state);
  considerBank(view, state, true);
}

std::optional<RankedBall> AIDecision::pickOnline(const AIBest& best, AIShotState& state) {
  std::optional<RankedBall> chosen = best.best;
  // Now and then a person misjudges and plays the second-best ball. With
  // fewer than three balls there is no second-best: the best is played
  // rather than repeating an aim from an earlier turn at a table that has
  // changed since.
  if (eng::randomInt(1, 10) == 1) {
    if (best.second) chosen = best.second;
  } else if (best.second) {
    state.shotAngleTemp = best.second->result.angele;
  }
  return chosen;
}

void AIDecision::choseBall_Online(const AIView& view, AIShotState& state) {
  const auto best = getBestBall(view, ShotKind::Direct);
  const auto chosen = pickOnline(best, state);
  if (!chosen) return;
  adopt(*chosen, AIShotKind::Direct, state);
  considerBank(view, state, true);
}

void AIDecision::choseBall_Neight_Online(const AIView& view, AIShotState& state) {
  const auto best = getBestBall(view, ShotKind::Direct);
  const auto chosen = pickOnline(best, state);
  if (tryNight(view, state)) return;
  if (!chosen) return;
  adopt(*chosen, AIShotKind::Direct, state);
  considerBank(view, state, false);
}

void AIDecision::serverBall(const AIView& view, AIShotState& state) {
  state.lidu = float(eng::randomInt(100 - 20 * view.singleLevel, 100)) / 100.0f;
  state.goalPoint.reset();
  state.kind = AIShotKind::Break;
  state.weight = kUnweighed;
  if (view.mode == mode_singS) {
    const eng::Vec2 from = view.cue.value_or(view.WhitePoint);
    const int dx = eng::randomInt(-30, 0);
    const int dy = eng::randomInt(-15, 0);
    state.wballPos = eng::Vec2{from.x + float(dx), from.y + float(dy)};
    // Into the fourth row of the triangle: the red racked in slot 7.
    state.shotAngle = 0;
    for (const auto& b : view.balls)
      if (b.slot == 7) state.shotAngle = float(shotDirection(*state.wballPos, b.pos));
    return;
  }
  // The apex ball: the first ball found in slots 1..10.
  std::optional<eng::Vec2> target;
  for (const auto& b : view.balls)
    if (b.slot >= 1 && b.slot <= 10) {
      target = b.pos;
      break;
    }
  const int dx = eng::randomInt(-50, 0);
  const int dy = eng::randomInt(-60, 60);
  state.wballPos = eng::Vec2{view.WhitePoint.x + float(dx), view.WhitePoint.y + float(dy)};
  state.shotAngle = target ? float(shotDirection(*state.wballPos, *target)) : 0.0f;
}

}  // namespace game

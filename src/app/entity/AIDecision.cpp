#include "app/entity/AIDecision.h"

#include <algorithm>
#include <cmath>

#include "app/data/Constants.h"
#include "app/data/Geometry.h"
#include "app/data/Globals.h"
#include "app/entity/AITable.h"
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

double cross(eng::Vec2 a, eng::Vec2 b) { return double(a.x) * b.y - double(a.y) * b.x; }
double dot(eng::Vec2 a, eng::Vec2 b) { return double(a.x) * b.x + double(a.y) * b.y; }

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
  state.target = ball.index - 1;
  state.comboOn.reset();
  state.hole = ball.result.hole;
}

void AIDecision::aimAtContact(const AIView& view, AIShotState& state, eng::Vec2 from, double contact) {
  if (!state.target || *state.target >= view.balls.size() || state.hole < PocketTable::first ||
      state.hole > PocketTable::last)
    return;
  const auto& geo = G().geo;
  const eng::Vec2 B = view.balls[*state.target].pos;
  const double toPocket = shotDirection(B, geo.aim_hole[state.hole]);
  switch (state.kind) {
    case AIShotKind::Direct:
      state.shotAngle = float(shotDirection(from, ghostPoint(B, toPocket, contact)));
      break;
    case AIShotKind::Bank:
      // The cue ball's scripted contact is the cushion; after it the cue
      // ball is steered to the goal and meets the ball as a body.
      state.goalPoint = ghostPoint(B, toPocket, geo.Ball_2R);
      break;
    case AIShotKind::Combination: {
      if (!state.comboOn || *state.comboOn >= view.balls.size()) return;
      const eng::Vec2 on = view.balls[*state.comboOn].pos;
      const double toNine = shotDirection(on, ghostPoint(B, toPocket, geo.Ball_2R));
      state.shotAngle = float(shotDirection(from, ghostPoint(on, toNine, contact)));
      break;
    }
    default: break;
  }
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

bool AIDecision::cueBallFollowsIn(eng::Vec2 from, eng::Vec2 ball, int hole) {
  const auto& geo = G().geo;
  if (!PocketTable::has(hole)) return false;
  const eng::Vec2 contact = ghostPoint(ball, shotDirection(ball, geo.aim_hole[hole]), AITable::kPredictedContact);
  eng::Vec2 d = contact - from, u = ball - contact;
  if (d.length() == 0 || u.length() == 0) return false;
  d = d * (1 / d.length());
  u = u * (1 / u.length());
  // A nearly full contact stops the cue ball where it meets the ball.
  if (std::fabs(cross(d, u)) < kStunShare) return false;
  eng::Vec2 out = d - u * float(dot(d, u));
  out = out * (1 / out.length());
  // The first cushion line on the way out; a pocket lies just beyond it.
  const TableLimits& lim = geo.Table8Rect;
  double reach = 1e9;
  if (out.x > 0) reach = std::min(reach, (lim.right - contact.x) / double(out.x));
  if (out.x < 0) reach = std::min(reach, (lim.left - contact.x) / double(out.x));
  if (out.y > 0) reach = std::min(reach, (lim.upper - contact.y) / double(out.y));
  if (out.y < 0) reach = std::min(reach, (lim.lower - contact.y) / double(out.y));
  for (int p = PocketTable::first; p <= PocketTable::last; ++p) {
    const eng::Vec2 h = geo.hole[p] - contact;
    const double along = dot(h, out);
    if (along <= 0 || along > reach + kPocketBeyondCushion) continue;
    if (std::fabs(cross(out, h)) < geo.hole_r + geo.Ball_R) return true;
  }
  return false;
}

float AIDecision::hardPace(const AIView& view, const AIShotState& state, eng::Vec2 from) {
  // A level is cleared by potting alone, and its few balls leave the cue
  // ball little to run into: the weighting's firmer stroke serves it better.
  if (view.mode == mode_level) return state.lidu;
  if (!state.target || *state.target >= view.balls.size() || !PocketTable::has(state.hole)) return state.lidu;
  const auto& geo = G().geo;
  const eng::Vec2 B = view.balls[*state.target].pos, P = geo.aim_hole[state.hole];
  const eng::Vec2 C = ghostPoint(B, shotDirection(B, P), AITable::kPredictedContact);
  // A ball at speed v rolls v / (60 (1 - reduceVec)) points before it stops.
  const double roll = 1 / (60 * (1 - reduceVec));
  eng::Vec2 d = C - from, u = B - C;
  if (d.length() == 0 || u.length() == 0) return state.lidu;
  const double full = std::max(std::fabs(dot(d, u)) / (double(d.length()) * u.length()), kPaceFullest);
  const double ballSpeed = (B.distance(P) / roll) * kPaceMargin + kPaceExtra;
  const double strokeSpeed = ballSpeed / full + d.length() / roll;
  return float(std::clamp(strokeSpeed / kFullStrokeSpeed, kPaceLeast, 1.0));
}

void AIDecision::choseBall_Hard(const AIView& view, AIShotState& state) {
  const auto best = hardDirect(view);
  if (!best) return;
  adopt(*best, AIShotKind::Direct, state);
  state.lidu = hardPace(view, state, best->result.shotPoint.value_or(*view.cue));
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
  state.comboOn = *on;
  return true;
}

bool AIDecision::ghostReachable(eng::Vec2 ball, int hole) {
  const auto& geo = G().geo;
  if (!PocketTable::has(hole)) return false;
  const eng::Vec2 c = ghostPoint(ball, shotDirection(ball, geo.aim_hole[hole]), AITable::kPredictedContact);
  // The cue ball's centre stays a radius inside the cushion lines.
  const TableLimits& lim = geo.Table8Rect;
  const float r = geo.Ball_R;
  return c.x >= lim.left + r && c.x <= lim.right - r && c.y >= lim.lower + r && c.y <= lim.upper - r;
}

std::optional<RankedBall> AIDecision::bestDirect(const AIView& view, const std::function<bool(const RankedBall&)>& avoid,
                                                 double margin) {
  if (!view.cue || view.balls.empty()) return std::nullopt;
  const auto list = weighList(view);
  const auto ranked = weighBalls(list, ShotKind::Direct, view.isMoveWhite, view.isMyBall);
  if (ranked.empty()) return std::nullopt;
  for (const RankedBall& r : ranked) {
    if (r.result.weight > ranked[0].result.weight + margin) break;
    if (!avoid(r)) return r;
  }
  return ranked[0];
}

std::optional<RankedBall> AIDecision::hardDirect(const AIView& view) {
  if (!view.cue) return std::nullopt;
  const auto list = weighList(view);
  // A player who sees the aim line does not play a ghost ball the cue ball
  // cannot reach (a ball on the cushion, potted from the wrong side), nor
  // the cue ball into a pocket after the contact, when a shot almost as good
  // is there.
  return bestDirect(
      view,
      [&](const RankedBall& r) {
        const eng::Vec2 ball = list[r.index].position;
        const eng::Vec2 from = r.result.shotPoint.value_or(*view.cue);
        return !ghostReachable(ball, r.result.hole) || cueBallFollowsIn(from, ball, r.result.hole);
      },
      kInOffMargin);
}

void AIDecision::choseBall_Neight_Hard(const AIView& view, AIShotState& state) {
  if (tryNight(view, state)) return;
  const auto best = hardDirect(view);
  if (!best) return;
  adopt(*best, AIShotKind::Direct, state);
  state.lidu = hardPace(view, state, best->result.shotPoint.value_or(*view.cue));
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
  state.target.reset();
  state.comboOn.reset();
  state.hole = 0;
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

#include "app/entity/AIWeight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "app/data/Globals.h"
#include "app/entity/AIWeightPlacement.h"

namespace game {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// Pockets 3 and 4 are the middle pockets: their mouths are narrow and their
// jaws stand out, so they cost a little more and a path that grazes a jaw
// point (table coordinates) costs a lot more.
constexpr int kLowerMiddle = 3;
constexpr int kUpperMiddle = 4;
constexpr std::array<eng::Vec2, 2> kLowerJaws{{{520, 65}, {596, 65}}};
constexpr std::array<eng::Vec2, 2> kUpperJaws{{{520, 560}, {596, 560}}};
constexpr double kJawPenalty = 70;
constexpr double kMiddlePocketCost = 5;
constexpr double kBankMiddlePocketCost = 3;

// Each other object ball across the object ball's way to the pocket.
constexpr double kPocketPathBlocked = 100;
// Each object ball across the cue ball's way to its contact: one of the
// shooter's own group (eight-ball) is a lesser evil than any other ball.
constexpr double kSameGroupInTheWay = 200;
constexpr double kOtherBallInTheWay = 600;
// Travel, points per unit of weight: between two shots of equal cut, the
// shorter one wins.
constexpr double kTravelPerWeight = 500;

// Bank shots: the limits of a playable contact (see isPoorBankContact).
constexpr double kBankLeftLimit = 80, kBankRightLimit = 1040;
constexpr double kBankLowerLimit = 80, kBankUpperLimit = 540;
constexpr double kBankMiddleFrom = 520, kBankMiddleTo = 600;
constexpr double kBankBadContact = 500;
// Each other object ball across one of the three legs of a bank shot.
constexpr double kBankLegBlocked = 100;

bool isMiddlePocket(int pocket) { return pocket == kLowerMiddle || pocket == kUpperMiddle; }

bool isObjectBall(const BallAt& ball) { return ball.num != 0; }

double distance(eng::Vec2 a, eng::Vec2 b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

std::optional<std::size_t> findCue(std::span<const BallAt> balls) {
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (balls[i].num == 0) return i;
  }
  return std::nullopt;
}

void requireObjectBall(std::span<const BallAt> balls, std::size_t index, const char* what) {
  if (index >= balls.size()) {
    throw std::out_of_range(std::string(what) + ": ball index " + std::to_string(index) +
                            " is outside a list of " + std::to_string(balls.size()));
  }
  if (!isObjectBall(balls[index])) {
    throw std::invalid_argument(std::string(what) + ": ball index " + std::to_string(index) +
                                " is the cue ball; evaluate an object ball");
  }
}

// The ball-in-hand kinds the weighting knows; anything else plays from where
// the cue ball lies.
int knownMoveWhite(int isMoveWhite) { return isMoveWhite >= 1 && isMoveWhite <= 3 ? isMoveWhite : 0; }

double jawPenalty(int pocket, eng::Vec2 from, eng::Vec2 to) {
  if (!isMiddlePocket(pocket)) return 0;
  const float r = G().geo.Ball_R;
  for (eng::Vec2 jaw : pocket == kLowerMiddle ? kLowerJaws : kUpperJaws) {
    if (pathBlockedBy(jaw, from, to, r)) return kJawPenalty;
  }
  return 0;
}

// Every object ball except the listed ones across the path from a to b.
template <class Cost>
double costOfBallsAcross(std::span<const BallAt> balls, std::size_t skipA, std::size_t skipB, eng::Vec2 a,
                         eng::Vec2 b, Cost cost) {
  const float reach = G().geo.Ball_2R;
  double w = 0;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (i == skipA || i == skipB || !isObjectBall(balls[i])) continue;
    if (pathBlockedBy(balls[i].position, a, b, reach)) w += cost(balls[i]);
  }
  return w;
}

double groupCost(int num, int shooterNum) {
  return IsSameBall(num, shooterNum) ? kSameGroupInTheWay : kOtherBallInTheWay;
}

// The common end of a potting shot's evaluation (direct or through the ball
// on): the cut `dr` (degrees), the travel from the cue ball to the potted
// ball `B` (and on to the pocket's aim point `P` unless the cue ball is in
// hand) and the middle pocket's cost, then the stroke aimed from `S` at `ghost`.
AIWeight finishPotted(double w, double dr, eng::Vec2 B, eng::Vec2 W, eng::Vec2 P, eng::Vec2 S, eng::Vec2 ghost,
                      int m, int pocket, double reach) {
  w += cutPenalty(dr);
  const double d = distance(B, W) + (m == 0 ? distance(B, P) : 0);
  w += d / kTravelPerWeight + (isMiddlePocket(pocket) ? kMiddlePocketCost : 0);

  AIWeight r;
  r.weight = w;
  r.hole = pocket;
  r.lidu = float(shotStrength(d, dr, reach));
  r.angele = float(shotDirection(S, ghost));
  if (m != 0) r.shotPoint = S;
  return r;
}

AIWeight scoreDirect(std::span<const BallAt> balls, std::size_t self, std::size_t cue, int m, int pocket) {
  const GeometrySet& geo = G().geo;
  const BallAt& ball = balls[self];
  const eng::Vec2 B = ball.position, W = balls[cue].position, P = geo.aim_hole[pocket];
  const double g = kGhostShare * geo.Ball_2R;

  double w = costOfBallsAcross(balls, self, self, B, P, [](const BallAt&) { return kPocketPathBlocked; });
  w += jawPenalty(pocket, B, P);
  const double a = shotDirection(B, P);
  const eng::Vec2 ghost = ghostPoint(B, a, g);
  const eng::Vec2 S = cueStartPoint(balls, W, B, a, g, m);
  w += costOfBallsAcross(balls, self, self, ghost, S,
                         [&](const BallAt& other) { return groupCost(other.num, ball.num); });
  // The cut is judged from where the cue ball lies now, also when it is about
  // to be placed elsewhere.
  return finishPotted(w, std::abs(a - shotDirection(W, ghost)), B, W, P, S, ghost, m, pocket, kDirectReach);
}

AIWeight scoreNight(std::span<const BallAt> balls, std::size_t nine, std::size_t on, std::size_t cue, int m,
                    int pocket) {
  const GeometrySet& geo = G().geo;
  const BallAt& nineBall = balls[nine];
  const eng::Vec2 B = nineBall.position, T = balls[on].position, W = balls[cue].position;
  const eng::Vec2 P = geo.aim_hole[pocket];
  const auto inTheWay = [&](const BallAt& other) { return groupCost(other.num, nineBall.num); };

  // The nine's way to the pocket: the ball on is in the way like any other.
  double w = costOfBallsAcross(balls, nine, nine, B, P, [](const BallAt&) { return kPocketPathBlocked; });
  w += jawPenalty(pocket, B, P);
  const double a = shotDirection(B, P);
  const eng::Vec2 ghost9 = ghostPoint(B, a, kNightGhost);
  // The ball on's way to the nine, and the cut it gives the nine.
  w += costOfBallsAcross(balls, nine, on, ghost9, T, inTheWay);
  w += cutPenalty(std::abs(a - shotDirection(T, ghost9)));
  // The cue ball's way to the ball on.
  const double b = shotDirection(T, ghost9);
  const eng::Vec2 ghostT = ghostPoint(T, b, kNightGhost);
  const eng::Vec2 S = cueStartPoint(balls, W, T, b, kNightGhost, m);
  // The nine itself blocks the cue ball's way too: met first it is a foul,
  // not a combination.
  w += costOfBallsAcross(balls, on, on, ghostT, S, [&](const BallAt& other) {
    return &other == &nineBall ? kOtherBallInTheWay : inTheWay(other);
  });
  return finishPotted(w, std::abs(b - shotDirection(W, ghostT)), B, W, P, S, ghostT, m, pocket, kNightReach);
}

AIWeight scoreEdge(std::span<const BallAt> balls, std::size_t self, std::size_t cue, int pocket,
                   Cushion cushion) {
  const GeometrySet& geo = G().geo;
  const eng::Vec2 B = balls[self].position, W = balls[cue].position, P = geo.aim_hole[pocket];
  const double a = shotDirection(B, P);
  const eng::Vec2 ghost = ghostPoint(B, a, kGhostShare * geo.Ball_2R);

  AIWeight r;
  r.shotPoint = W;
  const std::optional<eng::Vec2> contact = bankContactPoint(W, B, ghost, cushion);
  if (!contact) return r;
  const eng::Vec2 K = *contact;

  double w = isPoorBankContact(K) ? kBankBadContact : 0;
  const float reach = geo.Ball_2R;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (i == self || !isObjectBall(balls[i])) continue;
    const eng::Vec2 o = balls[i].position;
    if (pathBlockedBy(o, K, B, reach)) w += kBankLegBlocked;
    if (pathBlockedBy(o, K, W, reach)) w += kBankLegBlocked;
    if (pathBlockedBy(o, P, B, reach)) w += kBankLegBlocked;
  }
  const double dr = std::abs(a - shotDirection(K, ghost));
  w += cutPenalty(dr);
  const double d = distance(K, W) + distance(K, ghost) + distance(B, P);
  w += d / kTravelPerWeight + (isMiddlePocket(pocket) ? kBankMiddlePocketCost : 0);

  r.weight = w;
  r.hole = pocket;
  r.angele = float(shotDirection(W, K));
  r.goalPoint = ghost;
  r.lidu = float(shotStrength(d, dr, kDirectReach));
  return r;
}

// Keeps the first candidate of the lowest weight.
void keepBest(AIWeight& best, AIWeight&& candidate) {
  if (candidate.weight < best.weight) best = std::move(candidate);
}

}  // namespace

// ---- The evaluations ----------------------------------------------------------

AIWeight directCandidate(std::span<const BallAt> balls, std::size_t self, int isMoveWhite, int pocket) {
  requireObjectBall(balls, self, "calculateWeight");
  (void)G().geo.aim_hole[pocket];  // a pocket outside 1..6 throws here
  const auto cue = findCue(balls);
  if (!cue) return {};
  return scoreDirect(balls, self, *cue, knownMoveWhite(isMoveWhite), pocket);
}

AIWeight calculateWeight(std::span<const BallAt> balls, std::size_t self, int isMoveWhite) {
  requireObjectBall(balls, self, "calculateWeight");
  AIWeight best;
  const auto cue = findCue(balls);
  if (!cue) return best;
  const int m = knownMoveWhite(isMoveWhite);
  for (int p = PocketTable::first; p <= PocketTable::last; ++p) {
    keepBest(best, scoreDirect(balls, self, *cue, m, p));
  }
  return best;
}

AIWeight nightCandidate(std::span<const BallAt> balls, std::size_t nine, std::size_t ballOn, int isMoveWhite,
                        int pocket) {
  requireObjectBall(balls, nine, "calculateNightWeight");
  requireObjectBall(balls, ballOn, "calculateNightWeight");
  if (nine == ballOn) throw std::invalid_argument("calculateNightWeight: the nine cannot be the ball on");
  (void)G().geo.aim_hole[pocket];
  const auto cue = findCue(balls);
  if (!cue) return {};
  return scoreNight(balls, nine, ballOn, *cue, knownMoveWhite(isMoveWhite), pocket);
}

AIWeight calculateNightWeight(std::span<const BallAt> balls, std::size_t nine, std::size_t ballOn,
                              int isMoveWhite) {
  requireObjectBall(balls, nine, "calculateNightWeight");
  requireObjectBall(balls, ballOn, "calculateNightWeight");
  if (nine == ballOn) throw std::invalid_argument("calculateNightWeight: the nine cannot be the ball on");
  AIWeight best;
  const auto cue = findCue(balls);
  if (!cue) return best;
  const int m = knownMoveWhite(isMoveWhite);
  for (int p = PocketTable::first; p <= PocketTable::last; ++p) {
    keepBest(best, scoreNight(balls, nine, ballOn, *cue, m, p));
  }
  return best;
}

AIWeight edgeCandidate(std::span<const BallAt> balls, std::size_t self, int pocket, Cushion cushion) {
  requireObjectBall(balls, self, "edgeWeight");
  (void)G().geo.aim_hole[pocket];
  const auto cue = findCue(balls);
  if (!cue) return {};
  return scoreEdge(balls, self, *cue, pocket, cushion);
}

AIWeight edgeWeight(std::span<const BallAt> balls, std::size_t self) {
  requireObjectBall(balls, self, "edgeWeight");
  AIWeight best;
  const auto cue = findCue(balls);
  if (!cue) return best;
  for (int p = PocketTable::first; p <= PocketTable::last; ++p) {
    for (Cushion c : kCushions) keepBest(best, scoreEdge(balls, self, *cue, p, c));
  }
  best.shotPoint = balls[*cue].position;
  return best;
}

std::optional<eng::Vec2> bankContactPoint(eng::Vec2 cue, eng::Vec2 ball, eng::Vec2 ghost, Cushion cushion) {
  const TableLimits& lim = G().geo.Table8Rect;
  const double wx = cue.x, wy = cue.y;
  switch (cushion) {
    case Cushion::Left:
    case Cushion::Right: {
      const double X = cushion == Cushion::Left ? lim.left : lim.right;
      const double dw = std::abs(wx - X), dg = std::abs(double(ghost.x) - X);
      if (dw + dg == 0) return std::nullopt;
      return eng::Vec2(float(X), float(wy - (wy - ball.y) * dw / (dg + dw)));
    }
    case Cushion::Bottom:
    case Cushion::Top: {
      const double Y = cushion == Cushion::Bottom ? lim.lower : lim.upper;
      const double dw = std::abs(wy - Y), dg = std::abs(double(ghost.y) - Y);
      if (dw + dg == 0) return std::nullopt;
      return eng::Vec2(float(wx - (wx - ball.x) * dw / (dg + dw)), float(Y));
    }
  }
  return std::nullopt;
}

bool isPoorBankContact(eng::Vec2 K) {
  return K.x < kBankLeftLimit || K.x > kBankRightLimit || K.y < kBankLowerLimit || K.y > kBankUpperLimit ||
         (K.x > kBankMiddleFrom && K.x < kBankMiddleTo);
}

eng::Vec2 intervention(eng::Vec2 position, eng::Vec2 velocity, std::optional<eng::Vec2>& goalPoint) {
  if (!goalPoint) return velocity;
  const double tx = double(goalPoint->x) - position.x, ty = double(goalPoint->y) - position.y;
  goalPoint.reset();
  const double len = std::hypot(tx, ty);
  if (len == 0) return velocity;
  const double speed = std::hypot(double(velocity.x), double(velocity.y));
  return {float(tx / len * speed), float(ty / len * speed)};
}

// ---- The pieces ---------------------------------------------------------------

double shotDirection(eng::Vec2 from, eng::Vec2 to) {
  return std::atan2(-(double(to.y) - from.y), double(to.x) - from.x) * kDegPerRad;
}

eng::Vec2 ghostPoint(eng::Vec2 centre, double direction, double ghost) {
  const double r = direction / kDegPerRad;
  // The direction's unit vector is (cos, -sin); the ghost lies behind it.
  return {float(centre.x - ghost * std::cos(r)), float(centre.y + ghost * std::sin(r))};
}

int cutPenalty(double dr) {
  // A cut that cannot be measured (from a point given as NaN) is the worst.
  if (!std::isfinite(dr) || dr > 360) dr = 360;
  const int steep = dr > 90 ? 50 : dr > 80 ? 20 : 0;
  return int(std::floor(dr / 4)) + steep;
}

double shotStrength(double d, double dr, double reach) {
  return std::clamp(d / reach * (1 + dr / 90), 0.3, 1.0);
}

bool pathBlockedBy(eng::Vec2 centre, eng::Vec2 a, eng::Vec2 b, float distance) {
  return IntersectLine_circle(centre, a, b, distance);
}

}  // namespace game

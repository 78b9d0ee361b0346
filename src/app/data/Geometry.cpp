/*
 * Turns angles into vectors and back, measures distances to points and lines, and answers where a
 * ball may lie and which balls belong together. Work runs in double and narrows to float on
 * return. Most helpers depend on their arguments alone; the free-place test, the nearest pocket
 * and the same-class test also read the shared state through G(), so the table kind and the mode
 * have to be set before they are called.
 */
#include "app/data/Geometry.h"

#include <cmath>
#include <numbers>

#include "app/data/Globals.h"

namespace game {

namespace {
constexpr double kPi = std::numbers::pi;
double toDeg(double r) { return r / kPi * 180.0; }
double toRad(double a) { return a * kPi / 180.0; }
}  // namespace

float Radian2angle(float radians) { return static_cast<float>(toDeg(radians)); }
float Angle2radian(float degrees) { return static_cast<float>(toRad(degrees)); }

eng::Vec2 GetXYcomponent(float F, float a) { return GetXYcomponentByRadian(F, Angle2radian(a)); }

// The sine is negated because y points up while angles grow clockwise: F = 10 at 90 degrees gives
// (0, -10), straight down. GetDegressFromXY negates y for the same reason and turns (0, -10) back
// into 90.
eng::Vec2 GetXYcomponentByRadian(float F, float r) {
  const double rr = r;
  return {static_cast<float>(F * std::cos(rr)), static_cast<float>(-F * std::sin(rr))};
}

float GetDegressFromXY(float x, float y) {
  return static_cast<float>(toDeg(std::atan2(-static_cast<double>(y), static_cast<double>(x))));
}

float CalcuAngle(float cx, float cy, eng::Vec2 previous, eng::Vec2 current) {
  const double ax = double(current.x) - cx, ay = double(current.y) - cy;
  const double bx = double(previous.x) - cx, by = double(previous.y) - cy;
  // With the current point first, a clockwise move comes out positive: from (0, 1) to (1, 0)
  // around the origin cross is 1 and dot is 0, giving 90.
  const double cross = ax * by - ay * bx;
  const double dot = ax * bx + ay * by;
  return static_cast<float>(toDeg(std::atan2(cross, dot)));
}

float GetResultantF(float x, float y) { return static_cast<float>(std::hypot(double(x), double(y))); }

float GetPoint2LineDistane(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b) {
  const double abx = double(a.x) - b.x, aby = double(a.y) - b.y;
  const double apx = double(a.x) - p.x, apy = double(a.y) - p.y;
  const double len = std::hypot(abx, aby);
  // A line through one point is that point: without this the division gives NaN.
  if (len == 0) return static_cast<float>(std::hypot(apx, apy));
  // The cross product is the area of the parallelogram on both vectors; divided by the base length
  // it leaves the height, which is the distance.
  return static_cast<float>(std::abs(abx * apy - aby * apx) / len);
}

bool IntersectLine_circle(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, float r) {
  // The line test below knows no ends, so these four checks reject circles lying beyond the path.
  if (p.x < a.x - r && p.x < b.x - r) return false;
  if (p.x > a.x + r && p.x > b.x + r) return false;
  if (p.y < a.y - r && p.y < b.y - r) return false;
  if (p.y > a.y + r && p.y > b.y + r) return false;
  return GetPoint2LineDistane(p, a, b) < r;
}

bool pointIsCollisisonBall(eng::Vec2 point, std::span<const BallAt> balls, int n) {
  const double reach = G().geo.Ball_2R;
  for (const BallAt& ball : balls) {
    if (ball.num == n) continue;
    const double dx = double(ball.position.x) - point.x, dy = double(ball.position.y) - point.y;
    // Strictly less, so a ball exactly Ball_2R away only touches and the place still counts as
    // free.
    if (dx * dx + dy * dy < reach * reach) return false;
  }
  return true;
}

bool pointInalVidTable(eng::Vec2 point) { return freePlaceRect.contains(point); }

int getCurHole(eng::Vec2 point) {
  const PocketTable& hole = G().geo.hole;
  int best = PocketTable::first;
  double bestD2 = 0;
  for (int n = PocketTable::first; n <= PocketTable::last; ++n) {
    const double dx = double(hole[n].x) - point.x, dy = double(hole[n].y) - point.y;
    const double d2 = dx * dx + dy * dy;
    // The first pocket is taken unconditionally, since bestD2 holds no real distance yet.
    if (n == PocketTable::first || d2 < bestD2) {
      best = n;
      bestD2 = d2;
    }
  }
  return best;
}

eng::Vec2& pointInalVidSnokerFaqiu(eng::Vec2& point) {
  const eng::Vec2 c = snookerD_centre;
  if (point.x > c.x) {
    point.x = c.x;
    if (point.y < snookerD_lowY) point.y = snookerD_lowY;
    if (point.y > snookerD_highY) point.y = snookerD_highY;
    return point;
  }
  // The centre has no direction; taken as angle 0 it would be pushed 80 to the
  // right, out of the D.
  if (point == c) return point;
  const double a = std::atan2(-(double(point.y) - c.y), double(point.x) - c.x);
  const double cx = snookerD_radius * std::cos(a);
  const double cy = -snookerD_radius * std::sin(a);
  const double edgeX = c.x + cx;
  const double edgeY = c.y + cy;
  // Each coordinate is cut back only when it passes the arc point. An offset of (-96, 72) from the
  // centre is 120 long, so with radius 80 the arc point is (-64, 48) and both are cut. A shorter
  // offset than the radius passes neither.
  if (point.x < edgeX) point.x = static_cast<float>(edgeX);
  if (cy < 0) {
    if (point.y < edgeY) point.y = static_cast<float>(edgeY);
  } else {
    if (point.y > edgeY) point.y = static_cast<float>(edgeY);
  }
  return point;
}

bool IsSmallBall(std::optional<int> num) { return num && *num < 8; }
bool IsBigBall(std::optional<int> num) { return num && *num > 8; }
bool IsEightBall(std::optional<int> num) { return num && *num == 8; }
bool IsNotEightBall(std::optional<int> num) { return num && *num != 8; }

bool IsSameBall(std::optional<int> a, std::optional<int> b) {
  if (!a || !b) return false;
  switch (G().match.cur_mode) {
    case mode_sing8:
      if (*a == 8 || *b == 8) return false;
      return (*a < 8 && *b < 8) || (*a > 8 && *b > 8);
    case mode_sing9:
      return *a == *b;
    default:
      return false;
  }
}

}  // namespace game

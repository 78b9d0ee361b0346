// Geometry helpers and ball-class tests shared by the table, the rules, the
// controls and the computer player.
//
// Points are table coordinates (origin bottom left, y up, design points).
// Angles are degrees, positive clockwise on screen: the direction of angle a
// is (cos a, -sin a) and the angle of a vector (x, y) is atan2(-y, x). Sums
// and angles are worked in double and handed back as float, like eng::Vec2.
//
// The ball-class tests take a ball number, or no number at all (a body that
// carries none, such as a cushion met in a contact); with no number every test,
// IsNotEightBall included, answers false.
#pragma once

#include <optional>
#include <span>

#include "engine/core/Types.h"

namespace game {

float Radian2angle(float radians);
float Angle2radian(float degrees);

// The vector of length F in direction a (degrees): (F cos a, -F sin a).
eng::Vec2 GetXYcomponent(float F, float a);
// The same with the angle in radians.
eng::Vec2 GetXYcomponentByRadian(float F, float r);
// The angle of the vector (x, y) in degrees, -180..180.
float GetDegressFromXY(float x, float y);
// The signed angle in degrees from (current - centre) to (previous - centre):
// positive when the finger moved clockwise around the centre. 0 when either
// point is on the centre.
float CalcuAngle(float cx, float cy, eng::Vec2 previous, eng::Vec2 current);
// The length of (x, y).
float GetResultantF(float x, float y);
// The distance from p to the infinite line through a and b; when a and b are
// the same point, the distance from p to that point.
float GetPoint2LineDistane(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b);
// Whether a circle of radius r at p touches the path from a to b: p inside the
// box spanned by a and b grown by r on every side (edges included), and closer
// than r to the line through them.
bool IntersectLine_circle(eng::Vec2 p, eng::Vec2 a, eng::Vec2 b, float r);

// A ball as the placement tests see it: its number and its centre.
struct BallAt {
  int num = 0;
  eng::Vec2 position;
};

// True when the point is free: no ball of the list other than those numbered n
// has its centre closer than the current `Ball_2R`.
bool pointIsCollisisonBall(eng::Vec2 point, std::span<const BallAt> balls, int n);
// Whether the point lies in the area where the computer may place the cue ball.
bool pointInalVidTable(eng::Vec2 point);
// The number 1..6 of the current table's pocket nearest to the point; of
// equally near pockets the lowest number.
int getCurHole(eng::Vec2 point);
// Moves the point into the snooker D, in place, and returns it: to the straight
// side when right of it, otherwise onto the arc along the line from the centre.
// A point inside the D, and the centre itself, stay where they are.
eng::Vec2& pointInalVidSnokerFaqiu(eng::Vec2& point);

// A ball's number; the ball entity adds its own overload.
constexpr int getBallNum(int num) { return num; }

// Solids and the cue ball: below 8.
bool IsSmallBall(std::optional<int> num);
// Stripes: above 8.
bool IsBigBall(std::optional<int> num);
bool IsEightBall(std::optional<int> num);
bool IsNotEightBall(std::optional<int> num);
// Whether two balls are of one class in the current mode: eight-ball, both
// below 8 or both above 8 (never the 8); nine-ball, the same number; other
// modes, never.
bool IsSameBall(std::optional<int> a, std::optional<int> b);

// Plain-number forms. They keep a literal 0 (the cue ball) on the number path
// once the ball entity adds its pointer overloads, where 0 would otherwise
// convert to a null ball.
inline bool IsSmallBall(int num) { return IsSmallBall(std::optional<int>(num)); }
inline bool IsBigBall(int num) { return IsBigBall(std::optional<int>(num)); }
inline bool IsEightBall(int num) { return IsEightBall(std::optional<int>(num)); }
inline bool IsNotEightBall(int num) { return IsNotEightBall(std::optional<int>(num)); }
inline bool IsSameBall(int a, int b) {
  return IsSameBall(std::optional<int>(a), std::optional<int>(b));
}

}  // namespace game

// Conversions between the engine's float types and Chipmunk's doubles, and
// between the nodes' angle convention (degrees clockwise) and Chipmunk's
// (radians counter-clockwise). Private to the physics module.
#pragma once

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/core/Types.h"

namespace eng::cpconv {

inline cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }
inline Vec2 toVec(cpVect v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
inline cpFloat toRadiansCcw(float degreesClockwise) { return -static_cast<cpFloat>(degToRad(degreesClockwise)); }
inline float toDegreesCw(cpFloat radiansCcw) { return -radToDeg(static_cast<float>(radiansCcw)); }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace eng::cpconv

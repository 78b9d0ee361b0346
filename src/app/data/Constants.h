// The game's fixed values: modes, sides, groups, stroke and cue figures, and
// the geometry of the two table kinds.
//
// Numbered tables. The rules number their tables from 1 (pockets 1..6,
// cues 1..3, nine-ball entries 1..9, colour spots 1..6) or by rail tag
// (101..104). `Indexed<T, Lo, Hi>` holds entries Lo..Hi and is indexed by
// those very numbers, so `hole[1]` is pocket 1 and `simulateNearPos[103]` is
// the lower rail; `OneBased<T, N>` is the common case Lo = 1. An index outside
// the range is a programming fault: it throws std::out_of_range naming the
// index and the range instead of reading past the table. Iteration runs in
// order Lo..Hi.
//
// Coordinates are table coordinates: the table node's own space, origin at the
// bottom left of the table picture, x right, y up, in design points.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Types.h"

namespace game {

[[noreturn]] inline void throwIndexOutOfRange(int n, int lo, int hi) {
  throw std::out_of_range("table index " + std::to_string(n) + " is outside " + std::to_string(lo) +
                          ".." + std::to_string(hi));
}

template <class T, int Lo, int Hi>
class Indexed {
  static_assert(Hi >= Lo, "a numbered table needs at least one entry");

 public:
  static constexpr int first = Lo;
  static constexpr int last = Hi;
  static constexpr int count = Hi - Lo + 1;

  // Every entry value-initialised (0, false, "", (0, 0)).
  constexpr Indexed() = default;
  // Entries in order Lo..Hi: `OneBased<int, 3>{{0, 2000, 10000}}`.
  constexpr Indexed(const T (&init)[count]) {
    for (int i = 0; i < count; ++i) items_[i] = init[i];
  }

  static constexpr bool has(int n) { return n >= Lo && n <= Hi; }

  constexpr T& operator[](int n) {
    if (!has(n)) throwIndexOutOfRange(n, Lo, Hi);
    return items_[n - Lo];
  }
  constexpr const T& operator[](int n) const {
    if (!has(n)) throwIndexOutOfRange(n, Lo, Hi);
    return items_[n - Lo];
  }

  constexpr void fill(const T& v) { items_.fill(v); }

  constexpr auto begin() { return items_.begin(); }
  constexpr auto end() { return items_.end(); }
  constexpr auto begin() const { return items_.begin(); }
  constexpr auto end() const { return items_.end(); }

  constexpr bool operator==(const Indexed&) const = default;

 private:
  std::array<T, count> items_{};
};

template <class T, int N>
using OneBased = Indexed<T, 1, N>;

// A rail line given by two points, table coordinates.
struct RailLine {
  eng::Vec2 from;
  eng::Vec2 to;
  constexpr bool operator==(const RailLine&) const = default;
};

// Rail tags of the cushions.
constexpr int rail_left = 101;
constexpr int rail_right = 102;
constexpr int rail_lower = 103;
constexpr int rail_upper = 104;

using PocketTable = OneBased<eng::Vec2, 6>;
using RailTable = Indexed<RailLine, rail_left, rail_upper>;

// The physics material balls and cushion faces are created with; their
// builders then set their own restitution and friction.
struct Material {
  float density;
  float restitution;
  float friction;
};

// ---- Modes, sides, difficulties, groups -----------------------------------

constexpr int mode_sing8 = 1;  // eight-ball
constexpr int mode_sing9 = 2;  // nine-ball
constexpr int mode_singS = 3;  // snooker
constexpr int mode_level = 7;  // challenge level

constexpr bool player_people = true;
constexpr bool player_AI = false;

// Difficulty of the computer player (also the stored "singleLevel").
constexpr int easy = 1;
constexpr int medium = 2;
constexpr int hard = 3;

// Eight-ball groups.
constexpr int ball_big = 1;     // stripes, 9 to 15
constexpr int ball_small = 2;   // solids, 1 to 7
constexpr int ball_choose = 3;  // open table, not yet decided

// Answers of adding a pocketed ball to a player.
constexpr int Into_Self = 1;
constexpr int Into_Your = 2;

// ---- Stroke and cues --------------------------------------------------------

// Impulse of a stroke at 100 % force, physics units.
constexpr int MaxForce = 3000000;
// Factor applied to a moving ball's velocity once per frame.
constexpr double reduceVec = 0.986;
constexpr Material MATERIAL_DEFAULT{1.0f, 0.0f, 1.0f};

constexpr int cue_count = 3;
// Per cue 1..3: price in coins.
constexpr OneBased<int, cue_count> CuePrice{{0, 2000, 10000}};
// Per cue: force figure shown in the chooser; it does not enter the stroke.
constexpr OneBased<int, cue_count> CueForce{{100, 110, 120}};
// Per cue: percentage multiplying the stroke's impulse and the aim lines' lengths.
constexpr OneBased<int, cue_count> CueReticle{{100, 130, 160}};

// ---- Levels -----------------------------------------------------------------

// Open-level figure of the level select screen (and the default "LastPlayLevel").
constexpr int curOpenLevel = 80;
// Number of challenge levels.
constexpr int MaxLevel = 85;
// Level n of these runs tutorial step n.
constexpr int Tutorial1 = 1;
constexpr int Tutorial2 = 2;
constexpr int Tutorial3 = 3;
constexpr int Tutorial4 = 4;
constexpr int Tutorial5 = 5;

// Number of avatar pictures "headimage/people_N.png", N from 1.
constexpr int headimage_count = 60;

// ---- Presentation -----------------------------------------------------------

// Seconds a match prompt stays.
constexpr float toast_Time = 2.5f;
// Foul and time-out prompts, falling scores.
constexpr eng::Color3B color_red{251, 56, 35};

// ---- Fixed geometry (table coordinates) -------------------------------------

// A ball whose centre leaves these bounds is treated as pocketed.
constexpr eng::Rect tableRect{0, 0, 1120, 618};

// Snooker colour spots, entry k holding ball number k + 1 (yellow 2 .. black 7);
// use `colorSpotOf` to look one up by ball number.
constexpr OneBased<eng::Vec2, 6> ColorPos{{
    {275, 225}, {275, 306}, {275, 389}, {560, 306}, {710, 306}, {960, 306}}};

// The D of the snooker table: the half disc at x <= its centre's x, whose
// straight side runs along x = 275 from y 225 to 389.
constexpr eng::Vec2 snookerD_centre{275, 306};
constexpr float snookerD_radius = 80;
constexpr float snookerD_lowY = 225;
constexpr float snookerD_highY = 389;

// Where the computer may place the cue ball in hand: x 90..1070, y 90..540,
// bounds included.
constexpr eng::Rect freePlaceRect{90, 90, 980, 450};

// ---- The two geometry sets ----------------------------------------------------
// Radii are given in double so that sums such as 45 + 16.56 round once, to the
// float nearest the decimal figure; the current set holds them as float.

// Pool table (eight-ball, nine-ball, challenge levels).
constexpr double Ball_R_mode8 = 18;
constexpr double hole_r_mode8 = 29;
constexpr PocketTable hole_mode8{{
    {52, 50}, {52, 570}, {561, 38}, {561, 580}, {1071, 50}, {1071, 570}}};
// The point in front of each pocket the computer aims at.
constexpr PocketTable aim_hole_mode8{{
    {80, 80}, {80, 540}, {561, 58}, {561, 562}, {1040, 80}, {1040, 540}}};
constexpr eng::Vec2 WhitePoint_mode8{306, 317};
// The line of each rail used to place the ghost ball against a cushion.
constexpr RailTable simulateNearPos_mode8{{
    {{60, 65}, {60, 558}},     // 101 left
    {{1060, 65}, {1060, 558}}, // 102 right
    {{60, 60}, {1060, 60}},    // 103 lower
    {{60, 558}, {1060, 558}},  // 104 upper
}};

// Snooker table.
constexpr double Ball_R_modeS = 16.56;
constexpr double hole_r_modeS = 25;
constexpr PocketTable hole_modeS{{
    {40, 40}, {40, 580}, {560, 22}, {560, 596}, {1080, 40}, {1080, 580}}};
constexpr PocketTable aim_hole_modeS{{
    {60, 60}, {60, 560}, {560, 58}, {560, 562}, {1060, 60}, {1060, 560}}};
constexpr eng::Vec2 WhitePoint_modeS{275, 270};
constexpr RailTable simulateNearPos_modeS{{
    {{44, 44}, {44, 572}},     // 101 left
    {{1075, 44}, {1075, 572}}, // 102 right
    {{44, 44}, {1075, 44}},    // 103 lower
    {{44, 574}, {1075, 574}},  // 104 upper
}};

// The spot of a snooker colour by its ball number 2..7.
constexpr eng::Vec2 colorSpotOf(int ballNum) {
  if (ballNum < 2 || ballNum > 7) throwIndexOutOfRange(ballNum, 2, 7);
  return ColorPos[ballNum - 1];
}

}  // namespace game

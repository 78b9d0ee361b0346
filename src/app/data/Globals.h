// The shared state of the game: one copy of each global, gathered by concern
// and reached through `game::G()`.
//
//   G().geo       the current table geometry (pool set at start-up)
//   G().match     the state of the current or next match
//   G().player    the player's and the opponents' names, avatars, cues
//   G().ui        the match prompts
//   G().settings  audio switches and the platform
//
// Field names are the game's global names and are kept as they are, because
// the rules and the state dump use them. Coordinates are table coordinates
// (origin bottom left of the table picture, y up, design points); angles are
// degrees, positive clockwise on screen.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/data/Constants.h"

namespace game {

enum class TableKind { Pool, Snooker };

// The table kind a mode plays on: snooker for `mode_singS`, pool otherwise.
TableKind tableKindOfMode(int mode);

// Four limits of the cushion lines less one ball radius, for the computer's
// bank shots: left and right x, lower and upper y.
struct TableLimits {
  float left = 0;
  float lower = 0;
  float right = 0;
  float upper = 0;
  bool operator==(const TableLimits&) const = default;
};

// The limits the table builder sets for its kind, from that kind's `Ball_R`.
TableLimits table8RectFor(TableKind kind);

struct GeometrySet {
  float Ball_R = float(Ball_R_mode8);        // ball radius
  float Ball_2R = float(2 * Ball_R_mode8);   // centre distance of two touching balls
  PocketTable hole = hole_mode8;     // pocket centres 1..6
  PocketTable aim_hole = aim_hole_mode8;  // where the computer aims in front of each pocket
  float hole_r = float(hole_r_mode8);  // a centre closer than this to a pocket centre drops
  float hole_r2 = float(hole_r_mode8 * hole_r_mode8);
  eng::Vec2 WhitePoint = WhitePoint_mode8;  // cue-ball spot at the break and after a pot
  RailTable simulateNearPos = simulateNearPos_mode8;  // ghost-ball rail lines by rail tag
  // Not part of the kind's set: the table builder writes it.
  TableLimits Table8Rect{83, 83, 1042, 540};
};

struct MatchState {
  int cur_mode = mode_sing8;
  bool cur_player = player_people;  // whose turn it is
  bool isOnLine = false;            // a simulated online match
  bool isNetWork = true;            // its simulated connection is up
  bool isPause = false;             // no physics steps, no match update
  bool isWorldRun = true;           // a stroke is in progress (written by the table)
  int OnSimulating = 0;             // 0 idle, 1 or more while a path prediction runs
  bool isServerBall = true;         // the break is still to be completed
  int curGoalNum = 1;               // ball on; -1 in snooker: any colour
  int curRedNum = 0;                // reds pocketed in snooker
  OneBased<bool, 9> isMode9Into{};       // nine-ball: ball n pocketed
  OneBased<bool, 9> isMode9collision{};  // nine-ball break: ball n touched a cushion
  int people_ball = ball_choose;    // the human's eight-ball group
  eng::Vec2 gasserPoint{0, 0};      // spin point, each coordinate -200..200; y > 0 top spin
  float gasserAngle = 0;            // cue elevation, degrees 0..89
  int greenBallNum = 0;             // challenge level: green balls in the layout
  int cueNum = 0;                   // challenge level: shot limit
  int curCueNum = 0;                // challenge level: shots taken
  int curLevel = 1;                 // challenge level being played, 1..MaxLevel
  bool isTutorial = false;          // tutorial steps running
};

struct PlayerState {
  std::string UserName;             // the player's nickname, set at load
  int headimage = -1;               // the player's avatar 1..60, set at load
  std::string AIName;               // the online opponent's nickname
  int CurPlayer = 1;                // the computer opponent's avatar number
  int singleLevel = easy;           // chosen difficulty 1..3
  int curCue = 1;                   // the player's cue 1..3
  int AICue = 1;                    // the computer's cue
  OneBased<int, cue_count> CueLock{{1, -1, -1}};  // per cue: 1 owned, -1 locked
  // The computer's shown name per difficulty 1..3; localized by the match screen.
  OneBased<std::string, 3> robotName{{"Robot - Easy", "Robot - Medium", "Robot - Hard"}};
  bool isFirst = true;              // the lobby has not yet been shown in this run
};

// Slots of the match prompts.
constexpr int tishi_count = 10;

struct Presentation {
  // Built-in English prompts; the match screen replaces them with localized
  // texts and fills 9 and 10, which stay "" until then. Slot 1 keeps its
  // typographic quote as the game has always shown it.
  OneBased<std::string, tishi_count> tishiInfo{{
      "It\u2018s your turn",
      "Your opponent's turn",
      "Continue to stroke",
      "Stroke illegally,place free ball",
      "You are breaking,good luck",
      "Your opponent's breaking",
      "Time out",
      "Stroke illegally. Your opponent's add scores.",
      "",
      "",
  }};
};

// The platform this build runs on, until start-up stores the device's own.
#if defined(__ANDROID__)
inline constexpr const char* kBuildPlatform = "android";
#elif defined(_WIN32)
inline constexpr const char* kBuildPlatform = "windows";
#elif defined(__APPLE__)
inline constexpr const char* kBuildPlatform = "mac";
#else
inline constexpr const char* kBuildPlatform = "linux";
#endif

struct Settings {
  bool IsMusic = true;  // replaced by the stored switch when the audio service starts
  bool IsSound = true;
  std::string Platform = kBuildPlatform;  // "android", "linux", ...
};

struct Globals {
  GeometrySet geo;
  MatchState match;
  PlayerState player;
  Presentation ui;
  Settings settings;
};

// The one shared copy.
Globals& G();

// Back to the start-up values (before the stored values are applied). For tests
// and the automation's fresh starts.
void resetGlobals();

// Makes every row of a table kind's geometry set current: Ball_R, Ball_2R,
// hole, aim_hole, hole_r, hole_r2, WhitePoint, simulateNearPos.
void useGeometry(TableKind kind);
void setPoolGeometry();
void setSnookerGeometry();

// The reset at the opening and the replay of a match: not paused, break state
// on, open table, ball on 1, no reds potted, no spin, nine-ball flags cleared.
// Leaves cur_player, isWorldRun, OnSimulating and the challenge counters alone.
void constantsInit();

// The stored values read at start-up. The settings store sits above this layer,
// so start-up reads them and hands them over.
struct StoredConstants {
  std::optional<std::string> UserName;  // "UserName", absent when never saved
  int headimage = -1;                   // "headimage", -1 when never drawn
  int curCue = 1;                       // "curCue"
  int singleLevel = 1;                  // "singleLevel"
};

// Applies the stored values. An absent nickname is drawn from the bot nickname
// table (anew at each launch). A headimage of -1, or one outside 1..60, is drawn
// from 1..60; the result is then true and the caller stores the new headimage at
// once. A curCue outside 1..3 falls back to cue 1 and a singleLevel outside
// 1..3 to easy; each mend is logged.
bool applyStoredConstants(const StoredConstants& stored);

// Every global (and the fixed values the rules name as globals) as one flat
// object keyed by its name: points [x, y], numbered tables arrays in order of
// their numbers, simulateNearPos an object keyed "101".."104" of [[x, y], [x, y]],
// Table8Rect {left, lower, right, upper}, tableRect {x, y, width, height},
// colours [r, g, b].
nlohmann::json globalsToJson();

}  // namespace game

/*
 * Holds the one shared state object, switches it between table kinds, resets it for a match, fills
 * it from stored settings and dumps it as JSON. At start-up applyStoredConstants takes over the
 * player's values, replacing those out of range. useGeometry then decides which ball radius,
 * pockets and rail lines the rest of the game sees, and constantsInit clears what one match leaves
 * behind for the next. globalsToJson only reads, so it can be called at any moment without
 * disturbing a match.
 */
#include "app/data/Globals.h"

#include <cstdlib>

#include "app/data/tq_username.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"

namespace game {

Globals& G() {
  // Built on the first call and kept until the program ends.
  static Globals globals;
  return globals;
}

// Assigns over the same object, so references obtained from G() earlier stay valid and see the
// default values.
void resetGlobals() { G() = Globals{}; }

TableKind tableKindOfMode(int mode) {
  return mode == mode_singS ? TableKind::Snooker : TableKind::Pool;
}

// Computes the limits without storing them; the caller puts them into Table8Rect. With a radius of
// 18 the pool faces give 83, 83, 1042 and 540, the defaults of that field.
TableLimits table8RectFor(TableKind kind) {
  // Cushion faces: pool x 65..1060, y 65..558; snooker x 45..1076, y 45..580.
  const bool snooker = kind == TableKind::Snooker;
  const double r = snooker ? Ball_R_modeS : Ball_R_mode8;
  // One value serves as both left and lower face, because the two are equal on each kind of table.
  const double lo = snooker ? 45 : 65, right = snooker ? 1076 : 1060, up = snooker ? 580 : 558;
  return {float(lo + r), float(lo + r), float(right - r), float(up - r)};
}

// Replaces the whole set in one go, so radius, pockets and rail lines never come from different
// kinds. Table8Rect is left as it was.
void useGeometry(TableKind kind) {
  GeometrySet& geo = G().geo;
  const bool snooker = kind == TableKind::Snooker;
  const double r = snooker ? Ball_R_modeS : Ball_R_mode8;
  const double hr = snooker ? hole_r_modeS : hole_r_mode8;
  geo.Ball_R = float(r);
  geo.Ball_2R = float(2 * r);
  geo.hole = snooker ? hole_modeS : hole_mode8;
  geo.aim_hole = snooker ? aim_hole_modeS : aim_hole_mode8;
  geo.hole_r = float(hr);
  // Squared from the double radius before narrowing, so it is not the square of an already rounded
  // hole_r.
  geo.hole_r2 = float(hr * hr);
  geo.WhitePoint = snooker ? WhitePoint_modeS : WhitePoint_mode8;
  geo.simulateNearPos = snooker ? simulateNearPos_modeS : simulateNearPos_mode8;
}

void setPoolGeometry() { useGeometry(TableKind::Pool); }
void setSnookerGeometry() { useGeometry(TableKind::Snooker); }

// Sets single fields instead of assigning a fresh MatchState, so the mode, the online flags and
// the challenge level with its shot limit survive a replay.
void constantsInit() {
  MatchState& m = G().match;
  m.isPause = false;
  m.curRedNum = 0;
  m.gasserAngle = 0;
  m.people_ball = ball_choose;
  m.isServerBall = true;
  m.curGoalNum = 1;
  m.gasserPoint = {0, 0};
  m.isMode9Into.fill(false);
  m.isMode9collision.fill(false);
}

// Each value is checked on its own, so one bad entry does not discard the others. The result
// speaks for the avatar alone: a drawn nickname or a replaced cue or difficulty is not reported to
// the caller.
bool applyStoredConstants(const StoredConstants& stored) {
  PlayerState& p = G().player;
  // Only an absent name is drawn; a stored empty one is present and therefore kept.
  p.UserName = stored.UserName ? *stored.UserName : randomUserName();

  bool drewHeadimage = false;
  if (stored.headimage >= 1 && stored.headimage <= headimage_count) {
    p.headimage = stored.headimage;
  } else {
    // -1 is the normal state before the first draw, so it is replaced without a log entry.
    if (stored.headimage != -1) {
      eng::log("stored headimage %d is not an avatar 1..%d; drawing a new one", stored.headimage,
               headimage_count);
    }
    p.headimage = eng::randomInt(1, headimage_count);
    drewHeadimage = true;
  }

  if (stored.curCue >= 1 && stored.curCue <= cue_count) {
    p.curCue = stored.curCue;
  } else {
    eng::log("stored curCue %d is not a cue 1..%d; using cue 1", stored.curCue, cue_count);
    p.curCue = 1;
  }

  if (stored.singleLevel >= easy && stored.singleLevel <= hard) {
    p.singleLevel = stored.singleLevel;
  } else {
    eng::log("stored singleLevel %d is not a difficulty 1..3; using easy", stored.singleLevel);
    p.singleLevel = easy;
  }
  return drewHeadimage;
}

namespace {

using nlohmann::json;

// A float as the double of its shortest decimal form, so 16.56f dumps as 16.56
// and not as 16.559999465942383.
double num(float f) { return eng::shortestValue(f); }
int num(int i) { return i; }
// Keeps flags as true and false; without this overload a bool would be promoted to int and appear
// as 1 or 0.
bool num(bool b) { return b; }
const std::string& num(const std::string& s) { return s; }

json point(eng::Vec2 p) { return json::array({num(p.x), num(p.y)}); }

// JSON arrays count from 0, so entry i holds the element numbered Lo + i: the first entry of
// "CueLock" is cue 1. Every element passes through num, which picks the form for its type.
template <class T, int Lo, int Hi>
json list(const Indexed<T, Lo, Hi>& t) {
  json a = json::array();
  for (const T& v : t) a.push_back(num(v));
  return a;
}

// Points need their own version because num has no overload for them; being more specialized, it
// is preferred for Vec2 tables.
template <int Lo, int Hi>
json list(const Indexed<eng::Vec2, Lo, Hi>& t) {
  json a = json::array();
  for (const eng::Vec2& v : t) a.push_back(point(v));
  return a;
}

// An object keyed by tag keeps the rail numbers, which an array starting at 0 would lose.
json rails(const RailTable& t) {
  json o = json::object();
  for (int tag = RailTable::first; tag <= RailTable::last; ++tag) {
    o[std::to_string(tag)] = json::array({point(t[tag].from), point(t[tag].to)});
  }
  return o;
}

json limits(const TableLimits& l) {
  // The library reads a list made up of pairs that each begin with a string as an object, not as
  // nested arrays.
  return {{"left", num(l.left)}, {"lower", num(l.lower)}, {"right", num(l.right)},
          {"upper", num(l.upper)}};
}

json rect(const eng::Rect& r) {
  return {{"x", num(r.origin.x)}, {"y", num(r.origin.y)}, {"width", num(r.size.width)},
          {"height", num(r.size.height)}};
}

}  // namespace

// All groups share one flat level, so a new key must differ from every existing one, or the later
// assignment replaces the earlier value.
json globalsToJson() {
  const Globals& g = G();
  json j = json::object();

  // Fixed values.
  j["mode_sing8"] = mode_sing8;
  j["mode_sing9"] = mode_sing9;
  j["mode_singS"] = mode_singS;
  j["mode_level"] = mode_level;
  j["player_people"] = player_people;
  j["player_AI"] = player_AI;
  j["easy"] = easy;
  j["medium"] = medium;
  j["hard"] = hard;
  j["ball_big"] = ball_big;
  j["ball_small"] = ball_small;
  j["ball_choose"] = ball_choose;
  j["Into_Self"] = Into_Self;
  j["Into_Your"] = Into_Your;
  j["MaxForce"] = MaxForce;
  j["reduceVec"] = reduceVec;
  j["MATERIAL_DEFAULT"] = {{"density", num(MATERIAL_DEFAULT.density)},
                           {"restitution", num(MATERIAL_DEFAULT.restitution)},
                           {"friction", num(MATERIAL_DEFAULT.friction)}};
  j["CuePrice"] = list(CuePrice);
  j["CueForce"] = list(CueForce);
  j["CueReticle"] = list(CueReticle);
  j["curOpenLevel"] = curOpenLevel;
  j["MaxLevel"] = MaxLevel;
  j["Tutorial1"] = Tutorial1;
  j["Tutorial2"] = Tutorial2;
  j["Tutorial3"] = Tutorial3;
  j["Tutorial4"] = Tutorial4;
  j["Tutorial5"] = Tutorial5;
  j["toast_Time"] = num(toast_Time);
  j["color_red"] = json::array({color_red.r, color_red.g, color_red.b});
  j["tableRect"] = rect(tableRect);
  j["ColorPos"] = list(ColorPos);
  j["hole_mode8"] = list(hole_mode8);
  j["hole_modeS"] = list(hole_modeS);
  j["aim_hole_mode8"] = list(aim_hole_mode8);
  j["aim_hole_modeS"] = list(aim_hole_modeS);
  j["WhitePoint_mode8"] = point(WhitePoint_mode8);
  j["WhitePoint_modeS"] = point(WhitePoint_modeS);
  j["simulateNearPos_mode8"] = rails(simulateNearPos_mode8);
  j["simulateNearPos_modeS"] = rails(simulateNearPos_modeS);

  // Current geometry set.
  const GeometrySet& geo = g.geo;
  // These repeat one of the two fixed sets above: "hole" equals "hole_mode8" or "hole_modeS",
  // depending on the last useGeometry call.
  j["Ball_R"] = num(geo.Ball_R);
  j["Ball_2R"] = num(geo.Ball_2R);
  j["hole"] = list(geo.hole);
  j["aim_hole"] = list(geo.aim_hole);
  j["hole_r"] = num(geo.hole_r);
  j["hole_r2"] = num(geo.hole_r2);
  j["WhitePoint"] = point(geo.WhitePoint);
  j["simulateNearPos"] = rails(geo.simulateNearPos);
  // Shows the limits last written to the field, which a change of kind through useGeometry does
  // not refresh.
  j["Table8Rect"] = limits(geo.Table8Rect);

  // Match state.
  const MatchState& m = g.match;
  j["cur_mode"] = m.cur_mode;
  j["cur_player"] = m.cur_player;
  j["isOnLine"] = m.isOnLine;
  j["isNetWork"] = m.isNetWork;
  j["isPause"] = m.isPause;
  j["isWorldRun"] = m.isWorldRun;
  j["OnSimulating"] = m.OnSimulating;
  j["isServerBall"] = m.isServerBall;
  j["curGoalNum"] = m.curGoalNum;
  j["curRedNum"] = m.curRedNum;
  j["isMode9Into"] = list(m.isMode9Into);
  j["isMode9collision"] = list(m.isMode9collision);
  j["people_ball"] = m.people_ball;
  j["gasserPoint"] = point(m.gasserPoint);
  j["gasserAngle"] = num(m.gasserAngle);
  j["greenBallNum"] = m.greenBallNum;
  j["cueNum"] = m.cueNum;
  j["curCueNum"] = m.curCueNum;
  j["curLevel"] = m.curLevel;
  j["isTutorial"] = m.isTutorial;

  // Players.
  const PlayerState& p = g.player;
  j["UserName"] = p.UserName;
  j["headimage"] = p.headimage;
  j["AIName"] = p.AIName;
  j["CurPlayer"] = p.CurPlayer;
  j["singleLevel"] = p.singleLevel;
  j["curCue"] = p.curCue;
  j["AICue"] = p.AICue;
  j["CueLock"] = list(p.CueLock);
  j["robotName"] = list(p.robotName);
  j["isFirst"] = p.isFirst;

  // Prompt n stands at index n - 1; indexes 8 and 9 are empty until the match screen fills them.
  j["tishiInfo"] = list(g.ui.tishiInfo);

  j["IsMusic"] = g.settings.IsMusic;
  j["IsSound"] = g.settings.IsSound;
  j["Platform"] = g.settings.Platform;
  return j;
}

}  // namespace game

// The computer player's choice of stroke, apart from any animation: which
// ball, which pocket, where to put the cue ball in hand, how hard, and the
// break. The choice works on a plain view of the table (AIView) and leaves
// its result in an AIShotState, so the computer player keeps one state from
// turn to turn and the self-play autopilot can ask for a stroke without
// playing it.
//
// Space: table coordinates (origin bottom left, y up, design points).
// Angles: degrees in the cue's convention (clockwise on screen).
// Every random draw goes through eng::randomInt, so a seeded run repeats.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/entity/AIWeightRanking.h"
#include "app/entity/RulesTable.h"
#include "engine/core/Types.h"

namespace game {

// How the computer decides; picked once per match from the difficulty, the
// mode and whether the match is online.
enum class AIVariant {
  Easy,          // choseBall_easy
  Medium,        // choseBall_medium
  Hard,          // choseBall_Hard (eight-ball, snooker)
  NeightHard,    // choseBall_Neight_Hard (nine-ball)
  Online,        // choseBall_Online (eight-ball, snooker)
  NeightOnline,  // choseBall_Neight_Online (nine-ball)
};
AIVariant aiVariantFor(bool online, int singleLevel, int mode);
const char* aiVariantName(AIVariant v);

// What kind of stroke the last decision adopted.
enum class AIShotKind { None, Direct, Bank, Combination, Break };

// The chosen stroke. It persists between turns: a decision that adopts no
// candidate leaves the previous one in force.
struct AIShotState {
  std::optional<eng::Vec2> wballPos;       // where to put the cue ball when in hand; empty: stays
  float shotAngle = 0;                     // cue direction, degrees
  float lidu = 0;                          // strength, a share of MaxForce
  std::optional<eng::Vec2> goalPoint;      // bank shot: where the cue ball is steered after its cushion
  bool setGasser = true;                   // spin may be added this turn
  std::optional<float> shotAngleTemp;      // online: the second-best aim, for feints; stays once set
  AIShotKind kind = AIShotKind::None;      // what was adopted last
  double weight = kUnweighed;              // its weight (lower is better)
  // What the adopted stroke is played on, as entries of the view it was
  // decided on (AIView::balls): the ball to pot and, for the combination,
  // the ball on that the cue ball meets first. Empty for the break.
  std::optional<std::size_t> target;
  std::optional<std::size_t> comboOn;
  int hole = 0;                            // the pocket 1..6 of the adopted stroke; 0 for the break
};

// The table and the shooter as a decision sees them.
struct AIView {
  std::vector<RulesTable::OnTable> balls;  // object balls on the table, in slot order
  std::optional<eng::Vec2> cue;            // the cue ball's centre; none: nothing is weighed
  int mode = 0;                            // cur_mode
  int isMoveWhite = 0;                     // the shooter's ball-in-hand kind 0..3
  int comboNum = 0;                        // balls the shooter has potted this visit
  bool isServerBall = false;               // the break is still to be played
  int singleLevel = 1;                     // difficulty 1..3 (the break's strength uses it)
  eng::Vec2 WhitePoint;                    // the mode's cue-ball spot
  std::function<bool(int num)> isMyBall;   // the shooter may hit that ball first; empty: all
};

// The best and the second-best ball of one kind of evaluation.
struct AIBest {
  std::optional<RankedBall> best;
  std::optional<RankedBall> second;  // only when the table holds three balls or more
};

class AIDecision {
 public:
  // Every object ball weighed by direct shots (ShotKind::Direct, with the
  // shooter's ball-in-hand kind) or bank shots, the balls the shooter may not
  // hit first put behind; the best two.
  static AIBest getBestBall(const AIView& view, ShotKind kind);

  // Runs the variant's decision on the state; while the break state lasts
  // every variant plays the break instead.
  static void decide(AIVariant variant, const AIView& view, AIShotState& state);

  static void choseBall_easy(const AIView& view, AIShotState& state);
  static void choseBall_medium(const AIView& view, AIShotState& state);
  static void choseBall_Hard(const AIView& view, AIShotState& state);
  static void choseBall_Neight_Hard(const AIView& view, AIShotState& state);
  static void choseBall_Online(const AIView& view, AIShotState& state);
  static void choseBall_Neight_Online(const AIView& view, AIShotState& state);
  static void serverBall(const AIView& view, AIShotState& state);

  // Takes a weighed ball as the stroke.
  static void adopt(const RankedBall& ball, AIShotKind kind, AIShotState& state);

  // Re-aims the adopted stroke for a shooter whose cue ball meets its first
  // object ball where the aim line's ghost ball stands: `contact` points from
  // that ball's centre along the aim (the person's prediction,
  // Table::kPredictedContact). The cue direction from `from` (the cue ball's
  // centre as placed) is set so that the first ball leaves along the line to
  // its pocket (direct) or to the nine (combination); the nine and a bank
  // shot's steered cue ball meet their ball as bodies do, touching
  // (Ball_2R), so a bank shot's goal point becomes the touching point.
  // Nothing changes for the break or a stroke without a target.
  static void aimAtContact(const AIView& view, AIShotState& state, eng::Vec2 from, double contact);

  // Weight limits of the harder decisions: above kBankFrom a bank shot is
  // looked for, below kBankBelow one may be taken; a combination on the nine
  // below kNightBelow is taken at once.
  static constexpr double kBankFrom = 50;
  static constexpr double kBankBelow = 100;
  static constexpr double kNightBelow = 50;

  // Whether a bank shot of `bankWeight` replaces a direct shot of
  // `directWeight`: only when the direct shot is poor (above kBankFrom) and
  // the bank shot is both good enough (below kBankBelow) and better.
  static bool takesBank(double directWeight, double bankWeight);

  // Hard's direct shot: the best candidate, unless its ghost ball cannot be
  // reached or the cue ball would follow into a pocket after the contact,
  // and a candidate at most kInOffMargin heavier is free of both (the
  // person's aim line shows both, and Hard reads it as a player would).
  static std::optional<RankedBall> hardDirect(const AIView& view);
  // The best direct candidate that `avoid` does not refuse, among those at
  // most `margin` heavier than the best; the best when all are refused.
  static std::optional<RankedBall> bestDirect(const AIView& view,
                                              const std::function<bool(const RankedBall&)>& avoid, double margin);
  // Whether the cue ball's centre can stand on the ghost point of a ball
  // potted into `hole` (the person's contact, 36 from its centre): not
  // beyond a cushion line less a radius.
  static bool ghostReachable(eng::Vec2 ball, int hole);
  // Hard's strength for the adopted direct shot from `from`: the pace that
  // carries the ball to its pocket with a margin, the cue ball's run to the
  // contact and the share the cut passes on counted (a ball at speed v
  // rolls v / (60 (1 - reduceVec)) points), rather than the weighting's
  // rule of thumb, which strikes about twice as hard and sends the cue ball
  // round the table. A share of a plain cue's full stroke
  // (kFullStrokeSpeed, points per second), kPaceLeast..1. In a challenge
  // level the weighting's strength stands.
  static float hardPace(const AIView& view, const AIShotState& state, eng::Vec2 from);
  static constexpr double kFullStrokeSpeed = 2947;
  static constexpr double kPaceMargin = 1.8;
  static constexpr double kPaceExtra = 120;
  static constexpr double kPaceFullest = 0.25;  // the thinnest contact counted: cut of about 75 degrees
  static constexpr double kPaceLeast = 0.12;
  static constexpr double kInOffMargin = 50;
  // Whether the cue ball, played from `from` onto the ball at `ball` so that
  // the ball runs to pocket `hole` (the person's contact, 36 from its
  // centre), leaves the contact along a line that runs into a pocket before
  // or just past the first cushion. A contact fuller than kStunShare (the
  // sine of the cut) leaves it no speed to speak of.
  static bool cueBallFollowsIn(eng::Vec2 from, eng::Vec2 ball, int hole);
  static constexpr double kStunShare = 0.25;
  static constexpr double kPocketBeyondCushion = 60;

 private:
  static void withError(const AIView& view, AIShotState& state, int snookerRun, int otherRun);
  static void considerBank(const AIView& view, AIShotState& state, bool allowsSpin);
  static bool tryNight(const AIView& view, AIShotState& state);
  static std::optional<RankedBall> pickOnline(const AIBest& best, AIShotState& state);
};

}  // namespace game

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

 private:
  static void withError(const AIView& view, AIShotState& state, int snookerRun, int otherRun);
  static void considerBank(const AIView& view, AIShotState& state, bool allowsSpin);
  static bool tryNight(const AIView& view, AIShotState& state);
  static std::optional<RankedBall> pickOnline(const AIBest& best, AIShotState& state);
};

}  // namespace game

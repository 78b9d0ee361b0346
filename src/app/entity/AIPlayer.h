// The computer player: a Player that decides its stroke with the shot
// weighting (AIDecision over AIWeight) and plays it in staged steps with the
// cue stick the person uses: aim, pull back, strike.
//
// It plays two roles. In a match against the computer it is the robot of the
// saved difficulty (G().player.singleLevel); online it stands in for a
// matched person, aiming with feints and hesitations and now and then
// playing its second-best ball.
//
// A turn: turnSelfDoing starts a step timer (tag 123, every `time` seconds)
// that decides (step 1), places the cue ball when it is in hand (step 2) and
// starts the staged stroke (step 3); the tick after that stops it. Ticks do
// nothing while balls move or the cue ball glides (isWorldRun), while the
// game is paused, and online while the simulated connection is down. The
// stroke runs as one action sequence on the cue stick (tag kStrokeTag).
//
// chooseStroke is the same decision without the play, for the self-play
// autopilot, which enters the stroke through the person's own controls.
//
// Hard plays as a person who reads the aim line would: it aims at the ghost
// ball of the person's prediction and strikes through that prediction (the
// same exact first contact the person gets), reads the cue ball's line
// after the contact and the ghost ball's reach when it picks its ball
// (AIDecision::hardDirect), gives the shot the pace it needs
// (AIDecision::hardPace). Easy and Medium play the weighting's stroke as
// the balls meet. No robot lets its stronger cue overhit the weighting's
// strength (strikeShare).
//
// Space: table coordinates. Angles: degrees, clockwise on screen.
//
// [SECTION] index: construction · turn · decision · stroke · stop · choose only
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/entity/AIDecision.h"
#include "app/entity/AIHost.h"
#include "app/entity/AITable.h"
#include "app/entity/Player.h"

namespace eng {
class FiniteTimeAction;
}

namespace game {

class AIPlayer;
using AIPlayerPtr = std::shared_ptr<AIPlayer>;

// A stroke as the computer would play it, ready to be entered through the
// person's controls.
struct AIStroke {
  std::optional<eng::Vec2> ballInHand;  // where to put the cue ball; only with ball in hand
  float angle = 0;                      // cue direction, degrees
  float forcePercent = 0;               // strength, percent of MaxForce before the cue's own multiplier
  int cue = 1;                          // the cue that strength is meant for (AICue of the difficulty)
  bool spin = false;                    // a spin point is set
  eng::Vec2 spinPoint{0, 0};            // gasserPoint, each coordinate -150..150; (0, 0) without spin
  float elevation = 0;                  // gasserAngle: the computer never raises the cue
  AIShotKind kind = AIShotKind::None;   // what the decision adopted
  std::optional<eng::Vec2> goalPoint;   // bank shot: the ghost point the cue ball should reach
};

class AIPlayer : public Player {
 public:
  // The step timer, on the player; the staged stroke, on the cue stick.
  static constexpr int kStepTag = 123;
  static constexpr int kStrokeTag = 124;
  // The cue's travel, points: back-swing at full strength, and past the
  // cue ball's centre at the strike.
  static constexpr float kPullBack = 40;
  static constexpr float kFollowThrough = 20;
  // Seconds: the turn to the aim, the forward stroke, the wait before spin.
  static constexpr float kTurnTime = 0.8f;
  static constexpr float kStrikeTime = 0.1f;
  static constexpr float kSpinWait = 0.2f;
  static constexpr float kStartLiduTime = 0.2f;

  explicit AIPlayer(std::optional<int> headimage);
  static AIPlayerPtr create(std::optional<int> headimage = std::nullopt);

  // [SECTION] construction ----------------------------------------------------
  // Resets the chosen stroke, shows 0 on the home panel's "score_ai" and the
  // name on "name_ai" (the online nickname, else the robot name of the
  // difficulty), picks the variant and, against the computer, its cue.
  void init(float stepInterval);
  // The computer's own view of the table and the screen; the match's Table
  // and no host until set.
  AIPlayer* setAITable(AITable* table);
  AIPlayer* setAIHost(AIHost* host);
  AIVariant getVariant() const { return variant; }

  // [SECTION] turn ------------------------------------------------------------
  // Starts the computer's turn: the step timer, the cue in the computer's
  // look, in snooker the ball on on its home panel, then the turn timer and
  // the light. The flag is not used.
  void turnSelfDoing(bool whiteDropped, std::optional<float> cueAngle = std::nullopt) override;
  void doAction();

  // [SECTION] decision ---------------------------------------------------------
  // Best and second-best ball (kind 1 direct, 2 bank) on the current table.
  AIBest getBestBall(int kind);
  // The variant's decision on the current table, into the chosen stroke.
  void decide();
  // The current table as this player decides on it.
  AIView currentView();

  // [SECTION] stroke ------------------------------------------------------------
  // The staged stroke: aiming (single or online), back-swing over liduTime,
  // Sound_Pole, forward 0.1 s, strike.
  void doShotAction();

  // [SECTION] stop --------------------------------------------------------------
  // Cuts the turn short (replay, leaving): the step counter to 0, a made-up
  // online match more on its record, initData, and every action of the
  // player and of the cue stops.
  void AIStop();

  // [SECTION] choose only ----------------------------------------------------------
  // The stroke the computer of `difficulty` (1..3; online: the online
  // opponent) would play on `view`, without playing it. `state` carries the
  // decision from stroke to stroke as the computer's own does (the previous
  // aim when nothing is adopted, the spin allowance, the feint aim). Spin is
  // drawn with that difficulty's chance.
  static AIStroke chooseStroke(int difficulty, const AIView& view, AIShotState& state, bool online = false);
  // Whether the variant strokes through the person's aim prediction (Hard).
  static bool throughPrediction(AIVariant v);
  // The share of MaxForce handed to the table's shot (which multiplies it
  // by the cue's own factor) for the chosen stroke struck with `cue`.
  static float strikeShare(AIVariant v, const AIShotState& state, int cue);
  // The view of the table for a shooter: its legal balls, ball in hand and run.
  static AIView viewFor(Player& shooter, const AITable& table);

  const char* typeName() const override { return "AIPlayer"; }

  // [SECTION] fields ----------------------------------------------------------------
  int action_step = 0;              // steps done this turn; 0 at its start
  float time = 0.5f;                // the step timer's interval, seconds
  float liduTime = kStartLiduTime;  // back-swing, seconds
  AIShotState chosen;               // wballPos, shotAngle, lidu, setGasser, shotAngleTemp, goalPoint
  // Strikes made since creation; a staged stroke strikes exactly once.
  int strikes = 0;

 private:
  void stepTick();
  void strike();
  void spinNow();
  AITable& aiTable() const;
  AIHost* aiHost() const;
  std::vector<std::shared_ptr<eng::FiniteTimeAction>> singleAim();
  std::vector<std::shared_ptr<eng::FiniteTimeAction>> onlineAim();
  // Whether spin goes on this stroke: the draw when allowed; a turn without
  // spin allowed gives it back for the next.
  static bool drawSpin(AIShotState& state, int difficulty, bool online);

  // Hard plays through the person's aim prediction (AITable::predictAim),
  // aimed at its ghost ball: the same exact first contact the person gets,
  // so that Hard plays as well from the computer's seat as from the
  // person's. Easy, Medium and the online opponent play as bodies meet.
  bool aimsThroughPrediction() const;

  AIVariant variant = AIVariant::Easy;
  AIView decidedOn_;  // the table the last decision was taken on
  AITable* aiTable_ = nullptr;
  AIHost* aiHost_ = nullptr;
};

}  // namespace game

#include "app/views/Autopilot.h"

#include "app/data/Constants.h"
#include "app/data/Globals.h"
#include "app/entity/AIPlayer.h"
#include "app/entity/AIWeightRanking.h"
#include "app/entity/AITable.h"
#include "app/entity/Ball.h"
#include "app/entity/PlayerSelf.h"
#include "app/entity/Table.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// The balls a level is cleared of; every other ball is one to keep off.
constexpr int kLevelGreen = 3;
}  // namespace

void Autopilot::frame(PlayerSelf& person) {
  if (!PlayerSelf::acceptsInput()) {
    waited_ = 0;
    return;
  }
  if (++waited_ < kThinkFrames) return;
  waited_ = 0;
  play(person);
}

AIView Autopilot::viewFor(PlayerSelf& person) {
  AIView view = AIPlayer::viewFor(person, AITable::matchTable());
  if (G().match.cur_mode == mode_level) {
    // A level has no break (the break state is never cleared there), and
    // its targets are the greens alone: reds and the black are to be kept
    // off, and the weighting already counts every ball in a path.
    view.isServerBall = false;
    view.isMyBall = [](int num) { return num == kLevelGreen; };
  }
  return view;
}

void Autopilot::play(PlayerSelf& person) {
  const AIView view = viewFor(person);
  const bool level = G().match.cur_mode == mode_level;
  AIStroke s = AIPlayer::chooseStroke(difficulty_, view, state_, G().match.isOnLine);
  const bool fouledLast = person.foulStrokes > foulsSeen_;
  const bool sameAgain = fouledLast && lastPlayed_ && state_.target && *state_.target < view.balls.size() &&
                         state_.hole == lastPlayed_->hole &&
                         view.balls[*state_.target].pos.distance(lastPlayed_->ball) < 1 &&
                         view.cue && view.cue->distance(lastPlayed_->from) < 1;
  if (fouledLast && (s.kind != AIShotKind::Direct || sameAgain)) {
    // Nothing on the table moved since the stroke that fouled: play another
    // ball or pocket (two deciders facing each other would otherwise repeat
    // the same foul for ever).
    auto avoid = [&](const RankedBall& r) {
      return sameAgain && r.result.hole == lastPlayed_->hole &&
             view.balls[r.index - 1].pos.distance(lastPlayed_->ball) < 1;
    };
    if (auto direct = AIDecision::bestDirect(view, avoid, kAnyWeight)) {
      AIDecision::adopt(*direct, AIShotKind::Direct, state_);
      s.kind = AIShotKind::Direct;
      s.angle = state_.shotAngle;
      s.forcePercent = AIPlayer::strikeShare(aiVariantFor(G().match.isOnLine, difficulty_, view.mode), state_, s.cue) * 100.0f;
      s.goalPoint.reset();
      if (view.isMoveWhite != 0 && state_.wballPos) s.ballInHand = state_.wballPos;
    }
  }
  // A level is played plainly: no spin, the cue level.
  if (level) s.spin = false;
  lastRefusal_.clear();
  auto note = [this](const std::optional<std::string>& why, const char* what) {
    if (!why) return false;
    lastRefusal_ = std::string(what) + ": " + *why;
    return true;
  };
  // A refused placement leaves the cue ball where the rules put it; the
  // stroke is still played from there, as a person would.
  if (s.ballInHand) note(person.placeWhite(*s.ballInHand), "place");
  // The person's first contact happens where the aim line's ghost ball
  // stands (Table::kPredictedContact from the ball), not at the computer's
  // fuller ghost point: aim so that the ghost ball sits on the line from
  // the ball to its pocket, from where the cue ball actually lies.
  if (s.kind != AIShotKind::Break && Table::whiteball) {
    AIDecision::aimAtContact(view, state_, Table::whiteball->getPosition(), Table::kPredictedContact);
    s.goalPoint = state_.goalPoint;
    if (s.kind == AIShotKind::Direct || s.kind == AIShotKind::Combination) s.angle = state_.shotAngle;
  }
  note(person.spin(s.spin ? s.spinPoint.x : 0, s.spin ? s.spinPoint.y : 0, s.elevation), "spin");
  if (note(person.aim(s.angle), "aim")) {
    eng::log("autopilot: %s", lastRefusal_.c_str());
    return;
  }
  // The same speed as the computer's stroke of this difficulty: its share
  // was meant for its own cue, the force control strikes with the person's.
  const int ownCue = std::clamp(G().player.curCue, 1, cue_count);
  const float percent =
      std::clamp(s.forcePercent * float(CueReticle[s.cue]) / float(CueReticle[ownCue]), 1.0f, 100.0f);
  if (note(person.strike(percent), "strike")) {
    eng::log("autopilot: %s", lastRefusal_.c_str());
    return;
  }
  // A bank shot is steered to its ghost point at the first cushion, as the
  // computer's own bank shots are.
  if (s.goalPoint) AITable::matchTable().setCueBallGoal(s.goalPoint);
  foulsSeen_ = person.foulStrokes;
  lastPlayed_.reset();
  if (state_.target && *state_.target < view.balls.size() && view.cue)
    lastPlayed_ = Played{view.balls[*state_.target].pos, state_.hole, *view.cue};
  ++strokes_;
}

}  // namespace game

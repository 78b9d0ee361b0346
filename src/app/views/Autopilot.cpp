#include "app/views/Autopilot.h"

#include "app/data/Globals.h"
#include "app/entity/AIPlayer.h"
#include "app/entity/AIWeightRanking.h"
#include "app/entity/AITable.h"
#include "app/entity/PlayerSelf.h"
#include "engine/core/Log.h"

namespace game {

void Autopilot::frame(PlayerSelf& person) {
  if (!PlayerSelf::acceptsInput()) {
    waited_ = 0;
    return;
  }
  if (++waited_ < kThinkFrames) return;
  waited_ = 0;
  play(person);
}

void Autopilot::play(PlayerSelf& person) {
  const AIView view = AIPlayer::viewFor(person, AITable::matchTable());
  AIStroke s = AIPlayer::chooseStroke(difficulty_, view, state_, G().match.isOnLine);
  const bool fouledLast = person.foulStrokes > foulsSeen_;
  if (fouledLast && s.kind != AIShotKind::Direct) {
    if (auto direct = AIDecision::getBestBall(view, ShotKind::Direct).best) {
      s.kind = AIShotKind::Direct;
      s.angle = direct->result.angele;
      s.forcePercent = direct->result.lidu * 100.0f;
      s.goalPoint.reset();
      if (view.isMoveWhite != 0 && direct->result.shotPoint) s.ballInHand = direct->result.shotPoint;
    }
  }
  lastRefusal_.clear();
  auto note = [this](const std::optional<std::string>& why, const char* what) {
    if (!why) return false;
    lastRefusal_ = std::string(what) + ": " + *why;
    return true;
  };
  // A refused placement leaves the cue ball where the rules put it; the
  // stroke is still played from there, as a person would.
  if (s.ballInHand) note(person.placeWhite(*s.ballInHand), "place");
  note(person.spin(s.spin ? s.spinPoint.x : 0, s.spin ? s.spinPoint.y : 0, s.elevation), "spin");
  if (note(person.aim(s.angle), "aim")) {
    eng::log("autopilot: %s", lastRefusal_.c_str());
    return;
  }
  const float percent = std::clamp(s.forcePercent, 1.0f, 100.0f);
  if (note(person.strike(percent), "strike")) {
    eng::log("autopilot: %s", lastRefusal_.c_str());
    return;
  }
  // A bank shot is steered to its ghost point at the first cushion, as the
  // computer's own bank shots are.
  if (s.goalPoint) AITable::matchTable().setCueBallGoal(s.goalPoint);
  foulsSeen_ = person.foulStrokes;
  ++strokes_;
}

}  // namespace game

#include "app/entity/AIPlayer.h"

#include <algorithm>

#include "app/data/Constants.h"
#include "app/data/Geometry.h"
#include "app/data/Globals.h"
#include "app/entity/TableRules.h"
#include "app/util/AudioUtil.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"

namespace game {

using ActionList = std::vector<std::shared_ptr<eng::FiniteTimeAction>>;

// [SECTION] construction ------------------------------------------------------------

AIPlayer::AIPlayer(std::optional<int> headimage) : Player(player_AI, headimage) {
  setTable(&TableRules::instance());
}

AIPlayerPtr AIPlayer::create(std::optional<int> headimage) { return std::make_shared<AIPlayer>(headimage); }

void AIPlayer::init(float stepInterval) {
  time = stepInterval > 0 ? stepInterval : 0.5f;
  action_step = 0;
  liduTime = kStartLiduTime;
  chosen = AIShotState{};
  const auto& g = G();
  if (Home) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(Home->getChildByName("score_ai"))) {
      scoreText = label;
      label->setString("0");
    }
    if (auto* name = dynamic_cast<eng::ui::Text*>(Home->getChildByName("name_ai"))) {
      const int level = std::clamp(g.player.singleLevel, easy, hard);
      name->setString(g.match.isOnLine ? g.player.AIName : g.player.robotName[level]);
    }
  }
  variant = aiVariantFor(g.match.isOnLine, g.player.singleLevel, g.match.cur_mode);
  // Online the cue came with the made-up record (Player); against the
  // computer it goes with the difficulty.
  if (!g.match.isOnLine) G().player.AICue = std::clamp(g.player.singleLevel, easy, hard);
}

AIPlayer* AIPlayer::setAITable(AITable* table) {
  aiTable_ = table;
  return this;
}

AIPlayer* AIPlayer::setAIHost(AIHost* host) {
  aiHost_ = host;
  return this;
}

AITable& AIPlayer::aiTable() const { return aiTable_ ? *aiTable_ : AITable::matchTable(); }

AIHost* AIPlayer::aiHost() const {
  if (aiHost_) return aiHost_;
  return dynamic_cast<AIHost*>(mainScene);
}

// [SECTION] turn ---------------------------------------------------------------------

void AIPlayer::turnSelfDoing(bool whiteDropped, std::optional<float> cueAngle) {
  doAction();
  AITable& t = aiTable();
  t.setCueLook(G().player.AICue);
  if (eng::Node* cue = t.cueStick())
    if (auto w = t.cueBallPos()) cue->setPosition(*w);
  t.showCue(true);
  if (G().match.cur_mode == mode_singS) {
    if (mainScene) {
      Player* other = mainScene->getCurPlayer() == this ? mainScene->getAnotherPlayer() : mainScene->getCurPlayer();
      if (other && other != this) other->hideSnokerHomeBall();
    }
    showSnokerHomeBall(G().match.curGoalNum);
  }
  Player::turnSelfDoing(whiteDropped, cueAngle);
}

void AIPlayer::doAction() {
  action_step = 0;
  stopActionByTag(kStepTag);
  std::weak_ptr<eng::Node> weak = weak_from_this();
  auto timer = eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(time), eng::CallFunc::create([weak] {
        if (auto self = weak.lock()) static_cast<AIPlayer*>(self.get())->stepTick();
      })));
  timer->setTag(kStepTag);
  runAction(timer);
}

void AIPlayer::stepTick() {
  const auto& m = G().match;
  // The decision must see resting balls and the stroke a placed cue ball.
  if (m.isWorldRun || m.isPause || (m.isOnLine && !m.isNetWork)) return;
  switch (action_step) {
    case 0:
      action_step = 1;
      decide();
      if (AIHost* host = aiHost()) host->aiOffLine();
      return;
    case 1:
      action_step = 2;
      if (isMoveWhite != 0 && chosen.wballPos) {
        aiTable().showCue(false);
        aiTable().whiteballReset(*chosen.wballPos);
        return;
      }
      [[fallthrough]];
    case 2:
      action_step = 3;
      doShotAction();
      return;
    default:
      action_step = 4;
      stopActionByTag(kStepTag);
      return;
  }
}

// [SECTION] decision --------------------------------------------------------------------

AIView AIPlayer::viewFor(Player& shooter, const AITable& table) {
  const auto& g = G();
  AIView v;
  v.balls = table.ballsOnTable();
  v.cue = table.cueBallPos();
  v.mode = g.match.cur_mode;
  v.isMoveWhite = shooter.isMoveWhite;
  v.comboNum = shooter.comboNum;
  v.isServerBall = g.match.isServerBall;
  v.singleLevel = std::clamp(g.player.singleLevel, easy, hard);
  v.WhitePoint = g.geo.WhitePoint;
  Player* p = &shooter;
  v.isMyBall = [p](int num) { return p->isMyBalls(num); };
  return v;
}

AIView AIPlayer::currentView() { return viewFor(*this, aiTable()); }

AIBest AIPlayer::getBestBall(int kind) {
  return AIDecision::getBestBall(currentView(), kind == 2 ? ShotKind::Bank : ShotKind::Direct);
}

void AIPlayer::decide() {
  decidedOn_ = currentView();
  AIDecision::decide(variant, decidedOn_, chosen);
}

bool AIPlayer::aimsThroughPrediction() const { return throughPrediction(variant); }

bool AIPlayer::throughPrediction(AIVariant v) { return v == AIVariant::Hard || v == AIVariant::NeightHard; }

float AIPlayer::strikeShare(AIVariant v, const AIShotState& state, int cue) {
  // The weighting's strength is meant as a share of a plain cue's stroke.
  // The robot does not let its stronger cue (Medium's 2, Hard's 3) overhit
  // the shot, which sends the cue ball round the table and into pockets and
  // made Medium lose to Easy: it asks for the speed the weighting meant. The
  // break keeps its full force, and the online opponent strikes as before.
  const bool robot = v == AIVariant::Easy || v == AIVariant::Medium || throughPrediction(v);
  if (!robot || state.kind == AIShotKind::Break) return state.lidu;
  return state.lidu * 100.0f / float(CueReticle[std::clamp(cue, 1, cue_count)]);
}

// [SECTION] stroke ------------------------------------------------------------------------

bool AIPlayer::drawSpin(AIShotState& state, int difficulty, bool online) {
  if (!state.setGasser) {
    state.setGasser = true;
    return false;
  }
  if (online) return eng::randomInt(1, 10) % 3 == 0;
  switch (difficulty) {
    case hard: return eng::randomInt(1, 10) % 3 == 0;
    case medium: return eng::randomInt(1, 30) % 7 == 0;
    default: return eng::randomInt(1, 50) % 11 == 0;
  }
}

void AIPlayer::spinNow() {
  if (AIHost* host = aiHost()) {
    host->setGasserbtnPoint();
    return;
  }
  // No spin control to show it on: the point alone.
  const int x = eng::randomInt(-150, 150);
  const int y = eng::randomInt(-150, 150);
  G().match.gasserPoint = {float(x), float(y)};
}

ActionList AIPlayer::singleAim() {
  ActionList a;
  a.push_back(eng::RotateTo::create(kTurnTime, chosen.shotAngle));
  if (drawSpin(chosen, std::clamp(G().player.singleLevel, easy, hard), false)) {
    std::weak_ptr<eng::Node> weak = weak_from_this();
    a.push_back(eng::DelayTime::create(kSpinWait));
    a.push_back(eng::CallFunc::create([weak] {
      if (auto self = weak.lock()) static_cast<AIPlayer*>(self.get())->spinNow();
    }));
  }
  return a;
}

ActionList AIPlayer::onlineAim() {
  const float aim = chosen.shotAngle;
  eng::Node* cue = aiTable().cueStick();
  auto jump = [cue](float angle) {
    return eng::CallFunc::create([cue, angle] { cue->setRotation(angle); });
  };
  ActionList a;
  liduTime = float(eng::randomInt(1, 15)) / 5.0f;

  ActionList opening;
  opening.push_back(eng::DelayTime::create(float(eng::randomInt(1, 4)) / 2.0f));
  opening.push_back(eng::RotateTo::create(kTurnTime, aim + float(eng::randomInt(1, 10))));
  // A glance elsewhere before settling: the cue jumps to some angle, maybe twice.
  if (eng::randomInt(1, 10) == 1) {
    a.push_back(jump(float(eng::randomInt(1, 360))));
    if (eng::randomInt(1, 10) == 1) a.push_back(jump(float(eng::randomInt(1, 360))));
  }
  if (eng::randomInt(1, 2) == 1 && chosen.shotAngleTemp) {
    opening.clear();
    opening.push_back(eng::RotateTo::create(0.1f, float(eng::randomInt(1, 360))));
    opening.push_back(eng::DelayTime::create(float(eng::randomInt(1, 5)) / 3.0f));
  }
  a.insert(a.end(), opening.begin(), opening.end());
  // Hesitations: a short one now and then, rarely a long one.
  if (eng::randomInt(1, 30) % 5 == 0) a.push_back(eng::DelayTime::create(float(eng::randomInt(1, 2))));
  if (eng::randomInt(1, 30) == 1) a.push_back(eng::DelayTime::create(float(eng::randomInt(1, 10))));
  // The feint: a look at the second-best ball.
  if (eng::randomInt(1, 2) == 1 && chosen.shotAngleTemp) {
    a.push_back(eng::RotateTo::create(0.1f, *chosen.shotAngleTemp + float(eng::randomInt(1, 10))));
    a.push_back(eng::DelayTime::create(float(eng::randomInt(1, 3)) / 5.0f));
  }
  // Settling on the aim, a little either side.
  const float r = float(eng::randomInt(1, 3));
  a.push_back(eng::RotateTo::create(kTurnTime, aim + r));
  a.push_back(eng::RotateTo::create(0.5f, aim + 8));
  a.push_back(eng::RotateTo::create(0.5f, aim - 8));
  a.push_back(eng::RotateTo::create(kTurnTime, aim + r));
  a.push_back(eng::DelayTime::create(float(eng::randomInt(1, 3))));
  a.push_back(eng::RotateTo::create(kTurnTime, aim));
  if (drawSpin(chosen, hard, true)) {
    std::weak_ptr<eng::Node> weak = weak_from_this();
    a.push_back(eng::DelayTime::create(0.8f));
    a.push_back(eng::CallFunc::create([weak] {
      if (auto self = weak.lock()) static_cast<AIPlayer*>(self.get())->spinNow();
    }));
  }
  return a;
}

void AIPlayer::doShotAction() {
  AITable& t = aiTable();
  eng::Node* cue = t.cueStick();
  const auto w = t.cueBallPos();
  if (!cue || !w) {
    // Nothing to animate: strike at once rather than leave the turn hanging.
    eng::log("AIPlayer: no cue stick or cue ball; striking without the animation");
    strike();
    return;
  }
  cue->stopActionByTag(kStrokeTag);
  cue->setPosition(*w);
  // Hard aims at the ghost ball of the person's aim line, from where the
  // cue ball lies now that it has been placed.
  if (aimsThroughPrediction() && chosen.kind != AIShotKind::Break)
    AIDecision::aimAtContact(decidedOn_, chosen, *w, AITable::kPredictedContact);
  ActionList seq = G().match.isOnLine ? onlineAim() : singleAim();
  const float angle = chosen.shotAngle;
  seq.push_back(eng::MoveTo::create(liduTime, *w + GetXYcomponent(-kPullBack * chosen.lidu, angle)));
  seq.push_back(eng::CallFunc::create([] { AudioUtil::playEffect(Sound_Pole, 1.0f); }));
  seq.push_back(eng::MoveTo::create(kStrikeTime, *w + GetXYcomponent(kFollowThrough, angle)));
  std::weak_ptr<eng::Node> weak = weak_from_this();
  seq.push_back(eng::CallFunc::create([weak] {
    if (auto self = weak.lock()) static_cast<AIPlayer*>(self.get())->strike();
  }));
  auto stroke = eng::Sequence::create(std::move(seq));
  stroke->setTag(kStrokeTag);
  cue->runAction(stroke);
}

void AIPlayer::strike() {
  AITable& t = aiTable();
  // Hard strokes through the prediction the person sees: its first contact
  // follows the aim line exactly, as the person's does.
  if (aimsThroughPrediction() && chosen.kind != AIShotKind::Break) t.predictAim(chosen.shotAngle);
  // Set at the strike, not at the decision: placing the cue ball resets its
  // pending fields, and a plain stroke must not carry an old goal.
  t.setCueBallGoal(chosen.goalPoint);
  const float share = strikeShare(variant, chosen, G().player.AICue);
  const eng::Vec2 f = GetXYcomponent(float(MaxForce) * share, chosen.shotAngle);
  ++strikes;
  t.shot(f.x, f.y, G().player.AICue);
  setMoveWhite(0);
  stopProgressTime();
}

// [SECTION] stop ------------------------------------------------------------------------

void AIPlayer::AIStop() {
  action_step = 0;
  if (onlineData) {
    onlineData->add(stat_played, 1);
    onlineData->winRate = winRateOf((*onlineData)[stat_won], (*onlineData)[stat_played]);
  }
  initData();
  stopAllActions();
  if (eng::Node* cue = aiTable().cueStick()) cue->stopAllActions();
}

// [SECTION] choose only -------------------------------------------------------------------

AIStroke AIPlayer::chooseStroke(int difficulty, const AIView& view, AIShotState& state, bool online) {
  difficulty = std::clamp(difficulty, easy, hard);
  AIView v = view;
  v.singleLevel = difficulty;
  const AIVariant variant = aiVariantFor(online, difficulty, view.mode);
  AIDecision::decide(variant, v, state);
  AIStroke s;
  if (view.isMoveWhite != 0) s.ballInHand = state.wballPos;
  // The cue the computer of this difficulty strikes with (online: the
  // opponent's, chosen with its record).
  s.cue = online ? std::clamp(G().player.AICue, 1, cue_count) : difficulty;
  if (throughPrediction(variant) && state.kind != AIShotKind::Break && view.cue)
    AIDecision::aimAtContact(v, state, s.ballInHand.value_or(*view.cue), AITable::kPredictedContact);
  s.angle = state.shotAngle;
  s.forcePercent = strikeShare(variant, state, s.cue) * 100.0f;
  s.kind = state.kind;
  s.goalPoint = state.goalPoint;
  if (drawSpin(state, difficulty, online)) {
    s.spin = true;
    const int x = eng::randomInt(-150, 150);
    const int y = eng::randomInt(-150, 150);
    s.spinPoint = {float(x), float(y)};
  }
  return s;
}

}  // namespace game

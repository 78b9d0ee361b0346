/*
 * Runs one player's share of a match: its turn and turn timer, its score and score label, its
 * profile statistics, and the dispatch of rule questions to the current mode. Construction fills
 * the shared rule slots from cur_mode and prepares the statistics; the setters then connect table,
 * home panel and match screen. A turn begins in turnSelfDoing and ends in turnPlayer, while
 * timeOut plays a stroke when the ring runs out. Table, rule slots and countdown sound are shared
 * by both players, whereas score and stroke records belong to each. Most display code accepts a
 * missing table, panel, label or screen by doing nothing, which lets the rules run without them.
 */
#include "app/entity/Player.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/entity/Ball.h"
#include "app/util/AudioUtil.h"
#include "app/util/UI.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

Player::RuleSlots Player::slots;
RulesTable* Player::Table = nullptr;
Player* Player::self_ = nullptr;
std::optional<int> Player::timeCout;

// A null node gives the default tag -1, which neither isBall nor kickCheck takes for a ball.
Contact Contact::of(const eng::Node* node) {
  if (!node) return {};
  return {node->getTag(), getBallNum(node)};
}

// [SECTION] construction and set-up ----------------------------------------------

Player::Player(bool type_, std::optional<int> headimage) {
  headimage_ = headimage ? *headimage : eng::randomInt(1, headimage_count);
  loadTexture("headimage/people_" + std::to_string(headimage_) + ".png");
  setTouchEnabled(true);
  addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType t) {
    if (t == eng::ui::TouchEventType::Ended) showInfoView();
  });
  self_ = this;

  const eng::Size size = getContentSize();
  const eng::Vec2 centre{size.width / 2, size.height / 2};
  auto frame = eng::Sprite::create("head_box.png");
  frame->setPosition(centre);
  addChild(frame);

  // Offline no ring is made and protime stays null, which is what turns doProgressTime and
  // stopProgressTime into no-ops there.
  if (G().match.isOnLine) {
    auto ring = eng::ProgressTimer::create(eng::Sprite::create("game/time_gradient_circle.png"));
    ring->setType(eng::ProgressTimer::Type::Radial);
    ring->setPercentage(100);
    ring->setPosition(centre);
    // Mirrored: the ring sweeps the other way round from the avatar frame's top.
    ring->setScaleX(-1);
    ring->setVisible(false);
    addChild(ring);
    protime = ring.get();
  }

  // The order matters: initGameData is chosen by type, so type must be set first. scoreText is
  // still null here, so initData skips the label.
  initModeFunc();
  type = type_;
  initData();

  if (type == player_AI) {
    initGameData(nullptr, nullptr);
    if (G().match.isOnLine) {
      // The online opponent's cue for the whole match follows its made-up record.
      G().player.AICue = chooseOnlineCue((*singleData)[stat_won] + (*onlineData)[stat_won]);
    }
  } else {
    initGameData(&playerRecord().singleData, &playerRecord().onlineData);
  }
}

// Another player may have been created since and taken over self_, so it is cleared only while it
// still points here.
Player::~Player() {
  if (self_ == this) self_ = nullptr;
}

PlayerPtr Player::create(bool type, std::optional<int> headimage) {
  return std::make_shared<Player>(type, headimage);
}

int Player::chooseOnlineCue(int wins) {
  if (wins >= 25) return eng::randomInt(1, 3);
  if (wins >= 10) return eng::randomInt(1, 2);
  return 1;
}

// Each value is bounded by the ones before it, so the order of the steps matters. With 100 played
// and 40 won, played lands in 80..120 and won in 25..55. If won comes out as 30, links is at most
// 15, although it is drawn from 35..45.
StatisticsList Player::madeUpList(const StatisticsList& person, bool online) {
  // A value near the person's: v ± r, within 0..INT_MAX. The sums are taken
  // in 64 bits: a person's counts may stand anywhere up to INT_MAX.
  auto d = [](int v, int r) {
    return int(std::clamp<long long>((long long)v + eng::randomInt(-r, r), 0, INT_MAX));
  };
  StatisticsList l;
  l[stat_played] = d(person[stat_played], 20);
  if (online) l[stat_played] = std::max(1, l[stat_played]);
  l[stat_won] = std::min(d(person[stat_won], 15), l[stat_played]);
  // Links come from the person's wins, not from its links.
  l[stat_links] = std::min(d(person[stat_won], 5), l[stat_won] / 2);
  long long exp = d(person[stat_exp], 15);
  // Keeps experience between 20 per win and 30 per game played. With 90 played and 30 won the
  // range is 600..2700. Wins never exceed games, so the lower bound cannot pass the upper one. The
  // products are 64-bit because 30 times a large count overflows int.
  if (exp > (long long)l[stat_played] * 30)
    exp = (long long)l[stat_played] * 30;
  else if (exp < (long long)l[stat_won] * 20)
    exp = (long long)l[stat_won] * 20;
  l[stat_exp] = int(std::min<long long>(exp, INT_MAX));
  l.winRate = winRateOf(l[stat_won], l[stat_played]);
  return l;
}

// A made-up list is stored in this player and singleData or onlineData points into it, so those
// pointers are valid only as long as the player. A list passed in must outlive the player.
void Player::initGameData(StatisticsList* single, StatisticsList* online) {
  if (single) {
    singleData = single;
  } else {
    ownSingle_ = madeUpList(playerRecord().singleData, false);
    singleData = &ownSingle_;
  }
  if (online) {
    onlineData = online;
  } else {
    ownOnline_ = madeUpList(playerRecord().onlineData, true);
    onlineData = &ownOnline_;
  }
}

// foulStrokes is deliberately not among the cleared fields, because it counts from creation and
// not per match.
void Player::initData() {
  score = 0;
  curInto = 0;
  intoNum = 0;
  comboNum = 0;
  shotNum = 0;
  fistCollison = 0;
  fistCollisonFoul = false;
  intoWhiteBall = false;
  intoBlackEight = false;
  curGoalBlackEight = false;
  curSnokerInto.clear();
  // Only the kind: the hand marker belongs to the table, which is rebuilt.
  isMoveWhite = 0;
  moveWhite = false;
  noShot = 0;
  if (scoreText) {
    // A counter still running from the last match would overwrite the 0.
    scoreText->stopActionByTag(kScoreTag);
    scoreText->setTextColor({255, 255, 255});
    scoreText->setString("0");
  }
  hideLight();
  hideProgressTime();
}

// Table is class-wide, so setting it through one player sets it for both.
Player* Player::setTable(RulesTable* table) {
  Table = table;
  return this;
}

// Picks the glow by type and drops the old one first, so a panel without a glow, or a null panel,
// leaves light null and the light methods idle.
Player* Player::setHome(eng::Node* home) {
  Home = home;
  light = nullptr;
  if (home) {
    if (eng::Node* glow = home->getChildByName(type == player_people ? "light" : "light_ai")) {
      glow->setVisible(true);
      glow->setOpacity(0);
      light = glow;
    }
  }
  return this;
}

Player* Player::setMainScene(RulesHost* scene) {
  mainScene = scene;
  return this;
}

// The slots are built in a local and assigned at the end, so an unknown mode also clears what an
// earlier match left in them.
void Player::initModeFunc() {
  RuleSlots s;
  switch (G().match.cur_mode) {
    case mode_sing8:
      s = {&Player::addIntoBall_mode8, &Player::checkGame_mode8, &Player::setFistCollision_mode8,
           &Player::isMyBalls_mode8, &Player::checkFoul_mode8};
      break;
    case mode_sing9:
      s = {&Player::addIntoBall_mode9, &Player::checkGame_mode9, &Player::setFistCollision_mode9,
           &Player::isMyBalls_mode9, &Player::checkFoul_mode9};
      break;
    case mode_singS:
      s = {&Player::addIntoBall_modeS, &Player::checkGame_modeS, &Player::setFistCollision_modeS,
           &Player::isMyBalls_modeS, &Player::checkFoul_modeS};
      break;
    case mode_level:
      // A level is judged by checkGame_level after every shot instead.
      s = {&Player::addIntoBall_modeS, nullptr, &Player::setFistCollision_modeLevel,
           &Player::isMyBalls_modeLevel, nullptr};
      break;
    default:
      eng::log("Player: no rules for mode %d; every rule answers nothing", G().match.cur_mode);
      break;
  }
  slots = s;
}

void Player::turnSelfDoing(bool whiteDropped, std::optional<float> cueAngle) {
  (void)whiteDropped, (void)cueAngle;
  // Only the very first turn is counted here; later ones are counted in turnPlayer as they end.
  // The person's shotNum is thus 1 during its first turn and 2 once that turn is lost.
  if (type == player_people && shotNum == 0) shotNum = 1;
  doProgressTime();
  showLight();
}

// [SECTION] display and turn --------------------------------------------------------

void Player::showLight() {
  // A pulse already running is left alone, so repeated calls don't stack fades. One fade up and
  // down takes 0.8 + 0.8 s, matching the 1.6 s delay between pulses.
  if (!light || light->getActionByTag(kLightTag)) return;
  eng::Node* glow = light;
  // Each pulse is its own action, so stopping the light lets a started fade end.
  auto pulse = eng::RepeatForever::create(eng::Sequence::create(
      eng::CallFunc::create([glow] {
        glow->runAction(
            UI::slowPulse(eng::Sequence::create(eng::FadeTo::create(0.8f, 220), eng::FadeTo::create(0.8f, 0))));
      }),
      eng::DelayTime::create(1.6f)));
  pulse->setTag(kLightTag);
  light->runAction(pulse);
}

void Player::hideLight() {
  if (light) light->stopActionByTag(kLightTag);
}

void Player::doProgressTime() {
  if (!protime) return;
  protime->setVisible(true);
  protime->setPercentage(100);
  // A tick left from an earlier turn must go first, or two would run together and empty the ring
  // at double speed.
  stopActionByTag(kProgressTag);
  auto tick = eng::RepeatForever::create(
      eng::Sequence::create(eng::DelayTime::create(kProgressTick), eng::CallFunc::create([this] { progressTick(); })));
  tick->setTag(kProgressTag);
  runAction(tick);
}

void Player::progressTick() {
  const auto& m = G().match;
  // A dropped connection freezes the ring.
  if (m.isOnLine && !m.isNetWork) return;
  // From 100 the ring shows 0 after 100 ticks, and the next tick gives -1 and times out, about
  // 30.3 s in all. Steps of exactly 1 make the equality test for the countdown sound hit once, at
  // tick 82, about 5.7 s before the end.
  const int next = int(protime->getPercentage()) - 1;
  if (next == kCountdownAt) timeCout = AudioUtil::playEffect(Sound_timecout);
  if (next < 0) {
    timeOut();
    return;
  }
  protime->setPercentage(float(next));
}

void Player::timeOut() {
  // The stroke nobody played: a tap along the current cue direction.
  if (Table) Table->cueShot(2);
  // Ends every action on the player, the timer tick that called this included. The turn light and
  // the score counter run on other nodes and carry on.
  stopAllActions();
  protime->setVisible(false);
  // The table's marker is removed by its kind, so this has to happen before setMoveWhite(0)
  // forgets that kind.
  if (isMoveWhite != 0) {
    if (Table) {
      Table->removeTishiQu(isMoveWhite);
      Table->setCueBallMask(1);
      Table->hideCueBallMarkers();
    }
    setMoveWhite(0);
  }
  ++noShot;
  AudioUtil::playEffect(Sound_timeout);
  if (mainScene)
    mainScene->toastInfo2Str(dtq_format(string_timeout, noShot), dtq_language(string_timeoutfailtishi),
                             color_red, {560, 310});
}

// The early return costs nothing offline, since noShot is raised only in timeOut, which needs the
// ring.
void Player::stopProgressTime() {
  if (!protime) return;
  stopActionByTag(kProgressTag);
  noShot = 0;
  if (timeCout) {
    AudioUtil::stopEffect(*timeCout);
    timeCout.reset();
  }
}

void Player::hideProgressTime() {
  if (protime) protime->setVisible(false);
}

void Player::showhomeBall(int slot, int num) {
  if (!Home) return;
  eng::Node* hole = Home->getChildByName("goal_hole_" + std::to_string(slot));
  if (!hole) return;
  if (eng::Node* shown = hole->getChildByName("sb")) {
    // The child's tag records the number shown, so asking for the same ball again keeps the sprite
    // and doesn't replay its growth. A different number replaces it.
    if (shown->getTag() == num) return;
    shown->removeFromParent();
  }
  auto sb = eng::Sprite::create("small_ball/ball_" + std::to_string(num) + ".png");
  const eng::Size s = hole->getContentSize();
  sb->setPosition({s.width / 2, s.height / 2});
  sb->setName("sb");
  sb->setTag(num);
  sb->setScale(0.1f);
  hole->addChild(sb);
  sb->runAction(eng::ScaleTo::create(0.3f, 1.0f));
}

void Player::hidehomeBall(int slot) {
  if (!Home) return;
  if (eng::Node* hole = Home->getChildByName("goal_hole_" + std::to_string(slot)))
    hole->removeChildByName("sb");
}

void Player::addScore(int points, bool particle) {
  if (points == 0) return;
  // The score changes at once and the label catches up later, so rules must read score and never
  // the label. A penalty stops at zero: 50 points less 100 gives 0.
  score = std::max(0, score + points);
  if (!scoreText) return;
  if (type == player_AI) {
    startScoreCounter();
    return;
  }
  // With a table the person's label waits for the pop-up's callback before counting. Without one,
  // the counter starts only if a particle was asked for.
  if (Table) {
    // The pop-up may outlive the match screen's players.
    std::weak_ptr<eng::Node> weak = weak_from_this();
    Table->addParticle(scoreText, points, particle, [weak] {
      if (auto self = weak.lock()) static_cast<Player*>(self.get())->startScoreCounter();
    });
  } else if (particle) {
    startScoreCounter();
  }
}

void Player::startScoreCounter() {
  if (!scoreText) return;
  eng::ui::Text* label = scoreText;
  // Restarting keeps a single counter on the label. Each tick reads score afresh, so points added
  // while it runs are followed too.
  scoreText->stopActionByTag(kScoreTag);
  // The counter runs on the label, which belongs to the home panel, not to the player.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  auto tick = eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(0.03f), eng::CallFunc::create([weak, label] {
        auto self = weak.lock();
        if (!self) {
          label->stopActionByTag(kScoreTag);
          return;
        }
        const int score = static_cast<Player*>(self.get())->score;
        int shown = std::atoi(label->getString().c_str());
        if (shown < score) {
          // Steps of 10 are taken only while the gap is above 10, so the count never overshoots. A
          // gap of 25 closes as 10, 10, then five steps of 1, and the following tick finds both
          // equal and stops.
          shown += score - shown > 10 ? 10 : 1;
          label->setString(std::to_string(shown));
        } else if (shown > score) {
          shown -= shown - score > 10 ? 10 : 1;
          label->setTextColor(color_red);
          label->setString(std::to_string(shown));
        } else {
          label->setString(std::to_string(score));
          label->setTextColor({255, 255, 255});
          label->stopActionByTag(kScoreTag);
        }
      })));
  tick->setTag(kScoreTag);
  scoreText->runAction(tick);
}

void Player::setMoveWhite(int kind) {
  isMoveWhite = kind;
  if (Table) Table->showHand(kind != 0);
}

// Clears only the first contact, the foul flag and the dropped cue ball; curInto and comboNum last
// beyond it and are cleared in turnPlayer.
void Player::reInit() {
  fistCollison = 0;
  fistCollisonFoul = false;
  intoWhiteBall = false;
}

void Player::prompt(int slot, bool foul) {
  if (!mainScene) return;
  mainScene->toastInfo(G().ui.tishiInfo[slot], foul ? std::optional<eng::Color3B>(color_red) : std::nullopt);
}

// Call this on the player who is losing the turn, because shotNum, comboNum and curInto are its
// own. It does not start the other player's turn; that takes a turnSelfDoing call.
void Player::turnPlayer() {
  ++shotNum;
  hideProgressTime();
  hideLight();
  auto& m = G().match;
  // Flipped before the prompt, so the message names the player who is now to play: slot 1 for the
  // person, slot 2 for the computer.
  m.cur_player = !m.cur_player;
  prompt(m.cur_player == player_people ? 1 : 2, false);
  comboNum = 0;
  curInto = 0;
  AudioUtil::playEffect(Sound_Turn);
}

// Empty when there is no table, no cue ball position or no legal ball. Of two balls equally near,
// the first listed wins. What is legal comes from the mode's isMyBalls slot, so with that slot
// empty nothing is found.
std::optional<RulesTable::OnTable> Player::getNearMyBall() const {
  if (!Table) return std::nullopt;
  const auto cue = Table->cueBallPos();
  if (!cue) return std::nullopt;
  std::optional<RulesTable::OnTable> best;
  float bestDistance = 99999;
  for (const auto& b : Table->ballsOnTable()) {
    if (!const_cast<Player*>(this)->isMyBalls(b.num)) continue;
    const float d = (b.pos - *cue).length();
    if (d < bestDistance) {
      bestDistance = d;
      best = b;
    }
  }
  return best;
}

void Player::showInfoView() {
  // Against the computer its avatar has no profile to show.
  if (!G().match.isOnLine && type == player_AI) return;
  // A player without its own screen borrows that of the player created last.
  RulesHost* host = mainScene ? mainScene : (self_ ? self_->mainScene : nullptr);
  if (!host || host->hasResultDialog()) return;
  AudioUtil::playEffect(Sound_btnpress);
  host->showInfoView(headimage_, type, *singleData, *onlineData);
}

nlohmann::json Player::playerJson() const {
  return {
      {"type", type == player_people ? "people" : "ai"},
      {"headimage", headimage_},
      {"score", score},
      {"curInto", curInto},
      {"intoNum", intoNum},
      {"comboNum", comboNum},
      {"shotNum", shotNum},
      {"fistCollison", fistCollison},
      {"fistCollisonFoul", fistCollisonFoul},
      {"intoWhiteBall", intoWhiteBall},
      {"intoBlackEight", intoBlackEight},
      {"curGoalBlackEight", curGoalBlackEight},
      {"isMoveWhite", isMoveWhite},
      {"moveWhite", moveWhite},
      {"noShot", noShot},
      {"curSnokerInto", curSnokerInto},
  };
}

// [SECTION] rule slots ------------------------------------------------------------------

int Player::addIntoBall(int num) { return slots.addIntoBall ? (this->*slots.addIntoBall)(num) : 0; }

// An empty slot must be tested for, since calling through a null member pointer is undefined. In a
// challenge level this answers 0 and checkGame_level judges instead.
int Player::checkGame() { return slots.checkGame ? (this->*slots.checkGame)() : 0; }

bool Player::setFistCollision(const Contact& contact) {
  return slots.setFistCollision ? (this->*slots.setFistCollision)(contact) : false;
}

// The rule sees only the tag and number, while the scripted velocity needs the real ball. It is
// applied only when the rule reports a first contact and the node is a Ball.
void Player::setFistCollision(eng::Node* other) {
  if (!other) return;
  if (setFistCollision(Contact::of(other)))
    if (auto* ball = dynamic_cast<Ball*>(other)) ball->doFirstCollisionVelocity();
}

bool Player::isMyBalls(int num) { return slots.isMyBalls ? (this->*slots.isMyBalls)(num) : false; }

// The mode's rule runs first because it may set the flag that is counted next. Call it once per
// stroke, or a single foul is counted twice.
void Player::checkFoul() {
  if (slots.checkFoul) (this->*slots.checkFoul)();
  if (fistCollisonFoul) ++foulStrokes;
}

void Player::kickCheck(eng::Node* a, eng::Node* b) {
  if (a && b) kickCheck(Contact::of(a), Contact::of(b));
}

// The two bodies can come in either order, so both ways are tried and at most one matches. For
// tags 3 and 101 the first try qualifies and the second fails, as 101 is no ball tag. Two balls
// touching mark nothing, nor does a ball with tag 0.
void Player::kickCheck(const Contact& a, const Contact& b) {
  auto mark = [](const Contact& ball, const Contact& other) {
    if (ball.tag < 1 || ball.tag > 99 || other.tag <= 100) return;
    const int n = ball.number();
    auto& touched = G().match.isMode9collision;
    // Numbers the break record doesn't hold are skipped, so this never adds or writes an entry
    // outside it.
    if (touched.has(n)) touched[n] = true;
  };
  mark(a, b);
  mark(b, a);
}

}  // namespace game

/*
 * Runs a billiard match screen from building the table to the result view. onCreate() prepares the
 * layout; onEnter() builds the table and players once the parent scene supplies a physics world,
 * then starts the opening. When the banner ends, a scheduled update() advances the table, and a
 * finished stroke goes to the step functions chosen by initModeFunc() for the mode. gameEnd()
 * closes the match through another such step, and replay() resets the same objects for a new one.
 * Turn, pause and shot counts live in the shared G().match, so the order of resets matters.
 */
#include "app/views/MainScene.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/data/Globals.h"
#include "app/data/LevelData.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/entity/AIPlayer.h"
#include "app/entity/AITable.h"
#include "app/entity/Ball.h"
#include "app/entity/Cue.h"
#include "app/entity/MatchRules.h"
#include "app/entity/TablePopups.h"
#include "app/util/AudioUtil.h"
#include "app/util/AutomationHooks.h"
#include "app/util/CoreHelpers.h"
#include "app/util/DefaultUtil.h"
#include "app/util/UI.h"
#include "app/util/Util.h"
#include "app/views/Autopilot.h"
#include "app/views/LevelBalls.h"
#include "app/views/ResultTargets.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "packages/mvc/AppBase.h"
#include "packages/mvc/SceneBase.h"

namespace game {

using eng::Vec2;

MainScene* MainScene::self_ = nullptr;
float MainScene::DY = 0;
// When set, gameEnd() calls it and openResult() opens nothing, so a self-playing run can start the
// next match without a dialog in the way. The mode's end step still runs, so level progress is
// stored in that case too.
std::function<void(bool won)> MainScene::onMatchEnd;
std::function<void(const MainScene::StrokeEnd&)> MainScene::onStroke;

namespace {

constexpr const char* kUpdateKey = "matchUpdate";
// Shared by showResultDialog(), replay() and clear(), so a result still waiting for pop-ups to
// vanish can be cancelled before it opens over a new match.
constexpr const char* kResultWaitKey = "tag333";

// The views the back key closes, in that order. The new-cue dialog opens over
// the cue chooser and closes before it.
constexpr const char* kCardViews[] = {"GetNewCue", "InfoView", "ChooseCue", "LevelUp"};

// Gives null both when no child has the name and when the child is not a ViewBase, so callers need
// one test.
ViewBase* childView(eng::Node* screen, const char* name) {
  return dynamic_cast<ViewBase*>(screen->getChildByName(name));
}

void slide(eng::Node* node, Vec2 to, float seconds) {
  if (!node) return;
  // A slide still running would go on moving the node towards its old target, so it is dropped
  // before the new one begins.
  node->stopAllActions();
  node->runAction(eng::MoveTo::create(seconds, to));
}

}  // namespace

// [SECTION] construction ----------------------------------------------------------------

MainScene::MainScene() : notices_(std::make_unique<MatchNotices>(*this)) {}

MainScene::~MainScene() {
  if (self_ == this) self_ = nullptr;
  // Cleared only while it still points here; if another screen has registered itself in the
  // meantime, its registration stays.
  if (Table::MainScene == static_cast<TableHost*>(this)) Table::MainScene = nullptr;
  // The hooks hold lambdas that capture this, and buildMatch() is what installs them. They have to
  // go before the object does, or a later call would reach a destroyed screen.
  if (built_) {
    auto& hooks = AutomationHooks::instance();
    hooks.table = nullptr;
    hooks.players = nullptr;
    hooks.tableCommand = nullptr;
  }
}

// Vertical shift for the children of the background. Up to a height of 780 it is half the
// difference from 720: 720 gives 0 and 640 gives (720 - 640) / 2 = 40. Taller windows take a fixed
// 30.
float MainScene::dyForHeight(float h) { return h > 780 ? 30.0f : (720.0f - h) / 2.0f; }

// Fixes the mode's rules as stored functions, so update(), addBallToHome() and gameEnd() need no
// mode switch of their own. It reads the mode and the online flag once, so both must be set before
// onCreate() runs.
void MainScene::initModeFunc() {
  const auto& m = G().match;
  const auto steps = MatchRules::stepsFor(m.cur_mode);
  addBallStep_ = steps.addBallToHome;
  afterShotStep_ = steps.afterShot;
  // The end step: online any mode, else the mode's own.
  if (m.isOnLine) {
    gameEndStep_ = [this](bool won) {
      // Online the frame update stops as soon as the match ends. This also clears updating_, which
      // is how replay() knows it has to schedule the update again.
      unScheduleGame();
      showResultDialog([this, won] {
        openResult("OnlineResult", [this, won](ViewBase* v) {
          if (auto* t = dynamic_cast<PlayersResultTarget*>(v)) t->setPlayer(PlayerSelf_.get(), AIPlayer_.get(), won);
        });
      });
      closeDialog();
    };
  } else if (m.cur_mode == mode_singS) {
    gameEndStep_ = [this](bool won) {
      showResultDialog([this, won] {
        openResult("GameResult", [this, won](ViewBase* v) {
          if (auto* t = dynamic_cast<PlayersResultTarget*>(v)) t->setPlayer(PlayerSelf_.get(), AIPlayer_.get(), won);
        });
      });
      closeDialog();
    };
  } else if (m.cur_mode == mode_level) {
    gameEndStep_ = [this](bool passed) {
      // The level's new state and the result's experience and coins are one write.
      DefaultUtil::Batch batch;
      const int level = G().match.curLevel;
      const std::string id = levelAnalyticsName(level);
      // Shots remaining out of the level's allowance: with cueNum 12 and curCueNum 9 the result
      // receives 3.
      const int shotsLeft = G().match.cueNum - G().match.curCueNum;
      auto& progress = LevelData();
      // Read before the progress is changed below. State 0 is open but not yet passed, so passing
      // a level again neither unlocks nor counts anything a second time.
      const bool firstPass = progress.state(level) == 0;
      const LevelFail reason = passed || !PlayerSelf_ ? LevelFail::None : PlayerSelf_->levelFail;
      // No score pop-ups in a level: the result opens at once.
      openResult("LevelResult", [passed, firstPass, shotsLeft, reason](ViewBase* v) {
        if (auto* t = dynamic_cast<LevelResultTarget*>(v)) t->setResult(passed, firstPass, shotsLeft, reason);
      });
      if (passed) {
        // state() takes the level number, while LevelState is indexed from zero. A first pass of
        // level 5 sets entry 4 to 1 and, if level 6 is still at -1, sets entry 5 to 0 to open it.
        // The MaxLevel test keeps the last level from reaching past the end.
        if (firstPass) {
          progress.LevelState[static_cast<size_t>(level - 1)] = 1;
          if (level < MaxLevel && progress.state(level + 1) == -1) {
            progress.LevelState[static_cast<size_t>(level)] = 0;
            ++progress.minLockLv;
          }
          ++progress.totalPassLv;
          saveLevelState();
        }
        AppUtil::commitLevelFinish(id);
      } else {
        AppUtil::commitLevelFail(id);
      }
      // Help opened during play would otherwise remain on screen together with the result.
      if (auto* help = childView(this, "HelpLayer")) help->close();
      closeDialog();
    };
  } else {
    gameEndStep_ = [this](bool won) {
      // Taken now and carried by value, because the dialog may open several polls later and should
      // show the score as it stood when the match ended.
      const int score = PlayerSelf_ ? PlayerSelf_->score : 0;
      showResultDialog([this, won, score] {
        openResult("DialogWin", [won, score](ViewBase* v) {
          if (auto* t = dynamic_cast<WinResultTarget*>(v)) t->setResult(won, score);
        });
      });
      closeDialog();
    };
  }
}

// Prepares what needs no physics world. Table and players wait for buildMatch(), since the parent
// scene is asked for its world there. The level rack source is set here so that it is in place
// before the table is created.
void MainScene::onCreate() {
  self_ = this;
  DY = 0;
  initModeFunc();
  Player::initModeFunc();
  Table::levelRackSource = &LevelBalls::currentRack;
  Bg = get_child(this, "Scene.bg");
  // Later code uses Bg without a test in many places, so a layout lacking it stops the screen
  // here.
  if (!Bg) throw std::runtime_error("MainScene/MainScene: the layout has no \"Scene/bg\"");
  UI::moveCenter(Bg);
  DY = dyForHeight(eng::Director::getInstance().getVisibleSize().height);
  // The whole screen draws at global z -10, the table's own level, so the
  // table (local z 10 on the background) comes out above the background.
  setGlobalZOrder(-10);

  forcebtn = Bg->getChildByName("forcebtn");
  angleBtn = Bg->getChildByName("angleBtn");
  if (auto* w = dynamic_cast<eng::ui::Widget*>(forcebtn)) w->setTouchEnabled(true);

  if (auto* gear = dynamic_cast<eng::ui::Widget*>(Bg->getChildByName("settingbtn"))) {
    gear->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType t) {
      if (t == eng::ui::TouchEventType::Ended) settingbtn();
    });
  }
  if (auto* cue = dynamic_cast<eng::ui::Widget*>(Bg->getChildByName("cuebtn"))) {
    cue->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType t) {
      if (t == eng::ui::TouchEventType::Began) AudioUtil::btnpressEffect();
      // The press sound comes on touch down, the chooser on release. A result dialog on screen
      // blocks the chooser from opening over it.
      if (t == eng::ui::TouchEventType::Ended && !hasResultDialog()) openOver("ChooseCue");
    });
  }
  for (const char* overlay : {"Scene.uilayout", "Scene.settinglayout"})
    if (eng::Node* n = get_child(this, overlay)) n->setGlobalZOrder(kOverlayZ);
  Gasserbtn = GasserBtn::create();
  Gasserbtn->initBtn(Bg->getChildByName("gasserbtn"), get_child(this, "Scene.uilayout"), this);
  initSettinBtn();
}

// Builds table, players and hooks once; built_ turns later calls into no-ops, so re-entering the
// screen keeps the same objects. Without a physics world it returns before setting built_, leaving
// Table empty for onEnter() to notice and allowing another try on the next entry.
void MainScene::buildMatch() {
  if (built_) return;
  auto* scene = dynamic_cast<SceneBase*>(getParent());
  if (!scene || !scene->getPhysicsWorld()) {
    eng::log("MainScene: no physics world to build the table in");
    return;
  }
  built_ = true;
  eng::PhysicsWorld& world = *scene->getPhysicsWorld();
  layer_ = PhysicsLayer::create(world);
  addChild(layer_);

  // The table precedes the players because PlayerSelf_->init() is given a pointer to it.
  Table = Table::create(world);
  Table->setLocalZOrder(10);
  // Centred across the background, 120 points above its lower edge.
  Table->setPosition(Bg->getContentSize().width / 2, 120 + Table->getContentSize().height / 2);
  Bg->addChild(Table);
  prompts_ = eng::Node::create();
  prompts_->setName("prompts");
  prompts_->setGlobalZOrder(kPromptZ);
  Table->addChild(prompts_);
  eng::Node* combo = get_child(this, "Scene.combo");
  if (combo) combo->setGlobalZOrder(kPromptZ);
  TablePopups::setCombo(combo);
  Table->setMainScene(this);

  const int mode = G().match.cur_mode;
  if (mode == mode_level) initModeChangePlayer();
  else if (mode == mode_sing9) initMode9Player();
  else initMode8Player();
  if (PlayerSelf_ && Gasserbtn) PlayerSelf_->setGasserBtn(Gasserbtn.get());

  // Runs after the table and panels are in place so that they shift together. A second run would
  // add DY again; the built_ guard prevents that.
  resetSizePos();
  setLanguage();
  installHooks();
}

// Attaches a player to its panel, or to the screen when the layout has no such panel. The parent
// takes a shared reference, so the node tree and the member pointer both keep the player alive.
// Mirroring flips the player horizontally with a scale of -1.
void MainScene::placePlayer(Player* player, eng::Node* home, Vec2 at, bool mirrored) {
  player->setPosition(at);
  if (mirrored) player->setScaleX(-1);
  if (home) home->addChild(player->shared_from_this());
  else addChild(player->shared_from_this());
  player->setHome(home)->setMainScene(this);
}

// Set-up for two facing panels, used for each mode other than level and nine-ball. Widgets of the
// other layouts are removed from the background, so later lookups by name return null for them and
// the callers' null tests matter.
void MainScene::initMode8Player() {
  for (const char* n : {"player_mode_9", "cueNum", "levelNum"})
    if (eng::Node* c = Bg->getChildByName(n)) c->removeFromParent();
  if (eng::Node* vs = Bg->getChildByName("vs_box")) vs->setVisible(true);
  eng::Node* p1 = Bg->getChildByName("player1");
  eng::Node* p2 = Bg->getChildByName("player2");
  if (p1) p1->setVisible(true);
  if (p2) p2->setVisible(true);
  AIPlayer_ = AIPlayer::create(G().player.CurPlayer);
  placePlayer(AIPlayer_.get(), p2, {350, 40}, true);
  PlayerSelf_ = PlayerSelf::create(G().player.headimage);
  placePlayer(PlayerSelf_.get(), p1, {350, 40}, false);
  AIPlayer_->init(kAIStepInterval);
  PlayerSelf_->init(Table.get(), forcebtn, angleBtn, Bg->getChildByName("forceinfo"));
}

// Both players share one panel here, at x 895 and x 72, and neither is mirrored. initHome() comes
// last because it draws balls into the home of PlayerSelf_, which must exist by then.
void MainScene::initMode9Player() {
  for (const char* n : {"player2", "player1", "cueNum", "levelNum", "vs_box"})
    if (eng::Node* c = Bg->getChildByName(n)) c->removeFromParent();
  eng::Node* panel = Bg->getChildByName("player_mode_9");
  if (panel) panel->setVisible(true);
  AIPlayer_ = AIPlayer::create(G().player.CurPlayer);
  placePlayer(AIPlayer_.get(), panel, {895, 40}, false);
  PlayerSelf_ = PlayerSelf::create(G().player.headimage);
  placePlayer(PlayerSelf_.get(), panel, {72, 40}, false);
  AIPlayer_->init(kAIStepInterval);
  PlayerSelf_->init(Table.get(), forcebtn, angleBtn, Bg->getChildByName("forceinfo"));
  initHome();
}

// A level has no opponent, so AIPlayer_ stays null. getCurPlayer() then gives PlayerSelf_ whatever
// the turn flag says, and getAnotherPlayer() gives null; callers have to allow for that.
void MainScene::initModeChangePlayer() {
  for (const char* n : {"player2", "vs_box", "player_mode_9"})
    if (eng::Node* c = Bg->getChildByName(n)) c->removeFromParent();
  if (auto* help = dynamic_cast<eng::ui::Widget*>(get_child(Bg, "cueNum.helpbtn"))) {
    help->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType t) {
      if (t != eng::ui::TouchEventType::Ended || hasResultDialog()) return;
      openOver("HelpLayer");
      AudioUtil::btnpressEffect();
    });
  }
  eng::Node* p1 = Bg->getChildByName("player1");
  // The panel is hidden but kept, because it still serves as the player's home node.
  if (p1) p1->setVisible(false);
  PlayerSelf_ = PlayerSelf::create(G().player.headimage);
  placePlayer(PlayerSelf_.get(), p1, {350, 40}, false);
  PlayerSelf_->init(Table.get(), forcebtn, angleBtn, Bg->getChildByName("forceinfo"));
  showCueNum();
}

void MainScene::resetSizePos() {
  if (DY == 0) return;
  // Moves direct children only; whatever hangs below them, such as players in their panels,
  // follows its parent. Positions set later in the same space must add DY themselves, as
  // setBtnShow() and putControlsAway() do.
  for (const auto& child : Bg->getChildren()) child->setPositionY(child->getPositionY() + DY);
}

void MainScene::setLanguage() {
  auto& tishi = G().ui.tishiInfo;
  // The order is a contract: entry i becomes tishiInfo[i + 1]. string_GameYouBreak is at index 4
  // and so is read as tishiInfo[5] in initPlayerData(), with string_GameOpBreak next as
  // tishiInfo[6]. Reordering the list would change which message appears.
  const int ids[tishi_count] = {string_GameYouTurn,  string_GameOpTurn, string_GameContinue, string_GameFoul,
                                string_GameYouBreak, string_GameOpBreak, string_TimeOut,     string_sfscore,
                                string_youplace,     string_youaddscore};
  for (int i = 0; i < tishi_count; ++i) tishi[i + 1] = dtq_language(ids[i]);
  if (menuPanel) {
    const std::pair<const char*, int> labels[] = {
        {"back", string_Back}, {"music", string_Music}, {"sound", string_Sound}, {"replay", string_Replay}};
    for (const auto& [button, id] : labels)
      if (eng::Node* b = menuPanel->getChildByName(button)) UI::setNodeString(b->getChildByName("text"), dtq_language(id));
  }
  const int levels[3] = {string_Easy, string_Medium, string_Hard};
  for (int i = 0; i < 3; ++i) G().player.robotName[i + 1] = dtq_language(string_Robot) + " - " + dtq_language(levels[i]);
  // Online the name field is left alone, so the opponent's name is not replaced by a robot's. The
  // level is clamped because it indexes robotName, whose entries are filled from 1.
  if (AIPlayer_ && AIPlayer_->Home && !G().match.isOnLine) {
    const int level = std::clamp(G().player.singleLevel, easy, hard);
    UI::setNodeString(AIPlayer_->Home->getChildByName("name_ai"), G().player.robotName[level]);
  }
  if (G().match.cur_mode == mode_level && Bg) showCueNum();
}

// Order matters: the match is built, the controls are parked off the window without a slide, the
// constants are reset, and then the opening begins. If the table could not be built, the rest is
// skipped, since onInit() uses it without a test.
void MainScene::onEnter() {
  ViewBase::onEnter();
  buildMatch();
  if (!Table) return;
  putControlsAway(false);
  constantsInit();
  onInit();
  if (G().match.isOnLine) {
    if (!Util::isNetworkConnected()) {
      G().match.isNetWork = false;
      setNetWorkState(G().player.UserName, false);
    } else {
      G().match.isNetWork = true;
    }
  }
}

// Gives automation a view of the table, the players and the stored record, and a way to send
// commands. The three lambdas capturing this are cleared in clear() and in the destructor; the
// record hook captures nothing and may stay.
void MainScene::installHooks() {
  auto& hooks = AutomationHooks::instance();
  hooks.table = [this] { return Table ? Table->dumpState() : nlohmann::json(); };
  hooks.players = [this] {
    auto list = nlohmann::json::array();
    if (PlayerSelf_) list.push_back(PlayerSelf_->playerJson());
    if (AIPlayer_) list.push_back(AIPlayer_->playerJson());
    return list;
  };
  hooks.record = [] { return recordToJson(); };
  hooks.tableCommand = [this](const std::string& name, const std::vector<std::string>& args) {
    return tableCommand(name, args);
  };
}

// [SECTION] opening ----------------------------------------------------------------------------

void MainScene::onInit() {
  if (G().match.cur_mode == mode_level && refuseBrokenLevel()) return;
  ended = false;
  ++matchesStarted;
  // The numbers on the table at the start are the reference for ballAccountingProblem() after each
  // stroke. Code that takes a ball off outside play has to refresh it, as tableCommand() does.
  rack = Table->ballNumbers();
  auto banner = eng::Sprite::create("game/Ready.png");
  banner->setPosition(kReadyAt);
  banner->setName("ready");
  banner->setGlobalZOrder(kPromptZ);
  Table->addChild(banner, 30);
  std::weak_ptr<eng::Node> weak = weak_from_this();
  // Identifies this opening. If it is number 1 and a replay starts number 2 while the banner is
  // still running, the first banner's callback finds 2 instead of 1 and leaves the new match
  // alone.
  const int opening = matchesStarted;
  banner->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::ScaleTo::create(kReadyTime, 1.4f), eng::FadeTo::create(kReadyTime, 120)),
      eng::CallFunc::create([weak, opening] {
        auto self = weak.lock();
        auto* screen = static_cast<MainScene*>(self.get());
        // A replay during the banner starts an opening of its own.
        if (!screen || screen->matchesStarted != opening) return;
        // Chooses who breaks, and must come before getCurPlayer() below, which reads that choice.
        screen->initPlayerData();
        screen->stopAllActions();
        Player* breaker = screen->getCurPlayer();
        const int mode = G().match.cur_mode;
        if (breaker) {
          breaker->setMoveWhite(mode == mode_singS ? 3 : mode == mode_level ? 0 : 1);
          if (mode == mode_singS) breaker->showSnokerHomeBall(G().match.curGoalNum);
        }
        const auto angle = screen->addTutorial();
        if (breaker) breaker->turnSelfDoing(false, angle);
        // After a replay the update may still be scheduled from the previous match; the flag keeps
        // it from being scheduled a second time.
        if (!screen->updating_) {
          screen->updating_ = true;
          screen->Bg->scheduleUpdate([screen](float) { screen->update(); }, 1, kUpdateKey);
        }
      }),
      eng::RemoveSelf::create()));

  if (G().match.cur_mode == mode_level) {
    AppUtil::commitLevelStart(levelAnalyticsName(G().match.curLevel));
  } else {
    addData(1, 1, true);
  }
}

// Returns true when the level's data cannot be read, in which case the opening must not go on.
// With ended set, curPlayerDoing() and gameEnd() do nothing, and since no banner is created, this
// opening schedules no update either.
bool MainScene::refuseBrokenLevel() {
  std::string error;
  if (LevelBalls::read(G().match.curLevel, error)) return false;
  // Nothing is played, judged or stored: the person reads why and is taken
  // back to the level select.
  eng::log("level %d cannot be played: %s", G().match.curLevel, error.c_str());
  ended = true;
  if (Table::Cue) Table::Cue->setShow(false);
  auto note = UI::toastInfo2Str(promptNode(), dtq_language(string_LevelBroken), 100, eng::Color3B{255, 255, 255},
                                kBrokenLevelAt, dtq_language(string_LevelBroken2));
  if (note) note->setName("levelBroken");
  // The return to the level list is delayed so the message can be read. The weak reference lets
  // the callback do nothing if the screen has gone by then.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  runAction(eng::Sequence::create(eng::DelayTime::create(kBrokenLevelTime), eng::CallFunc::create([weak] {
    if (auto self = weak.lock())
      if (AppBase* app = static_cast<MainScene*>(self.get())->getApp()) app->replaceScene("LevelScene");
  })));
  return true;
}

// Settles the first turn. In a level it belongs to the person; elsewhere a draw of 1 or 2 gives
// either side an even chance and shows the matching break message.
void MainScene::initPlayerData() {
  auto& m = G().match;
  if (m.cur_mode == mode_level) {
    m.cur_player = player_people;
    return;
  }
  if (eng::randomInt(1, 2) == 1) {
    m.cur_player = player_people;
    toastInfo(G().ui.tishiInfo[5], std::nullopt);
  } else {
    m.cur_player = player_AI;
    toastInfo(G().ui.tishiInfo[6], std::nullopt);
  }
}

// [SECTION] update and turns ---------------------------------------------------------------------

void MainScene::update() {
  if (G().match.isPause || !Table) return;
  if (Table->update()) {
    ++counters.strokes;
    StrokeEnd report;
    report.problem = Table->ballAccountingProblem(rack);
    if (!report.problem.empty()) {
      ++counters.unaccounted;
      if (counters.firstProblem.empty()) counters.firstProblem = report.problem;
      eng::log("MainScene: after stroke %d: %s", counters.strokes, report.problem.c_str());
    }
    // Shooter, foul count and side are read before the after-shot step, so the report describes
    // the player who was up for this stroke even if that step changes the turn.
    Player* shooter = getCurPlayer();
    const int foulsBefore = shooter ? shooter->foulStrokes : 0;
    report.byPeople = G().match.cur_player == player_people;
    if (!report.byPeople && AIPlayer_) {
      report.aiVariant = aiVariantName(AIPlayer_->getVariant());
      report.aiCue = G().player.AICue;
    }
    // counters.potted is a running total raised by addBallToHome(), so the stroke's share is a
    // difference: 5 now against 3 at the last stroke reports 2.
    report.potted = counters.potted - pottedBefore_;
    pottedBefore_ = counters.potted;
    resetRedPos();
    // Skipped once the match has ended, so a last stroke cannot set off another turn.
    if (afterShotStep_ && !ended) afterShotStep_(*this);
    // A foul shows as a rise in the shooter's own count during the step above, for example from 1
    // to 2. This therefore cannot be evaluated before the step has run.
    report.foul = shooter && shooter->foulStrokes > foulsBefore;
    if (onStroke) onStroke(report);
  }
  PhysicsLayer::playFrameCollisionSound();
  if (autopilot_ && PlayerSelf_ && !ended && G().match.cur_player == player_people) autopilot_->frame(*PlayerSelf_);
}

// Falls back to the person when there is no computer player, so in a level the turn flag cannot
// lead to a null opponent.
Player* MainScene::getCurPlayer() {
  if (G().match.cur_player == player_people || !AIPlayer_) return PlayerSelf_.get();
  return AIPlayer_.get();
}

Player* MainScene::getAnotherPlayer() {
  if (!AIPlayer_) return nullptr;
  return G().match.cur_player == player_people ? static_cast<Player*>(AIPlayer_.get()) : PlayerSelf_.get();
}

// Hands the table to the player whose turn it is. After a dropped cue ball the cue is hidden first
// and the ball then put back. An ended match starts no further turn.
void MainScene::curPlayerDoing(bool whiteDropped) {
  if (ended) return;
  Player* p = getCurPlayer();
  if (!p) return;
  p->turnSelfDoing(whiteDropped);
  if (whiteDropped && Table) {
    if (Table::Cue) Table::Cue->setShow(false);
    // The table shows the cue again once the cue ball is back on its spot.
    Table->whiteballReset();
  }
}

void MainScene::addBallToHome(Ball* ball) {
  if (!ball) return;
  // Counted whether or not the mode has a step for it, since update() derives the stroke's potted
  // number from this total.
  ++counters.potted;
  if (addBallStep_) addBallStep_(*this, ball->num);
}

// [SECTION] controls ---------------------------------------------------------------------------------

void MainScene::setBtnShow(bool show) {
  auto* wheel = angleBtn ? dynamic_cast<eng::ui::Widget*>(angleBtn->getChildByName("angleBtn")) : nullptr;
  auto* force = dynamic_cast<eng::ui::Widget*>(forcebtn);
  // Asking to show the controls has an effect only on the person's turn. On the computer's turn
  // the same call disables touch and slides them out.
  const bool on = show && G().match.cur_player == player_people;
  if (wheel) wheel->setTouchEnabled(on);
  if (force) force->setTouchEnabled(on);
  // The shown positions are layout coordinates from before the vertical shift, hence the added DY.
  if (angleBtn) slide(angleBtn, (on ? kWheelShown : parkedAt(angleBtn, kWheelShown, false)) + Vec2{0, DY}, kControlSlide);
  if (forcebtn) slide(forcebtn, (on ? kForceShown : parkedAt(forcebtn, kForceShown, true)) + Vec2{0, DY}, kControlSlide);
}

// Finds the x at which a control lies wholly outside the window with a margin of 8, keeping the
// shown y. With the left edge at -100 and the box reaching 40 right of its position, x is -100 -
// 40 - 8 = -148, so the box ends at -108. With the right edge at 1200 and 60 to the left, x is
// 1268 and the box begins at 1208.
Vec2 MainScene::parkedAt(const eng::Node* control, Vec2 shown, bool leftOfTheWindow) {
  constexpr float kMargin = 8;  // design points between the canvas's edge and the control
  const eng::Node* parent = control ? control->getParent() : nullptr;
  if (!parent) return shown;
  // The control's box about its position, in the parent's space.
  const eng::Rect box = control->getBoundingBox();
  const float leftOfPos = control->getPositionX() - box.minX(), rightOfPos = box.maxX() - control->getPositionX();
  const float visibleW = eng::Director::getInstance().getVisibleSize().width;
  // The window edge is converted into the parent's space because the background is centred and its
  // origin need not coincide with the window's.
  const float edge = parent->convertToNodeSpace(Vec2(leftOfTheWindow ? 0 : visibleW, 0)).x;
  return {leftOfTheWindow ? edge - rightOfPos - kMargin : edge + leftOfPos + kMargin, shown.y};
}

void MainScene::putControlsAway(bool animated) {
  // A slide in progress would overwrite the positions set below on the next frame.
  for (eng::Node* n : {angleBtn, forcebtn})
    if (n) n->stopAllActions();
  if (animated) {
    setBtnShow(false);
    return;
  }
  if (angleBtn) angleBtn->setPosition(parkedAt(angleBtn, kWheelShown, false) + Vec2{0, DY});
  if (forcebtn) forcebtn->setPosition(parkedAt(forcebtn, kForceShown, true) + Vec2{0, DY});
}

// Returns the cue-ball contact marker to the centre and its angle to zero, so spin chosen for one
// stroke does not carry into the next.
void MainScene::resetRedPos() {
  G().match.gasserAngle = 0;
  if (Gasserbtn) Gasserbtn->setGasserPos(GasserBtn::kButtonCentre, 0);
}

void MainScene::setGasserbtnPoint() {
  if (Gasserbtn) {
    Gasserbtn->setGasserbtnPoint();
    return;
  }
  // Without the button the point is drawn directly, with both coordinates between -150 and 150.
  G().match.gasserPoint = {float(eng::randomInt(-150, 150)), float(eng::randomInt(-150, 150))};
}

// [SECTION] end of match --------------------------------------------------------------------------------

void MainScene::gameEnd(bool won) {
  if (ended) return;
  ended = true;
  if (onMatchEnd) onMatchEnd(won);
  if (gameEndStep_) gameEndStep_(won);
}

bool MainScene::hasResultDialog() { return getChildByTag(kResultDialogTag) != nullptr; }

void MainScene::openResult(const std::string& view, std::function<void(ViewBase*)> setUp) {
  // Self-play replays instead of asking for a dialog.
  if (onMatchEnd) return;
  clearPrompts();
  ViewPtr v = openOver(view);
  if (!v) return;
  // The tag is what hasResultDialog() tests and what replay() uses to find the dialog and remove
  // it, so a result view opened in another way would not block the menu.
  v->setTag(kResultDialogTag);
  if (setUp) setUp(v.get());
}

ViewPtr MainScene::openOver(const std::string& view) {
  ViewPtr v = addView(view);
  if (v) v->setGlobalZOrder(kOverlayZ);
  return v;
}

// Polls until the score text, the particles and the combo display are gone, then opens the result
// once. The wait is keyed, so it can be cancelled before it fires.
void MainScene::showResultDialog(std::function<void()> open) {
  std::weak_ptr<eng::Node> weak = weak_from_this();
  schedule(
      [weak, open](float) {
        auto self = weak.lock();
        auto* screen = static_cast<MainScene*>(self.get());
        if (!screen || !screen->Table) return;
        eng::Node* table = screen->Table.get();
        eng::Node* combo = TablePopups::combo();
        if (table->getChildByName(TablePopups::kScoreTextName) || table->getChildByName(TablePopups::kParticleName) ||
            (combo && combo->isVisible()))
          return;
        screen->unschedule(kResultWaitKey);
        open();
      },
      kResultWaitInterval, kResultWaitKey);
}

// Clears away views that would lie over a result. If the button's own layer is open, the function
// stops there and leaves the menu as it is; otherwise an open menu is closed and the pause it set
// is lifted.
void MainScene::closeDialog() {
  for (const char* name : {"InfoView", "ChooseCue"})
    if (auto* v = childView(this, name)) v->close();
  if (Gasserbtn && Gasserbtn->isShowLayer()) return;
  if (menuShown()) {
    G().match.isPause = false;
    hideMenuLayer();
  }
}

void MainScene::showCueNum() {
  if (!Bg) return;
  const auto& m = G().match;
  UI::setNodeString(get_child(Bg, "cueNum.text"), dtq_language(string_Cue) + "    " + std::to_string(m.curCueNum) +
                                                      "/" + std::to_string(m.cueNum));
  UI::setNodeString(get_child(Bg, "levelNum.text"), dtq_language(string_Mission) + "  " + std::to_string(m.curLevel));
}

void MainScene::showInfoView(int headimage, bool type, const StatisticsList& single, const StatisticsList& online) {
  if (hasResultDialog()) return;
  ViewPtr v = openOver("InfoView");
  if (auto* t = dynamic_cast<InfoViewTarget*>(v.get())) t->setInfo(headimage, type, single, online);
}

// [SECTION] replay ----------------------------------------------------------------------------------

void MainScene::replay() {
  if (!Table) return;
  constantsInit();
  Util::removeReceiveDialog();
  AIStop();
  // A new match: the computer takes up the difficulty chosen now (its
  // decision, cue and shown name), as it does when the screen is built.
  if (AIPlayer_) AIPlayer_->init(kAIStepInterval);
  unschedule(kResultWaitKey);
  // Prompts of the match that ended (shown or still waiting) do not carry over.
  clearPrompts();
  if (eng::Node* dialog = getChildByTag(kResultDialogTag)) dialog->removeFromParent();
  Table->reInit();
  if (PlayerSelf_) {
    // The person's data is reset before initHome(), which draws the homes for the new match.
    PlayerSelf_->initData();
    PlayerSelf_->setMoveWhite(0);
  }
  initHome();
  putControlsAway(false);
  resetRedPos();
  if (Gasserbtn) Gasserbtn->removeTutorial();
  onInit();
  // The menu's replay button hides the menu without lifting the pause, so it is lifted here;
  // otherwise update() would return at once in the new match.
  G().match.isPause = false;
  // Contacts still pending from the last match belong to bodies that are
  // gone (and whose addresses new bodies may take): forget them all.
  PhysicsLayer::resetCollisionCount();
  if (G().match.cur_mode == mode_level) {
    // initHome() has already drawn the counter, so after zeroing the count the label is drawn
    // again.
    G().match.curCueNum = 0;
    showCueNum();
  }
  // Online the update stops with the match; a new match needs it again.
  if (!updating_ && Bg) {
    updating_ = true;
    Bg->scheduleUpdate([this](float) { update(); }, 1, kUpdateKey);
  }
}

void MainScene::AIStop() {
  if (!AIPlayer_) return;
  AIPlayer_->AIStop();
  AIPlayer_->setMoveWhite(0);
}

// Puts the home displays in their starting state: seven empty slots for both sides in eight-ball,
// balls 1 to 9 in the matching slots in nine-ball, and the shot counter in a level. Other modes
// need nothing here.
void MainScene::initHome() {
  const int mode = G().match.cur_mode;
  if (mode == mode_sing8) {
    for (Player* p : {static_cast<Player*>(PlayerSelf_.get()), static_cast<Player*>(AIPlayer_.get())})
      if (p)
        for (int slot = 1; slot <= 7; ++slot) p->hidehomeBall(slot);
  } else if (mode == mode_sing9) {
    if (PlayerSelf_)
      for (int n = 1; n <= 9; ++n) PlayerSelf_->showhomeBall(n, n);
  } else if (mode == mode_level) {
    showCueNum();
  }
}

// [SECTION] menu and back key ---------------------------------------------------------------------

void MainScene::bindMenuButton(eng::Node* button, std::function<void()> onRelease) {
  auto* w = dynamic_cast<eng::ui::Widget*>(button);
  if (!w) return;
  w->addTouchEventListener([w, onRelease](eng::ui::Widget*, eng::ui::TouchEventType t) {
    switch (t) {
      case eng::ui::TouchEventType::Began:
        AudioUtil::playEffect(Sound_btnpress);
        w->setOpacity(125);
        break;
      case eng::ui::TouchEventType::Moved:
        break;
      case eng::ui::TouchEventType::Canceled:
        w->setOpacity(255);
        break;
      case eng::ui::TouchEventType::Ended:
        w->setOpacity(255);
        onRelease();
        break;
    }
  });
}

void MainScene::initSettinBtn() {
  setlayout = get_child(this, "Scene.settinglayout");
  if (!setlayout) return;
  setlayout->setVisible(false);
  // Shifts the layer by the height difference from 960, so a window 720 high puts it at -240 and
  // one 960 high at 0.
  setlayout->setPosition(0, eng::Director::getInstance().getVisibleSize().height - 960);
  eng::Node* normal = setlayout->getChildByName("menubtn");
  eng::Node* online = setlayout->getChildByName("menubtn_2");
  if (G().match.isOnLine) {
    if (normal) normal->removeFromParent();
    // The online panel takes over the usual name after the other has been removed, so one lookup
    // name serves both kinds of match.
    if (online) online->setName("menubtn");
    menuPanel = online;
  } else {
    if (online) online->removeFromParent();
    menuPanel = normal;
  }
  if (!menuPanel) return;
  menuPanel->setPosition(kMenuClosed);
  menuPanel->setVisible(false);
  // A touch released on the layer outside the panel closes the menu.
  if (auto* layer = dynamic_cast<eng::ui::Widget*>(setlayout)) {
    layer->setTouchEnabled(true);
    layer->addTouchEventListener([this, layer](eng::ui::Widget*, eng::ui::TouchEventType t) {
      if (t != eng::ui::TouchEventType::Ended || !menuPanel) return;
      const Vec2 p = layer->getTouchEndPosition();
      // The touch point is converted to the layer's space because the panel's bounding box is
      // expressed in its parent's coordinates. A release inside the panel is left to its buttons.
      if (menuPanel->getBoundingBox().contains(setlayout->convertToNodeSpace(p))) return;
      G().match.isPause = false;
      hideMenuLayer();
    });
  }
  bindMenuButton(menuPanel->getChildByName("back"), [this] {
    // The update stops before the advert starts, so the match does not play on behind it. The
    // screen may be gone when the advert ends, hence the weak reference.
    unScheduleGame();
    std::weak_ptr<eng::Node> weak = weak_from_this();
    AppUtil::showInterstitialAdvWithFun([weak] {
      if (auto self = weak.lock()) static_cast<MainScene*>(self.get())->BackScene();
    });
  });
  bindMenuButton(menuPanel->getChildByName("replay"), [this] {
    hideMenuLayer();
    std::weak_ptr<eng::Node> weak = weak_from_this();
    AppUtil::showInterstitialAdvWithFun([weak] {
      if (auto self = weak.lock()) static_cast<MainScene*>(self.get())->replay();
    });
  });
  bindMenuButton(menuPanel->getChildByName("sound"), [this] {
    AudioUtil::changeSound();
    refreshMenuIcons();
    // Played after the switch, so this call already runs under the new setting.
    AudioUtil::playEffect(Sound_btnpress);
  });
  bindMenuButton(menuPanel->getChildByName("music"), [this] {
    AudioUtil::changeMusic();
    refreshMenuIcons();
  });
  refreshMenuIcons();
}

void MainScene::refreshMenuIcons() {
  if (!menuPanel) return;
  const auto& s = G().settings;
  auto icon = [this](const char* button) {
    return dynamic_cast<eng::ui::ImageView*>(get_child(menuPanel, std::string(button) + ".icon"));
  };
  if (auto* i = icon("sound"))
    i->loadTexture(s.IsSound ? "MainScene/voice_button_open.png" : "MainScene/voice_button_close.png");
  if (auto* i = icon("music"))
    i->loadTexture(s.IsMusic ? "MainScene/music_button_open.png" : "MainScene/music_button_close.png");
}

bool MainScene::menuShown() const { return setlayout && setlayout->isVisible(); }

void MainScene::settingbtn() {
  if (hasResultDialog() || !setlayout || !menuPanel) return;
  // Offline the open menu pauses the match; online it keeps running, since the other side does not
  // wait.
  if (!G().match.isOnLine) G().match.isPause = true;
  // Also drops a closing slide still under way, whose last step would hide the layer just opened.
  menuPanel->stopAllActions();
  menuPanel->runAction(eng::MoveTo::create(kMenuSlide, kMenuOpen));
  setlayout->setVisible(true);
  menuPanel->setVisible(true);
  AudioUtil::playEffect(Sound_btnpress);
}

// Slides the panel out and hides the layer at the end, so menuShown() stays true during the slide.
// The pause is not touched here; callers that resume play must clear it themselves.
void MainScene::hideMenuLayer() {
  if (!setlayout || !menuPanel) return;
  menuPanel->stopAllActions();
  eng::Node* layer = setlayout;
  menuPanel->runAction(eng::Sequence::create(eng::MoveTo::create(kMenuSlide, kMenuClosed),
                                             eng::CallFunc::create([layer] { layer->setVisible(false); })));
}

void MainScene::unScheduleGame() {
  if (Bg) Bg->unschedule(kUpdateKey);
  // Must change together with the scheduling. If it stayed true, replay() would take the update as
  // still running and the new match would stand still.
  updating_ = false;
}

void MainScene::BackScene() {
  AppBase* app = getApp();
  if (!app) return;
  if (G().match.cur_mode == mode_level) {
    app->replaceScene("LevelScene");
    return;
  }
  if (G().match.isOnLine) {
    for (Player* p : {static_cast<Player*>(PlayerSelf_.get()), static_cast<Player*>(AIPlayer_.get())})
      if (p) {
        // Stopped, not only hidden: the countdown sound must not follow the person out.
        p->stopProgressTime();
        p->hideProgressTime();
      }
  }
  app->replaceScene("ModeScene");
}

// One press undoes one thing, from the topmost view down: card views, the button's layer, the
// menu, then help. With nothing open it brings up the menu, except over a result, where the press
// has no effect.
void MainScene::key_back() {
  for (const char* name : kCardViews) {
    if (auto* v = childView(this, name)) {
      v->close();
      return;
    }
  }
  if (Gasserbtn && Gasserbtn->isShowLayer()) return;
  if (menuShown()) {
    G().match.isPause = false;
    hideMenuLayer();
    return;
  }
  if (auto* help = childView(this, "HelpLayer")) {
    help->close();
    return;
  }
  if (!hasResultDialog()) settingbtn();
}

// Releases the match ahead of the screen itself. The update is unscheduled first because that goes
// through Bg, which is then set to null; later calls such as showCueNum() and settingbtn() return
// on the null pointers.
void MainScene::clear() {
  unScheduleGame();
  unschedule(kResultWaitKey);
  if (Table) Table->clear();
  if (Table::MainScene == static_cast<TableHost*>(this)) Table::MainScene = nullptr;
  auto& hooks = AutomationHooks::instance();
  hooks.table = nullptr;
  hooks.players = nullptr;
  hooks.tableCommand = nullptr;
  Bg = nullptr;
  setlayout = nullptr;
  menuPanel = nullptr;
  Gasserbtn.reset();
}

// [SECTION] online ------------------------------------------------------------------------------------------

void MainScene::setNetWorkState(const std::string& name, bool connected) { notices_->setNetWorkState(name, connected); }

void MainScene::setTimeFunc(const std::string& millis) { notices_->setTimeFunc(millis); }

void MainScene::aiOffLine() { notices_->aiOffLine(); }

void MainScene::openLobby() {
  if (AppBase* app = getApp()) app->replaceScene("ModeScene");
}

// [SECTION] automation ----------------------------------------------------------------------------------

void MainScene::setAutopilot(std::optional<int> difficulty) {
  if (difficulty) autopilot_ = std::make_unique<Autopilot>(*difficulty);
  else autopilot_.reset();
}

// Carries out a text command on the running match. An empty string means it was done; other text
// is the reason for refusal. autoplay and aimat are handled before the number parsing because they
// take words as well.
std::string MainScene::tableCommand(const std::string& name, const std::vector<std::string>& args) {
  if (!PlayerSelf_ || !Table) return "no match is running";
  if (name == "autoplay") {
    if (!args.empty() && args[0] == "off") setAutopilot(std::nullopt);
    else setAutopilot(args.size() == 2 ? std::stoi(args[1]) : 3);
    return "";
  }
  if (name == "aimat") return aimAt(args);
  std::vector<float> v;
  try {
    for (const auto& a : args) v.push_back(std::stof(a));
  } catch (const std::exception&) {
    return "\"" + name + "\" takes numbers";
  }
  auto placeAt = [this](Ball* ball, float x, float y) -> std::string {
    // A potted ball, or one taken out of the node tree, cannot be placed back this way.
    if (!ball || ball->isIntoHole || !ball->getParent()) return "that ball is not on the table";
    if (!Table->placeBall(ball, {x, y})) return "cannot place a ball there";
    return "";
  };
  if (name == "place" && v.size() == 3) return placeAt(Table->findBallByNum(int(v[0])), v[1], v[2]);
  if (name == "placetag" && v.size() == 3) return placeAt(Table->findBallByTag(int(v[0])), v[1], v[2]);
  if ((name == "remove" || name == "removetag") && v.size() == 1) {
    Ball* b = name == "remove" ? Table->findBallByNum(int(v[0])) : Table->findBallByTag(int(v[0]));
    // The cue ball is refused along with unknown balls, since the match cannot go on without it.
    if (!b || b == Table::whiteball) return "no object ball " + args[0] + " on the table";
    if (!Table->removeBall(b)) return "ball " + args[0] + " cannot be taken off now";
    // Out of the rules' sight, and out of the accounting of the rack too.
    rack = Table->ballNumbers();
    return "";
  }
  std::optional<std::string> refused;
  if (name == "aim" && v.size() == 1) refused = PlayerSelf_->aim(v[0]);
  else if (name == "turn" && v.size() == 1) refused = PlayerSelf_->aim(Table::Cue ? Table::Cue->getAngle() + v[0] : v[0]);
  else if (name == "spin" && (v.size() == 2 || v.size() == 3))
    refused = PlayerSelf_->spin(v[0], v[1], v.size() == 3 ? std::optional<float>(v[2]) : std::nullopt);
  else if (name == "strike" && v.size() == 1) refused = PlayerSelf_->strike(v[0]);
  else return "\"" + name + "\" with " + std::to_string(args.size()) + " values is not available on this screen";
  // The player methods return a reason on refusal and nothing on success, which becomes the empty
  // string callers expect.
  return refused.value_or("");
}

// `aimat KIND TAG POCKET [X]`: the cue aimed as a person names a pot (the
// target's body tag, the pocket, and for a bank or a kick the rail, for a
// combination the tag of the ball met first), through the aim prediction.
std::string MainScene::aimAt(const std::vector<std::string>& args) {
  static const std::map<std::string, Table::PotKind> kinds = {{"direct", Table::PotKind::Direct},
                                                              {"bank", Table::PotKind::Bank},
                                                              {"kick", Table::PotKind::Kick},
                                                              {"combo", Table::PotKind::Combo}};
  if (args.empty() || !kinds.count(args[0])) return "aimat takes direct, bank, kick or combo";
  const Table::PotKind kind = kinds.at(args[0]);
  // The count includes the kind itself: a direct pot takes kind, tag and pocket, while the others
  // need one value more.
  const size_t want = kind == Table::PotKind::Direct ? 3 : 4;
  if (args.size() != want)
    return "expected \"aimat " + args[0] + " TAG POCKET" +
           (kind == Table::PotKind::Direct ? "" : kind == Table::PotKind::Combo ? " FIRSTTAG" : " RAIL") + "\"";
  std::vector<int> v;
  for (size_t i = 1; i < args.size(); ++i) {
    const double d = std::strtod(args[i].c_str(), nullptr);
    // Parsed as a double so that a fraction is refused instead of cut off: 2.0 passes as 2, 2.5
    // does not.
    if (d != std::floor(d)) return "aimat takes whole numbers";
    v.push_back(int(d));
  }
  // Refused when and as a plain aim would be (the prediction must not run
  // while balls roll); otherwise that only redraws the current aim.
  if (!Table::Cue) return "there is no cue";
  if (auto why = PlayerSelf_->aim(Table::Cue->getAngle())) return *why;
  // The extra value is a rail or a ball tag depending on the kind, and the other argument is sent
  // as 0. "bank 5 2 1" passes rail 1 and first tag 0; "combo 5 2 7" passes rail 0 and first tag 7.
  const int extra = v.size() > 2 ? v[2] : 0;
  const Table::PotAim aim = Table->potAngle(kind, v[0], v[1], kind == Table::PotKind::Combo ? 0 : extra,
                                            kind == Table::PotKind::Combo ? extra : 0);
  // Without an angle the prediction's own reason is handed back, and the cue keeps its present
  // aim.
  if (!aim.angle) return aim.refusal;
  return PlayerSelf_->aim(*aim.angle).value_or("");
}

}  // namespace game

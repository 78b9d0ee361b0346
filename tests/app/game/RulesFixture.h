// A match without physics for the rules' tests: the two players on home
// panels with slots and glows, a table that records what the rules ask of it,
// and a match screen that records prompts, turns and the end of the match.
//
// A stroke is played the way the table reports one: the first contacts of
// the cue ball, each pocketed object ball through the mode's addBallToHome,
// the cue ball's drop, then the mode's afterShot.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/entity/MatchRules.h"
#include "app/entity/Player.h"
#include "app/util/AudioUtil.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace rulestest {

using game::G;
using game::Player;

constexpr float kFrame = 1.0f / 60.0f;

// What the rules asked of the table.
class FakeTable : public game::RulesTable {
 public:
  std::vector<OnTable> balls;
  std::optional<eng::Vec2> cueBall = eng::Vec2{300, 300};
  std::vector<int> server;
  std::vector<int> nightBalls;    // addNightBall, in order
  std::vector<int> snookerBalls;  // addSnokerBall, in order
  std::vector<int> combos;        // showCombo counts
  struct Particle {
    int points;
    bool particle;
  };
  std::vector<Particle> particles;
  std::vector<float> cueShots;
  std::vector<int> tishiQuRemoved;
  std::optional<bool> hand;
  std::optional<uint32_t> cueMask;
  int markersHidden = 0;

  std::vector<OnTable> ballsOnTable() const override { return balls; }
  std::optional<eng::Vec2> cueBallPos() const override { return cueBall; }
  std::vector<int>& serverBalls() override { return server; }
  void addNightBall(int num) override { nightBalls.push_back(num); }
  void addSnokerBall(int num) override { snookerBalls.push_back(num); }
  void showCombo(int count) override { combos.push_back(count); }
  void addParticle(eng::Node*, int points, bool particle, std::function<void()> startCounter) override {
    particles.push_back({points, particle});
    // The pop-up arrives at once.
    if (particle && startCounter) startCounter();
  }
  void cueShot(float percent) override { cueShots.push_back(percent); }
  void removeTishiQu(int kind) override { tishiQuRemoved.push_back(kind); }
  void showHand(bool show) override { hand = show; }
  void setCueBallMask(uint32_t mask) override { cueMask = mask; }
  void hideCueBallMarkers() override { ++markersHidden; }
};

// What the rules asked of the match screen.
class FakeHost : public game::RulesHost {
 public:
  Player* people = nullptr;
  Player* ai = nullptr;
  struct Toast {
    std::string text;
    bool red;
  };
  std::vector<Toast> toasts;
  std::vector<std::string> twoLineToasts;  // "line 1|line 2"
  std::vector<std::string> ballToasts;     // "text|icon"
  std::vector<bool> turnsStarted;          // curPlayerDoing's cue-ball-dropped flags
  std::optional<bool> ended;               // gameEnd's flag
  int infoViews = 0;
  int cueNumShown = 0;
  bool resultDialog = false;

  Player* getCurPlayer() override { return G().match.cur_player == game::player_people ? people : ai; }
  Player* getAnotherPlayer() override { return G().match.cur_player == game::player_people ? ai : people; }
  void curPlayerDoing(bool whiteDropped) override { turnsStarted.push_back(whiteDropped); }
  void gameEnd(bool won) override { ended = won; }
  bool hasResultDialog() override { return resultDialog; }
  void showInfoView(int, bool, const game::StatisticsList&, const game::StatisticsList&) override { ++infoViews; }
  void showCueNum() override { ++cueNumShown; }
  void toastInfo(const std::string& text, std::optional<eng::Color3B> color) override {
    toasts.push_back({text, color && *color == game::color_red});
  }
  void toastInfo2Str(const std::string& text, const std::string& text2, eng::Color3B, eng::Vec2) override {
    twoLineToasts.push_back(text + "|" + text2);
  }
  void toastBall(const std::string& text, const std::string& icon) override {
    ballToasts.push_back(text + "|" + icon);
  }

  // The texts of the prompts shown so far.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& t : toasts) out.push_back(t.text);
    return out;
  }
  bool showed(int tishiSlot) const {
    for (const auto& t : toasts)
      if (t.text == G().ui.tishiInfo[tishiSlot]) return true;
    return false;
  }
};

// A stroke as the table reports it.
struct Stroke {
  Stroke(std::vector<int> contacts_ = {}, std::vector<int> pots_ = {}, bool cueBallDropped_ = false,
         std::vector<int> cushionBalls_ = {})
      : contacts(std::move(contacts_)),
        pots(std::move(pots_)),
        cueBallDropped(cueBallDropped_),
        cushionBalls(std::move(cushionBalls_)) {}
  std::vector<int> contacts;      // bodies the cue ball meets, in order: ball numbers, or tags >= 100
  std::vector<int> pots;          // object balls pocketed, in order
  bool cueBallDropped = false;
  std::vector<int> cushionBalls;  // nine-ball break: balls driven to a cushion
};

class RulesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
    game::resetGlobals();
    game::resetRecord();
    eng::Random::instance().seed(7);
    audio = std::make_shared<eng::NullAudio>();
    game::AudioUtil::create(audio);
    G().settings.IsSound = true;
    game::AudioUtil::takeEffectLog();
    scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
  }

  void TearDown() override {
    people.reset();
    ai.reset();
    Player::Table = nullptr;
    eng::Director::getInstance().reset();
    eng::setLogSink(nullptr);
    game::resetGlobals();
    game::resetRecord();
  }

  // Both players of a match in `mode`, the person to break; online when asked.
  void startMatch(int mode, bool online = false) {
    // A match started again within a test leaves nothing of the last one behind.
    for (auto& panel : panels) panel->removeFromParent();
    panels.clear();
    host = FakeHost{};
    table = FakeTable{};
    G().match.cur_mode = mode;
    G().match.isOnLine = online;
    game::constantsInit();
    G().match.cur_player = game::player_people;
    ai = Player::create(game::player_AI, 0);
    people = Player::create(game::player_people, 5);
    for (Player* p : {people.get(), ai.get()}) {
      auto panel = makeHomePanel(p->type);
      p->setHome(panel.get())->setTable(&table)->setMainScene(&host);
      p->setPosition({350, 40});
      panel->addChild(p->shared());
      scene->addChild(panel);
      panels.push_back(panel);
      auto label = eng::ui::Text::create("0");
      panel->addChild(label);
      p->scoreText = label.get();
    }
    host.people = people.get();
    host.ai = ai.get();
    steps = game::MatchRules::stepsFor(mode);
    frames(1);
  }

  // A home panel with nine slots and the glow of that side.
  static eng::NodePtr makeHomePanel(bool type) {
    auto panel = std::make_shared<eng::Node>();
    for (int i = 1; i <= 9; ++i) {
      auto slot = std::make_shared<eng::Node>();
      slot->setContentSize({40, 40});
      panel->addChild(slot, 0, "goal_hole_" + std::to_string(i));
    }
    panel->addChild(std::make_shared<eng::Node>(), 0, type == game::player_people ? "light" : "light_ai");
    return panel;
  }

  Player& shooter() { return *host.getCurPlayer(); }
  Player& other() { return *host.getAnotherPlayer(); }

  // Plays a stroke of the shooter and judges it.
  void play(const Stroke& s) {
    report(s);
    steps.afterShot(host);
  }
  // Only the reports of a stroke, without the judgement.
  void report(const Stroke& s) {
    Player& p = shooter();
    for (int n : s.cushionBalls) p.kickCheck(game::Contact::ball(n), game::Contact{101, std::nullopt});
    for (int c : s.contacts)
      p.setFistCollision(c < 100 ? game::Contact::ball(c) : game::Contact{c, std::nullopt});
    for (int n : s.pots) steps.addBallToHome(host, n);
    if (s.cueBallDropped) p.intoWhiteBall = true;
  }

  // The number shown in home slot `slot` of a player, 0 when empty.
  static int slotShows(const Player& p, int slot) {
    eng::Node* hole = p.Home->getChildByName("goal_hole_" + std::to_string(slot));
    eng::Node* sb = hole ? hole->getChildByName("sb") : nullptr;
    return sb ? sb->getTag() : 0;
  }
  static std::vector<int> slotsShown(const Player& p, int count) {
    std::vector<int> out;
    for (int i = 1; i <= count; ++i) out.push_back(slotShows(p, i));
    return out;
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance().tick(kFrame);
  }
  static void seconds(float s) { frames(int(s * 60 + 0.5f)); }

  std::vector<std::string> effects() { return game::AudioUtil::takeEffectLog(); }

  FakeTable table;
  FakeHost host;
  game::PlayerPtr people;
  game::PlayerPtr ai;
  game::MatchRules::Steps steps;
  std::vector<eng::NodePtr> panels;
  eng::ScenePtr scene;
  std::shared_ptr<eng::NullAudio> audio;
  std::vector<std::string> logs;
};

}  // namespace rulestest

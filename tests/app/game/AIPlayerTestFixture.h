// A computer player on a table without physics: a fake table that records
// placements, strikes and the bank goal and keeps isWorldRun true while a
// placed cue ball glides (1 s), a plain node as the cue stick, and a match
// screen that records the computer's calls. Time runs in frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/data/PlayerRecord.h"
#include "app/entity/AIPlayer.h"
#include "app/util/AudioUtil.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace aitest {

using game::G;
using game::RulesTable;

constexpr float kFrame = 1.0f / 60.0f;

class FakeTable : public game::RulesTable, public game::AITable {
 public:
  std::vector<OnTable> balls;
  std::optional<eng::Vec2> cueBall = eng::Vec2{300, 300};
  std::vector<int> server;
  eng::Node* cue = nullptr;
  int cueLook = 0;
  std::optional<bool> cueShown;
  struct Strike {
    float fx, fy;
    int cue;
    int frame;
    std::optional<eng::Vec2> goal;
  };
  std::vector<Strike> strikes;
  struct Reset {
    eng::Vec2 point;
    int frame;
  };
  std::vector<Reset> resets;
  std::optional<eng::Vec2> goal;
  std::vector<float> predicted;  // angles of predictAim, in call order
  int* frameNow = nullptr;
  int glideUntil = -1;  // frame at which the cue ball's glide ends

  std::vector<OnTable> ballsOnTable() const override { return balls; }
  std::optional<eng::Vec2> cueBallPos() const override { return cueBall; }
  std::vector<int>& serverBalls() override { return server; }
  void addNightBall(int) override {}
  void addSnokerBall(int) override {}
  void showCombo(int) override {}
  void addParticle(eng::Node*, int, bool, std::function<void()>) override {}
  void cueShot(float) override {}
  void removeTishiQu(int) override {}
  void showHand(bool) override {}
  void setCueBallMask(uint32_t) override {}
  void hideCueBallMarkers() override {}

  eng::Node* cueStick() override { return cue; }
  void setCueLook(int n) override { cueLook = n; }
  void showCue(bool show) override { cueShown = show; }
  void whiteballReset(eng::Vec2 point) override {
    resets.push_back({point, *frameNow});
    cueBall = point;
    glideUntil = *frameNow + 60;
    G().match.isWorldRun = true;
  }
  void shot(float fx, float fy, int c) override {
    strikes.push_back({fx, fy, c, *frameNow, goal});
    // The balls roll for a while after the strike.
    G().match.isWorldRun = true;
    glideUntil = *frameNow + 120;
  }
  void setCueBallGoal(std::optional<eng::Vec2> g) override { goal = g; }
  void predictAim(float angle) override { predicted.push_back(angle); }
};

class FakeHost : public game::RulesHost, public game::AIHost {
 public:
  game::Player* ai = nullptr;
  int offLineCalls = 0;
  int spins = 0;
  int dropFor = 0;  // frames the next aiOffLine takes the connection down
  int* frameNow = nullptr;
  int networkBackAt = -1;

  game::Player* getCurPlayer() override { return ai; }
  game::Player* getAnotherPlayer() override { return nullptr; }
  void curPlayerDoing(bool) override {}
  void gameEnd(bool) override {}
  void aiOffLine() override {
    ++offLineCalls;
    if (dropFor > 0) {
      G().match.isNetWork = false;
      networkBackAt = *frameNow + dropFor;
      dropFor = 0;
    }
  }
  void setGasserbtnPoint() override {
    ++spins;
    G().match.gasserPoint = {float(eng::randomInt(-150, 150)), float(eng::randomInt(-150, 150))};
  }
};

// A ball of a fixture table.
inline RulesTable::OnTable at(int slot, int num, float x, float y) { return {slot, num, {x, y}, nullptr}; }

class AIPlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    eng::setLogSink([](const std::string&) {});
    game::resetGlobals();
    game::resetRecord();
    audio = std::make_shared<eng::NullAudio>();
    game::AudioUtil::create(audio);
    G().settings.IsSound = true;
    scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    tick(1);
  }

  void TearDown() override {
    ai.reset();
    game::Player::Table = nullptr;
    eng::Director::getInstance().reset();
    eng::setLogSink(nullptr);
    game::resetGlobals();
    game::resetRecord();
  }

  // A computer player of the mode and difficulty whose turn starts now.
  void startTurn(int mode, int level, bool online, uint64_t seed, int isMoveWhite = 0,
                 bool serverBall = false) {
    G().match.cur_mode = mode;
    G().match.isOnLine = online;
    game::constantsInit();
    game::useGeometry(game::tableKindOfMode(mode));
    G().match.isServerBall = serverBall;
    G().match.isWorldRun = false;
    G().match.isNetWork = true;
    G().match.cur_player = game::player_AI;
    G().player.singleLevel = level;
    G().player.AIName = "Nick";
    eng::Random::instance().seed(seed);
    table.frameNow = &frame;
    host.frameNow = &frame;
    cue = std::make_shared<eng::Node>();
    scene->addChild(cue);
    table.cue = cue.get();
    ai = game::AIPlayer::create(0);
    scene->addChild(ai);
    ai->setTable(&table);
    ai->setAITable(&table)->setAIHost(&host);
    ai->setMainScene(&host);
    host.ai = ai.get();
    ai->init(0.5f);
    ai->isMoveWhite = isMoveWhite;
    // The table as it stands when the turn begins is the one decided on.
    eng::Random::instance().seed(seed);
    turnStart = frame;
    ai->turnSelfDoing(false);
  }

  // Advances n frames, ending glides and simulated connection losses on time.
  void tick(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      if (table.glideUntil >= 0 && frame >= table.glideUntil) {
        G().match.isWorldRun = false;
        table.glideUntil = -1;
      }
      if (host.networkBackAt >= 0 && frame >= host.networkBackAt) {
        G().match.isNetWork = true;
        host.networkBackAt = -1;
      }
      eng::Director::getInstance().tick(kFrame);
      if (onFrame) onFrame();
    }
  }
  void seconds(float s) { tick(int(std::lround(s * 60))); }
  // Seconds from the turn's start to a frame.
  float since(int f) const { return float(f - turnStart) / 60.0f; }

  std::vector<std::string> effects() { return game::AudioUtil::takeEffectLog(); }

  FakeTable table;
  FakeHost host;
  game::AIPlayerPtr ai;
  eng::NodePtr cue;
  eng::ScenePtr scene;
  std::shared_ptr<eng::NullAudio> audio;
  std::function<void()> onFrame;
  int frame = 0;
  int turnStart = 0;
};

}  // namespace aitest

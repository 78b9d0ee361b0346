// A match table in a real physics scene, without the match screen: the scene
// steps the world as in a match, a driver update runs the table's update
// after it (as the match driver does) and plays the frame's collision sound,
// and a recording host stands in for the match screen and the shooter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/entity/Ball.h"
#include "app/entity/Cue.h"
#include "app/entity/PhysicsLayer.h"
#include "app/entity/Table.h"
#include "app/entity/TableHost.h"
#include "app/util/AudioUtil.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/mvc/SceneBase.h"

namespace game::testing {

// The shooter as the rules would be: the first ball met is recorded and
// turned to its scripted direction; nine-ball cushion contacts are marked.
class RecordingPlayer : public ShotPlayer {
 public:
  void setFistCollision(eng::Node* other) override {
    contacts.push_back(other->getTag());
    if (other->getTag() < Table::kBallTagLimit && firstBall < 0) {
      firstBall = other->getTag();
      if (auto* b = dynamic_cast<Ball*>(other)) b->doFirstCollisionVelocity();
    }
  }
  void kickCheck(eng::Node* a, eng::Node* b) override {
    kicks.push_back({a->getTag(), b->getTag()});
    for (auto [ball, body] : {std::pair{a, b}, std::pair{b, a}}) {
      auto num = getBallNum(static_cast<const eng::Node*>(ball));
      if (num && *num >= 1 && *num <= 9 && body->getTag() > Table::kBallTagLimit)
        G().match.isMode9collision[*num] = true;
    }
  }
  bool isMyBalls(int num) override { return mine ? mine(num) : true; }

  std::vector<int> contacts;  // tags of everything the cue ball met, in order
  int firstBall = -1;
  std::vector<std::pair<int, int>> kicks;
  std::function<bool(int)> mine;
};

class RecordingHost : public TableHost {
 public:
  ShotPlayer* getCurPlayer() override { return &player; }
  ShotPlayer* getPlayerSelf() override { return &player; }
  void addBallToHome(Ball* ball) override { home.push_back(ball->num); }
  void setBtnShow(bool show) override { btnShown.push_back(show); }

  RecordingPlayer player;
  std::vector<int> home;  // numbers handed over, in order
  std::vector<bool> btnShown;
};

struct TableSetup {
  int mode = mode_sing8;
  uint64_t seed = 1;
  float windowHeight = 720;
};

class TableScene {
 public:
  explicit TableScene(TableSetup setup = {}) {
    eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
    eng::Director::getInstance().reset();
    eng::Director::getInstance().setVisibleSize({1280, setup.windowHeight});
    resetGlobals();
    G().match.cur_mode = setup.mode;
    useGeometry(tableKindOfMode(setup.mode));
    G().match.isWorldRun = false;
    G().settings.IsSound = true;
    AudioUtil::takeEffectLog();
    eng::Random::instance().seed(setup.seed);
    SceneBase::stepFlagsProvider = [] {
      const auto& m = G().match;
      return StepFlags{m.isPause, m.isWorldRun, m.OnSimulating};
    };
    SceneBase::enterMusicHook = nullptr;
    scene = SceneBase::create(SceneType::Physics, "MainScene");
    eng::Director::getInstance().runWithScene(scene);
    world = scene->getPhysicsWorld();
    layer = PhysicsLayer::create(*world);
    scene->addChild(layer);
    table = Table::create(*world);
    table->setMainScene(&host);
    scene->addChild(table);
    scene->scheduleUpdate(
        [this](float) {
          if (!driver) return;
          if (table->update()) ++strokesEnded;
          if (PhysicsLayer::playFrameCollisionSound()) ++soundFrames;
        },
        1, "driver");
  }
  ~TableScene() {
    eng::Director::getInstance().reset();
    SceneBase::stepFlagsProvider = nullptr;
    Table::MainScene = nullptr;
    Table::levelRackSource = nullptr;
    Table::onTutorialTap = nullptr;
    resetGlobals();
    eng::setLogSink(nullptr);
  }
  TableScene(const TableScene&) = delete;
  TableScene& operator=(const TableScene&) = delete;

  void frame() { eng::Director::getInstance().tick(1.0f / 60.0f); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Frames until the table reports the end of a stroke; -1 after `limit`.
  int runStroke(int limit = 3000) {
    const int before = strokesEnded;
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (strokesEnded > before) return i;
    }
    return -1;
  }
  // Takes every object ball off the table.
  void clearObjectBalls() {
    std::vector<Ball*> all;
    for (auto& [slot, b] : Table::balls) all.push_back(b);
    for (Ball* b : all) table->removeBall(b);
  }
  Ball* white() const { return Table::whiteball; }
  game::Cue* cue() const { return Table::Cue; }
  // Aims and predicts as the person's controls do.
  void aim(float degrees) {
    cue()->setPos(white()->getPositionX(), white()->getPositionY());
    cue()->setShow(true);
    cue()->setAngle(degrees);
    table->pathPredict();
  }

  std::vector<std::string> logs;
  RecordingHost host;
  std::shared_ptr<SceneBase> scene;
  eng::PhysicsWorld* world = nullptr;
  std::shared_ptr<PhysicsLayer> layer;
  TablePtr table;
  bool driver = true;
  int strokesEnded = 0;
  int soundFrames = 0;
};

}  // namespace game::testing

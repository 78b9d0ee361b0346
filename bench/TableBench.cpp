// The table's per-frame cost during a full-rack break, and the aim
// prediction's cost per call, headless.
//
// Budgets: a frame of the break (actions, the world's three sub-steps and the
// table's update) under 0.3 ms; a prediction that meets a ball or a straight
// stretch of cushion under 0.1 ms; one that needs the trial steps under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/data/Globals.h"
#include "app/entity/Ball.h"
#include "app/entity/Cue.h"
#include "app/entity/PhysicsLayer.h"
#include "app/entity/Table.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/mvc/SceneBase.h"

namespace {

using namespace game;

// A physics scene with a table, stepped as in a match, the table updated
// after the steps as the match driver does.
struct BenchTable {
  explicit BenchTable(int mode) {
    eng::Director::getInstance().reset();
    eng::setLogSink([](const std::string&) {});
    resetGlobals();
    G().match.cur_mode = mode;
    useGeometry(tableKindOfMode(mode));
    G().match.isWorldRun = false;
    eng::Random::instance().seed(7);
    SceneBase::stepFlagsProvider = [] {
      const auto& m = G().match;
      return StepFlags{m.isPause, m.isWorldRun, m.OnSimulating};
    };
    scene = SceneBase::create(SceneType::Physics, "MainScene");
    eng::Director::getInstance().runWithScene(scene);
    world = scene->getPhysicsWorld();
    layer = PhysicsLayer::create(*world);
    scene->addChild(layer);
    table = Table::create(*world);
    scene->addChild(table);
    scene->scheduleUpdate(
        [this](float) {
          if (table->update()) ended = true;
          PhysicsLayer::playFrameCollisionSound();
        },
        1, "driver");
  }
  ~BenchTable() {
    eng::Director::getInstance().reset();
    SceneBase::stepFlagsProvider = nullptr;
    resetGlobals();
    eng::setLogSink(nullptr);
  }
  void frame() { eng::Director::getInstance().tick(1.0f / 60.0f); }
  void aim(float degrees) {
    Cue* cue = Table::Cue;
    cue->setPos(Table::whiteball->getPositionX(), Table::whiteball->getPositionY());
    cue->setShow(true);
    cue->setAngle(degrees);
  }
  void clearObjectBalls() {
    std::vector<Ball*> all;
    for (auto& [slot, b] : Table::balls) all.push_back(b);
    for (Ball* b : all) table->removeBall(b);
  }
  Ball* ball(int num, eng::Vec2 at) {
    Ball* b = table->createBall(num, at);
    Table::balls[num] = b;
    return b;
  }
  void breakShot() {
    table->reInit();
    aim(0);
    table->pathPredict();
    Table::ForcePercent = 100;
    table->shotball();
    ended = false;
  }

  std::shared_ptr<SceneBase> scene;
  eng::PhysicsWorld* world = nullptr;
  std::shared_ptr<PhysicsLayer> layer;
  TablePtr table;
  bool ended = false;
};

// One frame of a full-rack break, from the strike until every ball rests;
// the rack is built again (outside the timing) when a break ends.
void BM_TableFrameDuringBreak(benchmark::State& state) {
  BenchTable t(int(state.range(0)));
  t.breakShot();
  int64_t frames = 0;
  for (auto _ : state) {
    t.frame();
    ++frames;
    if (t.ended) {
      state.PauseTiming();
      t.breakShot();
      state.ResumeTiming();
    }
  }
  state.counters["frames"] = double(frames);
}
BENCHMARK(BM_TableFrameDuringBreak)->Arg(mode_sing8)->Arg(mode_singS)->Unit(benchmark::kMicrosecond);

// The prediction of a straight shot at a ball among a full rack.
void BM_PathPredictBall(benchmark::State& state) {
  BenchTable t(mode_sing8);
  t.aim(0);
  for (auto _ : state) t.table->pathPredict();
}
BENCHMARK(BM_PathPredictBall)->Unit(benchmark::kMicrosecond);

// Against the left cushion's straight stretch (the closed form).
void BM_PathPredictCushion(benchmark::State& state) {
  BenchTable t(mode_sing8);
  t.clearObjectBalls();
  Table::whiteball->setPos({300, 300});
  t.aim(160);
  for (auto _ : state) t.table->pathPredict();
}
BENCHMARK(BM_PathPredictCushion)->Unit(benchmark::kMicrosecond);

// Into a corner mouth: the trial steps the world, with fifteen balls on the table.
void BM_PathPredictTrial(benchmark::State& state) {
  BenchTable t(mode_sing8);
  // The rack stays; the cue ball aims into pocket 1 from the lower left.
  Table::whiteball->setPos({200, 190});
  t.aim(GetDegressFromXY(52 - 200, 50 - 190));
  for (auto _ : state) t.table->pathPredict();
}
BENCHMARK(BM_PathPredictTrial)->Unit(benchmark::kMicrosecond);

// Near a cushion's end, where the trial runs until the world's bounce.
void BM_PathPredictTrialBounce(benchmark::State& state) {
  BenchTable t(mode_sing8);
  Table::whiteball->setPos({200, 450});
  t.aim(210);
  for (auto _ : state) t.table->pathPredict();
}
BENCHMARK(BM_PathPredictTrialBounce)->Unit(benchmark::kMicrosecond);

}  // namespace

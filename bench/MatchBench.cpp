// A whole self-play match, and the match screen's frame, measured headless.
//
// Budgets: an eight-ball match with the autopilot at Hard against the
// computer at Hard under 3 s of wall time (the soak plays hundreds); one
// frame of the match screen rendered offscreen at 1280 x 720 under 8 ms, and
// a frame of the running match (the game's 1/60 s step plus the render)
// well inside the 16.7 ms of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/data/Constants.h"
#include "app/data/Globals.h"
#include "app/entity/Cue.h"
#include "app/entity/Table.h"
#include "app/util/AudioUtil.h"
#include "app/util/DefaultUtil.h"
#include "app/util/GameDataStore.h"
#include "app/util/Util.h"
#include "app/views/MainScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AppHost.h"
#include "main/MyApp.h"
#include "packages/mvc/SceneBase.h"

namespace {

std::string tempFolder(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// The game binary plays one eight-ball match, Hard against Hard, a new seed
// each iteration. The time is the match's own wall time from the summary
// (the binary's start-up is measured by BM_StartupToFirstFrame).
void BM_SelfPlayEightBallMatchHardAgainstHard(benchmark::State& state) {
  const std::string data = tempFolder("billiards-bench-selfplay");
  int seed = 1;
  double strokes = 0, gameSeconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    const std::string cmd = std::string(BILLIARDS_BUILD_DIR) +
                            "/billiards --headless --selfplay --mode 8ball --games 1 --difficulty 3"
                            " --opponent 3 --seed " +
                            std::to_string(seed++) + " --data-dir " + data + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
      state.SkipWithError("cannot run the game");
      break;
    }
    std::string out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int rc = ::pclose(p);
    const auto summary = nlohmann::json::parse(out, nullptr, false);
    if (rc != 0 || summary.is_discarded() || summary.value("matches", 0) != 1 ||
        summary.value("unfinished", 1) != 0) {
      state.SkipWithError(("the match did not end cleanly: " + out).c_str());
      break;
    }
    state.SetIterationTime(summary.value("wallSeconds", 0.0));
    strokes += summary.value("strokes", 0);
    gameSeconds += summary.value("gameSeconds", 0.0);
  }
  state.counters["strokes"] = benchmark::Counter(strokes, benchmark::Counter::kAvgIterations);
  state.counters["gameSeconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_SelfPlayEightBallMatchHardAgainstHard)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// The game started in process as the binary does for `--scene MainScene
// --mode 8ball` headless at 1280 x 720, with a fresh save folder and the
// given seed. One at a time.
class EightBallMatch {
 public:
  explicit EightBallMatch(uint64_t seed) : data_(tempFolder("billiards-bench-match")) {
    std::filesystem::remove_all(data_);
    eng::setLogSink([](const std::string&) {});
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    eng::HostConfig hc;
    hc.headless = true;
    if (!host_.init(hc, error_)) return;
    game::resetGlobals();
    eng::Random::instance().seed(seed);
    if (!game::DefaultUtil::open(data_)) {
      error_ = "cannot open the save store in " + data_;
      return;
    }
    game::AudioUtil::create(std::shared_ptr<eng::AudioEngine>(eng::createAudioEngine(true)));
    game::GameDataStore::install();
    game::Util::getCurLanguage();
    // A fresh save: a nickname and an avatar are drawn, as at a first launch.
    game::applyStoredConstants(game::StoredConstants{});
    auto& m = game::G().match;
    m.isOnLine = false;
    m.cur_mode = game::mode_sing8;
    game::useGeometry(game::tableKindOfMode(m.cur_mode));
    game::G().player.singleLevel = game::hard;
    game::GameDataStore::loadAll();
    game::registerViews();
    game::SceneBase::stepFlagsProvider = [] {
      const auto& g = game::G().match;
      return game::StepFlags{g.isPause, g.isWorldRun, g.OnSimulating};
    };
    app_ = std::make_unique<game::MyApp>(game::AppConfig(), seed);
    app_->start();
    app_->run("MainScene");
    host_.step(eng::kFixedFrameTime);
    screen_ = game::MainScene::self_;
    if (!screen_ || !screen_->Table) error_ = "the match screen did not start";
  }
  ~EightBallMatch() {
    game::MainScene::onMatchEnd = nullptr;
    eng::Director::getInstance().reset();
    app_.reset();
    game::SceneBase::stepFlagsProvider = nullptr;
    host_.shutdown();
    game::resetGlobals();
    eng::setLogSink(nullptr);
    std::filesystem::remove_all(data_);
  }

  const std::string& error() const { return error_; }
  eng::AppHost& host() { return host_; }
  game::MainScene& screen() { return *screen_; }

  // Steps until the person may aim: the opening over, every ball at rest,
  // the cue shown at the cue ball. False when that takes longer than `limit`
  // seconds of game time.
  bool untilThePersonAims(float limit) {
    for (int f = 0; f < static_cast<int>(limit * 60); ++f) {
      const auto& m = game::G().match;
      if (m.cur_player == game::player_people && !m.isWorldRun && game::Table::Cue &&
          game::Table::Cue->isVisible() && f > 120)
        return true;
      host_.step(eng::kFixedFrameTime);
    }
    return false;
  }

 private:
  std::string data_;
  std::string error_;
  eng::AppHost host_;
  std::unique_ptr<game::MyApp> app_;
  game::MainScene* screen_ = nullptr;
};

// The match screen while the person aims: the table with all sixteen balls,
// the cue, the aim lines and the ghost ball, the panels and the controls.
void BM_MatchScreenFrame(benchmark::State& state) {
  EightBallMatch match(1);
  if (!match.error().empty()) {
    state.SkipWithError(match.error().c_str());
    return;
  }
  if (!match.untilThePersonAims(120)) {
    state.SkipWithError("the person's turn did not come");
    return;
  }
  match.host().render();  // the first frame uploads the textures
  for (auto _ : state) match.host().render();
}
BENCHMARK(BM_MatchScreenFrame)->Unit(benchmark::kMillisecond);

// A frame of a running match as a player would see it: one 1/60 s step of
// the game (autopilot at Hard against the computer at Hard, strokes rolling
// and aims alike) and its render. A match that ends is replayed.
void BM_RunningMatchFrame(benchmark::State& state) {
  EightBallMatch match(2);
  if (!match.error().empty()) {
    state.SkipWithError(match.error().c_str());
    return;
  }
  bool ended = false;
  game::MainScene::onMatchEnd = [&](bool) { ended = true; };
  match.screen().setAutopilot(game::hard);
  match.host().render();
  for (auto _ : state) {
    match.host().step(eng::kFixedFrameTime);
    match.host().render();
    if (ended) {
      ended = false;
      match.screen().replay();
    }
  }
}
BENCHMARK(BM_RunningMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(3600);

}  // namespace

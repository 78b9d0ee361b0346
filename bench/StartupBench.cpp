// Start-up and the loading screen's frame, measured headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/views/MenuScene.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/AppHost.h"
#include "main/MyApp.h"
#include "packages/mvc/SceneBase.h"

namespace {

// The whole binary: start-up through its first frame, headless, fresh save folder.
void BM_StartupToFirstFrame(benchmark::State& state) {
  std::string data = (std::filesystem::temp_directory_path() / "billiards-bench-data").string();
  std::string cmd = std::string(BILLIARDS_BUILD_DIR) + "/billiards --headless --seed 1 --data-dir " + data +
                    " 2>/dev/null";
  for (auto _ : state) {
    std::filesystem::remove_all(data);
    int rc = std::system(cmd.c_str());
    if (rc != 0) state.SkipWithError("the game did not start");
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of the loading screen rendered offscreen at 1280 x 720.
void BM_LoadingScreenFrame(benchmark::State& state) {
  eng::FileUtils::getInstance().setSearchPaths(
      {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
  eng::AppHost host;
  eng::HostConfig hc;
  hc.headless = true;
  std::string error;
  if (!host.init(hc, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  game::AppBase::registerView("app.views", "MenuScene", [] { return std::make_shared<game::MenuScene>(); });
  game::AppBase app;
  app.start();
  app.run("MenuScene");
  host.step(1.0f / 60.0f);
  host.render();  // the first frame uploads the textures
  for (auto _ : state) host.render();
  eng::Director::getInstance().reset();
}
BENCHMARK(BM_LoadingScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

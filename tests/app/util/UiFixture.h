// A running screen for the UI helper tests: a fresh engine, the generated
// pictures and fonts on the search path, a scene whose view (tag 10) is a
// plain view of a test application, the audio service on the recording
// backend, and the log captured. Time advances in frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/util/AudioUtil.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "packages/mvc/AppBase.h"
#include "packages/mvc/ViewBase.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

// The place the test application looks views up in, kept apart from the
// game's own places so that nothing registered here leaks into other tests.
inline const std::string kTestPlace = "tests.uihelpers";

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    eng::setLogSink([this](const std::string& line) { logs.push_back(line); });
    game::resetGlobals();
    audio = std::make_shared<eng::NullAudio>();
    game::AudioUtil::create(audio);
    game::G().settings.IsSound = true;
    game::AudioUtil::takeEffectLog();

    game::AppConfig config;
    config.viewsRoot = {kTestPlace};
    app = std::make_unique<game::AppBase>(config);
    scene = eng::Scene::create();
    screen = std::make_shared<game::ViewBase>();
    screen->init(app.get(), "TestScreen");
    scene->addChild(screen, 0, game::kMainViewTag);
    eng::Director::getInstance().runWithScene(scene);
  }

  void TearDown() override {
    eng::Director::getInstance().reset();
    eng::setLogSink(nullptr);
  }

  // Advances `n` frames of 1/60 s.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance().tick(kFrame);
  }
  static void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }

  // Sounds asked for since the last call.
  static std::vector<std::string> sounds() { return game::AudioUtil::takeEffectLog(); }

  bool logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  eng::FreshDirector fresh;
  std::shared_ptr<eng::NullAudio> audio;
  std::unique_ptr<game::AppBase> app;
  eng::ScenePtr scene;
  std::shared_ptr<game::ViewBase> screen;
  std::vector<std::string> logs;
};

}  // namespace uitest

// A whole screen in process: the generated and hand-written resources, a
// fresh save folder, silent audio that records its effects, English texts,
// the log captured, and the view registry emptied for the test to fill
// (registerViews). Frames, taps and the running view as a test drives them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/data/LevelData.h"
#include "app/data/PlayerRecord.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/util/AudioUtil.h"
#include "app/util/DefaultUtil.h"
#include "app/util/GameDataStore.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "packages/mvc/AppBase.h"
#include "packages/mvc/SceneBase.h"

namespace game {

class ScreenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // `name` tells the save folders of parallel test binaries apart.
  explicit ScreenFixture(std::string name) : name_(std::move(name)) {}

  // The views the test runs; the registry is empty when it is called.
  virtual void registerViews() = 0;

  void SetUp() override {
    root = std::filesystem::temp_directory_path() / (name_ + "-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    eng::setLogSink([this](const std::string& l) { logs.push_back(l); });
    eng::Director::getInstance().reset();
    resetGlobals();
    resetRecord();
    ASSERT_TRUE(DefaultUtil::open((root / "data").string()));
    GameDataStore::install();
    audio = std::make_shared<eng::NullAudio>();
    AudioUtil::create(audio);
    G().settings.IsSound = true;
    AudioUtil::takeEffectLog();
    CurrentLanguageType = Language_EN;
    AppBase::clearRegistry();
    registerViews();
  }

  void TearDown() override {
    eng::Director::getInstance().reset();
    AppBase::clearRegistry();
    eng::setLogSink(nullptr);
    setRecordStorage({});
    resetRecord();
    resetGlobals();
    DefaultUtil::open((root / "after").string());
    std::filesystem::remove_all(root);
  }

  // Starts the application on a view and runs its first frame.
  void runView(const std::string& view) {
    app = std::make_unique<AppBase>();
    app->run(view);
    frames(1);
  }
  template <class T>
  static T* runningView() {
    auto scene = eng::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<T*>(scene->getChildByTag(kMainViewTag)) : nullptr;
  }
  static std::string runningName() {
    auto scene = eng::Director::getInstance().getRunningScene();
    eng::Node* view = scene ? scene->getChildByTag(kMainViewTag) : nullptr;
    return view ? view->getName() : "";
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance().tick(kFrame);
  }
  // A touch began and ended at the node's centre, a frame each.
  static void tap(eng::Node* node) {
    ASSERT_NE(node, nullptr);
    const eng::Size s = node->getContentSize();
    tapAt(node->convertToWorldSpace({s.width / 2, s.height / 2}));
  }
  static void tapAt(eng::Vec2 at) {
    auto& d = eng::Director::getInstance();
    d.handleTouchBegan(0, at);
    frames(1);
    d.handleTouchEnded(0, at);
    frames(1);
  }
  static std::string textOf(eng::Node* n) {
    auto* t = dynamic_cast<eng::ui::Text*>(n);
    return t ? t->getString() : std::string("<no text>");
  }
  static std::string imageOf(eng::Node* n) {
    auto* i = dynamic_cast<eng::ui::ImageView*>(n);
    return i ? i->getImagePath() : std::string("<no image>");
  }

  std::filesystem::path root;
  std::shared_ptr<eng::NullAudio> audio;
  std::unique_ptr<AppBase> app;
  std::vector<std::string> logs;

 private:
  std::string name_;
};

}  // namespace game

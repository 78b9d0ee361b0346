// The view and scene framework: lookup by name in ordered places, dialogs by
// name, scene replacement order, the physics stepping flags and the back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/mvc/AppBase.h"
#include "packages/mvc/SceneBase.h"
#include "packages/mvc/ViewBase.h"

using namespace game;

namespace {

// Shared record of what the views were told. Being a function-local static, it outlives each view
// and each test in the process, so SetUp empties it, and tests empty it again before the step they
// measure. The order of entries is the order of calls.
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class RecordingView : public ViewBase {
 public:
  void onCreate() override { journal().push_back(getName() + ":onCreate"); }
  void clear() override { journal().push_back(getName() + ":clear"); }
  void setLanguage() override { journal().push_back(getName() + ":setLanguage"); }
};

// Only this view records key_back. RecordingView keeps the inherited one, so a Back key on it adds
// no entry.
class BackView : public RecordingView {
 public:
  void key_back() override { journal().push_back(getName() + ":key_back"); }
};

// Names a layout that does not load, so creating it fails. It derives from ViewBase rather than
// RecordingView, which lets a cast tell the two views registered as "Twice" apart.
class BrokenLayoutView : public ViewBase {
 public:
  void setRESOURCE_FILENAME() override { RESOURCE_FILENAME = "NoSuch/Layout"; }
};

// The view decides what kind of scene it is shown in; this one makes "Match" run in a scene with a
// physics world.
class PhysicsView : public RecordingView {
 public:
  SceneType getSenceType() override { return SceneType::Physics; }
};

class ViewFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director::getInstance().reset();
    AppBase::clearRegistry();
    journal().clear();
    // Captures the fixture, as the flags provider below does, so TearDown has to remove both
    // before the fixture is destroyed.
    eng::setLogSink([this](const std::string& l) { logs.push_back(l); });
    AppBase::registerView("app.views", "Lobby", [] { return std::make_shared<RecordingView>(); });
    AppBase::registerView("app.views", "Match", [] { return std::make_shared<PhysicsView>(); });
    AppBase::registerView("app.views", "Menu", [] { return std::make_shared<BackView>(); });
    AppBase::registerView("app.dialog", "Settings", [] { return std::make_shared<RecordingView>(); });
    // Registered under both places: the broken view sits in app.views, which is tried first, and
    // the working one in app.dialog.
    AppBase::registerView("app.views", "Twice", [] { return std::make_shared<BrokenLayoutView>(); });
    AppBase::registerView("app.dialog", "Twice", [] { return std::make_shared<RecordingView>(); });
    // Returns a copy of the member at each call, so a test changes the stepping of the next frame
    // just by assigning flags.
    SceneBase::stepFlagsProvider = [this] { return flags; };
    SceneBase::enterMusicHook = nullptr;
  }
  void TearDown() override {
    eng::setLogSink(nullptr);
    SceneBase::stepFlagsProvider = nullptr;
    eng::Director::getInstance().reset();
    AppBase::clearRegistry();
  }
  void frame() { eng::Director::getInstance().tick(1.0f / 60.0f); }

  AppBase app;
  StepFlags flags;
  std::vector<std::string> logs;
};

}  // namespace

// "Settings" is registered only under app.dialog. Missing it in app.views is an ordinary miss and
// stays silent, unlike a view that is found there but fails to load.
TEST_F(ViewFramework, ADialogIsFoundInTheSecondPlaceWithoutALogLine) {
  auto v = app.createView("Settings");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->getName(), "Settings");
  EXPECT_EQ(v->getApp(), &app);
  EXPECT_TRUE(logs.empty());
}

TEST_F(ViewFramework, AViewThatFailsToLoadIsLoggedAndTheNextPlaceServes) {
  auto v = app.createView("Twice");
  ASSERT_NE(v, nullptr);
  // A broken view is no RecordingView, so the cast proves that the app.dialog entry served.
  EXPECT_NE(dynamic_cast<RecordingView*>(v.get()), nullptr);
  ASSERT_EQ(logs.size(), 1u);
  // Searching from the end with start 0 can match only at the beginning, so this is a prefix test;
  // the rest of the message is left open.
  EXPECT_EQ(logs[0].rfind("load view error: ViewBase:createResoueceNode() - load resouce node from file \"NoSuch/Layout", 0), 0u)
      << logs[0];
}

TEST_F(ViewFramework, AViewInNoPlaceRaisesTheNotFoundErrorNamingEveryPlace) {
  try {
    // Returning normally runs into FAIL, and an error of another type passes the catch and fails
    // the test as well.
    app.createView("Nowhere");
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "AppBase:createView() - not found view \"Nowhere\" in search paths \"app.views,app.dialog\"");
  }
}

TEST_F(ViewFramework, AddViewTwiceReturnsTheSameDialog) {
  auto lobby = app.run("Lobby");
  auto a = lobby->addView("Settings");
  auto b = lobby->addView("Settings");
  EXPECT_EQ(a, b);
  EXPECT_EQ(lobby->getChildrenCount(), 1u);
  // Equal pointers alone would not show a second setup of the same dialog, or a second one built
  // and dropped; the counts of 1 rule out both.
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "Settings:onCreate"), 1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "Settings:setLanguage"), 1);
  lobby->deleteView("Settings");
  EXPECT_EQ(lobby->getChildByName("Settings"), nullptr);
}

TEST_F(ViewFramework, RunShowsTheViewTaggedTenInASceneOfItsName) {
  auto v = app.run("Lobby");
  frame();
  auto scene = eng::Director::getInstance().getRunningScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getName(), "Lobby");
  // Compares with the pointer run returned: the scene must hold that very view, not another of the
  // same name.
  EXPECT_EQ(scene->getChildByTag(kMainViewTag), v.get());
  EXPECT_EQ(static_cast<SceneBase*>(scene.get())->kind(), SceneType::Normal);
}

TEST_F(ViewFramework, ReplacingClearsTheLeavingViewBeforeTheNextOneIsBuilt) {
  app.run("Lobby");
  frame();
  // Drops the entries from building Lobby, so index 0 is the first call the replacement causes.
  journal().clear();
  app.replaceScene("Match");
  frame();
  // Stops the test on a wrong count, since the indexed reads below would otherwise go past the
  // end.
  ASSERT_EQ(journal().size(), 3u);
  EXPECT_EQ(journal()[0], "Lobby:clear");
  EXPECT_EQ(journal()[1], "Match:onCreate");
  EXPECT_EQ(journal()[2], "Match:setLanguage") << "texts are set once the view is built";
  EXPECT_EQ(eng::Director::getInstance().getRunningScene()->getName(), "Match");
  // The leaving scene does not write to the journal, so its cleanup is seen through the log.
  EXPECT_NE(std::find(logs.begin(), logs.end(), "SceneBase:onCleanup"), logs.end());
}

TEST_F(ViewFramework, ThePhysicsStepFollowsThePauseStrokeAndPredictionFlags) {
  app.run("Match");
  frame();
  auto* scene = static_cast<SceneBase*>(eng::Director::getInstance().getRunningScene().get());
  ASSERT_EQ(scene->kind(), SceneType::Physics);
  auto* world = scene->getPhysicsWorld();
  ASSERT_NE(world, nullptr);
  auto ball = eng::PhysicsBody::createCircle(18, eng::PhysicsMaterial{1, 0, 0});
  world->addBody(ball);
  ball->setVelocity(eng::Vec2{360, 0});  // 1 point per 1/360 s

  struct Case {
    StepFlags f;
    float expectedMove;  // points per frame
  } cases[] = {
      {{true, false, 0}, 0},       // paused: nothing moves
      {{true, true, 0}, 0},        // paused during a stroke too
      {{false, false, 0}, 1},      // at rest: one step of 1/360 s
      {{false, true, 0}, 6},       // a stroke: three steps of 1/180 s = 1/60 s
      {{false, true, 1}, 0},       // a prediction is stepping the world itself
  };
  // All rows move the same ball, so each measures from where the last one left it. The flags are
  // set before the frame that reads them. At 360 points per second, three steps of 1/180 s give 3
  // x 2 = 6 points. The rows after the paused ones also show that a pause keeps the velocity.
  for (const auto& c : cases) {
    flags = c.f;
    float before = ball->getPosition().x;
    frame();
    EXPECT_NEAR(ball->getPosition().x - before, c.expectedMove, 1e-3)
        << "isPause " << c.f.isPause << " isWorldRun " << c.f.isWorldRun << " OnSimulating " << c.f.OnSimulating;
  }
}

TEST_F(ViewFramework, TheBackKeyReachesOnlyAViewThatHandlesIt) {
  app.run("Lobby");
  frame();
  journal().clear();
  eng::Director::getInstance().handleKey(eng::KeyCode::Back, true);
  eng::Director::getInstance().handleKey(eng::KeyCode::Back, false);
  // Lobby would not record a key_back anyway; the empty journal shows that the key did not clear
  // the view or build another.
  EXPECT_TRUE(journal().empty());

  app.replaceScene("Menu");
  frame();
  // Removes Lobby's clear and Menu's own setup entries, so that only the key can fill the journal.
  journal().clear();
  eng::Director::getInstance().handleKey(eng::KeyCode::Back, true);
  EXPECT_TRUE(journal().empty()) << "acts on release, not on press";
  eng::Director::getInstance().handleKey(eng::KeyCode::Back, false);
  EXPECT_EQ(journal(), std::vector<std::string>{"Menu:key_back"});
}

TEST_F(ViewFramework, EveryEntryAsksForTheBackgroundTrack) {
  int asked = 0;
  // Set before the first run so that Lobby's entry counts too: one call for the normal scene and
  // one for the physics scene make 2.
  SceneBase::enterMusicHook = [&] { ++asked; };
  app.run("Lobby");
  frame();
  app.replaceScene("Match");
  frame();
  EXPECT_EQ(asked, 2);
}

/*
 * Drives the director singleton through scene changes, frame clocks and a full reset. Scenes from
 * the helper write their enter, exit and cleanup to one shared log, and tests compare it with the
 * exact order expected. Replacing a scene only queues the new one; the next tick makes the swap,
 * so tests tick before they look for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The hooks hold the log by reference and the name by copy, so the log must outlive the scene's
// last hook.
ScenePtr loggedScene(const std::string& name, std::vector<std::string>& log) {
  auto s = Scene::create();
  s->setName(name);
  s->onEnterHook = [&log, name] { log.push_back(name + ":enter"); };
  s->onExitHook = [&log, name] { log.push_back(name + ":exit"); };
  s->onCleanupHook = [&log, name] { log.push_back(name + ":cleanup"); };
  return s;
}

}  // namespace

class DirectorScenes : public ::testing::Test {
 protected:
  // Declared before the fresh engine, whose reset at the end still runs the
  // scene's exit and cleanup hooks that write here.
  std::vector<std::string> log;
  FreshDirector fresh_;
  Director& director = Director::getInstance();
};

TEST_F(DirectorScenes, RunWithSceneEntersAtOnce) {
  auto a = loggedScene("a", log);
  director.runWithScene(a);
  EXPECT_EQ(director.getRunningScene(), a);
  EXPECT_TRUE(a->isRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter"}));
}

TEST_F(DirectorScenes, ReplaceSceneSwapsAtTheNextTickOldExitAndCleanupFirst) {
  auto a = loggedScene("a", log);
  director.runWithScene(a);
  auto b = loggedScene("b", log);
  // This timer fires in the very tick that swaps b in, so the swap comes before the scheduler's
  // turn within a tick.
  b->scheduleUpdate([&](float) { log.push_back("b:update"); }, 0, "u");
  director.replaceScene(b);
  EXPECT_EQ(director.getRunningScene(), a);  // queued
  EXPECT_EQ(director.getNextScene(), b);
  director.tick(kFrame);
  EXPECT_EQ(director.getRunningScene(), b);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "a:cleanup", "b:enter", "b:update"}));
  EXPECT_FALSE(a->isRunning());
}

TEST_F(DirectorScenes, TheLastReplacementBeforeATickWins) {
  director.runWithScene(loggedScene("a", log));
  // Here b is overwritten in the queue before it ever enters, so it owes no exit or cleanup and
  // leaves no line in the log.
  auto b = loggedScene("b", log), c = loggedScene("c", log);
  director.replaceScene(b);
  director.replaceScene(c);
  director.tick(kFrame);
  EXPECT_EQ(director.getRunningScene(), c);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "a:cleanup", "c:enter"}));
}

TEST_F(DirectorScenes, ReplacingFromInsideACallbackIsSafe) {
  auto a = loggedScene("a", log);
  director.runWithScene(a);
  auto child = Node::create();
  a->addChild(child);
  auto b = loggedScene("b", log);
  // The one-second delay keeps the sequence unfinished after two frames, so the count of zero at
  // the end shows that cleanup removed it, not that it ran out.
  child->runAction(Sequence::create(CallFunc::create([&] { director.replaceScene(b); }), DelayTime::create(1)));
  director.tick(kFrame);
  EXPECT_EQ(director.getRunningScene(), a);
  director.tick(kFrame);
  EXPECT_EQ(director.getRunningScene(), b);
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);  // the old tree was cleaned up
}

TEST_F(DirectorScenes, ALeavingSceneGetsItsOpenTouchesCancelled) {
  auto a = loggedScene("a", log);
  director.runWithScene(a);
  auto l = EventListenerTouchOneByOne::create();
  // Returning true claims the touch; a listener that refused it would be owed no cancel.
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchCancelled = [&](Touch*, Event*) { log.push_back("a:touch-cancelled"); };
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(l, a.get());
  // No end follows, so the touch is still open at the swap. The cancel must go out before exit and
  // cleanup, while the listener is still registered.
  director.handleTouchBegan(0, {5, 5});
  director.replaceScene(loggedScene("b", log));
  director.tick(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:touch-cancelled", "a:exit", "a:cleanup", "b:enter"}));
  EXPECT_EQ(director.getEventDispatcher().activeTouchCount(), 0u);
}

TEST_F(DirectorScenes, ClocksCountFramesAndTimeWithTheCurrentFrameIncluded) {
  director.runWithScene(Scene::create());
  uint64_t seen = 0;
  // A delay of 0 fires in the first tick and reads 1, not 0, because the frame is counted before
  // timers run.
  director.getRunningScene()->scheduleOnce([&](float) { seen = director.getTotalFrames(); }, 0, "first");
  for (int i = 0; i < 120; ++i) director.tick(kFrame);
  EXPECT_EQ(seen, 1u);
  EXPECT_EQ(director.getTotalFrames(), 120u);
  EXPECT_NEAR(director.getTotalTime(), 2.0, 1e-5);
}

TEST_F(DirectorScenes, ScenesTakeTheVisibleSizeAndIgnoreTheirAnchor) {
  director.setVisibleSize({1440, 720});
  auto s = Scene::create();
  EXPECT_EQ(s->getContentSize(), (Size{1440, 720}));
  EXPECT_EQ(director.getWinSize(), (Size{1440, 720}));
  EXPECT_EQ(director.getVisibleOrigin(), (Vec2{0, 0}));
  EXPECT_TRUE(s->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(s->convertToWorldSpace({0, 0}), (Vec2{0, 0}));
}

TEST_F(DirectorScenes, ResetDropsEverythingAndRestoresDefaults) {
  auto a = loggedScene("a", log);
  director.runWithScene(a);
  director.setVisibleSize({1000, 1000});
  auto n = Node::create();
  a->addChild(n);
  // The test keeps its own pointer to n, so n outlives the reset and can be asked about its action
  // and timer. Both last longer than the single tick, so only the reset can have ended them.
  n->runAction(DelayTime::create(10));
  n->schedule([](float) {}, 1, "t");
  director.getEventDispatcher().addCustomEventListener("x", [](EventCustom*) {});
  director.tick(kFrame);
  director.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "a:cleanup"}));
  EXPECT_EQ(director.getRunningScene(), nullptr);
  EXPECT_EQ(director.getTotalFrames(), 0u);
  EXPECT_EQ(director.getVisibleSize(), (Size{1280, 720}));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(n->isScheduled("t"));
  EXPECT_EQ(director.getEventDispatcher().listenerCount(), 0u);
  // Actions still work after a reset: the engine's own entries survive it.
  auto b = Scene::create();
  director.runWithScene(b);
  auto m = Node::create();
  b->addChild(m);
  m->runAction(MoveTo::create(0, Vec2{3, 3}));
  director.tick(kFrame);
  EXPECT_EQ(m->getPosition(), (Vec2{3, 3}));
}

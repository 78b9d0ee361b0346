/*
 * Drives the engine scheduler one fixed frame at a time and records which callbacks ran, in what
 * order and on which frame. Callbacks are installed through nodes in the running scene, or
 * straight on a Scheduler with no target, and then frames() moves time on. The tests fix the order
 * inside a frame, the frame arithmetic of timers, and what happens when entries or their nodes are
 * removed, replaced or added, also from inside a running callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Scheduler.h"

using namespace eng;
using coretest::EngineTest;

class Scheduling : public EngineTest {};

// Lower priorities run first, and equal ones keep the order of installation across nodes, not
// grouped by node: b0 was installed last, so it follows a0 and c0.
TEST_F(Scheduling, UpdatesRunByPriorityThenInTheOrderInstalled) {
  std::vector<std::string> order;
  auto a = addNode(), b = addNode(), c = addNode();
  auto rec = [&](std::string s) { return [&order, s](float) { order.push_back(s); }; };
  a->scheduleUpdate(rec("a0"), 0, "u");
  b->scheduleUpdate(rec("b-5"), -5, "u");
  c->scheduleUpdate(rec("c0"), 0, "u");
  a->scheduleUpdate(rec("a3"), 3, "v");
  b->scheduleUpdate(rec("b0"), 0, "v");
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"b-5", "a0", "c0", "b0", "a3"}));
}

TEST_F(Scheduling, ReinstallingAKeyReplacesTheCallbackAndMovesItLast) {
  std::vector<std::string> order;
  auto n = addNode();
  n->scheduleUpdate([&](float) { order.push_back("old"); }, 0, "k");
  n->scheduleUpdate([&](float) { order.push_back("other"); }, 0, "j");
  n->scheduleUpdate([&](float) { order.push_back("new"); }, 0, "k");
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"other", "new"}));
}

TEST_F(Scheduling, ActionsAdvanceBeforeUpdatesInTheSameFrame) {
  auto n = addNode();
  n->runAction(MoveBy::create(0.1f, Vec2{60, 0}));
  std::vector<float> seen;
  // Even a priority of -1000 runs after the actions. The move covers 60 points in 0.1 s, so one
  // frame of 1/60 s has already put the node at x = 10.
  n->scheduleUpdate([&](float) { seen.push_back(n->getPositionX()); }, -1000, "watch");
  frames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0], 10, 1e-4f);
}

struct VirtualUpdater : Node {
  int calls = 0;
  float total = 0;
  void update(float dt) override {
    ++calls;
    total += dt;
  }
};

TEST_F(Scheduling, ScheduleUpdateCallsTheVirtualUpdateUntilUnscheduled) {
  auto n = Node::create<VirtualUpdater>();
  scene->addChild(n);
  n->scheduleUpdate();
  // A timer beside the update shows that unscheduleUpdate() leaves the node's other entries alone.
  n->schedule([](float) {}, 0.1f, "timer");
  frames(3);
  EXPECT_EQ(n->calls, 3);
  EXPECT_NEAR(n->total, 3 * coretest::kFrame, 1e-6f);
  n->unscheduleUpdate();
  EXPECT_TRUE(n->isScheduled("timer"));  // only the update goes
  frames(3);
  EXPECT_EQ(n->calls, 3);
}

// [SECTION] timers --------------------------------------------------------------------

struct TimerCase {
  const char* name;
  float interval;
  // Calls made after the first one, so 2 means three calls and 0 means one.
  unsigned repeat;
  float delay;
  std::vector<int> frames;  // frames on which it fires within the first 40
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

// EngineTest supplies the fixture and not the parameter, so the parameter interface is mixed in
// separately.
class Timers : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(Timers, FireOnExactFramesAtOneSixtieth) {
  const auto& c = GetParam();
  auto n = addNode();
  std::vector<int> fired;
  n->schedule([&](float) { fired.push_back(frameNow()); }, c.interval, c.repeat, c.delay, "t");
  frames(40);
  EXPECT_EQ(fired, c.frames);
}

std::vector<int> everyFrame(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Scheduling, Timers,
    ::testing::Values(TimerCase{"TenthOfASecond", 0.1f, Node::kRepeatForever, 0, {6, 12, 18, 24, 30, 36}},
                      TimerCase{"EveryFrame", 0, Node::kRepeatForever, 0, everyFrame(40)},
                      TimerCase{"TwoRepeatsMeansThreeCalls", 0.1f, 2, 0, {6, 12, 18}},
                      TimerCase{"OnceAfterHalfASecond", 0, 0, 0.5f, {30}},
                      TimerCase{"OnceOnTheFirstFrame", 0, 0, 0, {1}},
                      TimerCase{"DelayThenInterval", 0.2f, 1, 0.1f, {6, 18}},
                      TimerCase{"ThreeHundredthsCatchUpWithoutDrift", 0.03f, Node::kRepeatForever, 0,
                                {2, 4, 6, 8, 9, 11, 13, 15, 17, 18, 20, 22, 24, 26, 27, 29, 31, 33, 35, 36, 38, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scheduling, ATimerLongerThanAFrameFiresOncePerIntervalPassed) {
  auto n = addNode();
  int fired = 0;
  float lastDt = 0;
  n->schedule([&](float dt) {
    ++fired;
    lastDt = dt;
  }, 0.01f, "fast");
  // One long frame of 0.05 s holds five intervals of 0.01 s. Each call is handed the interval, not
  // the frame's length.
  frames(1, 0.05f);
  EXPECT_EQ(fired, 5);
  EXPECT_NEAR(lastDt, 0.01f, 1e-6f);
}

TEST_F(Scheduling, TimersAreKeyedPerNode) {
  auto a = addNode(), b = addNode();
  int ca = 0, cb = 0;
  a->schedule([&](float) { ++ca; }, 0, "tick");
  b->schedule([&](float) { ++cb; }, 0, "tick");
  // Rescheduling a key replaces that timer only.
  a->schedule([&](float) { ca += 100; }, 0, "tick");
  frames(1);
  EXPECT_EQ(ca, 100);
  EXPECT_EQ(cb, 1);
  a->unschedule("tick");
  EXPECT_FALSE(a->isScheduled("tick"));
  EXPECT_TRUE(b->isScheduled("tick"));
  frames(1);
  EXPECT_EQ(ca, 100);
  EXPECT_EQ(cb, 2);
  b->unscheduleAllCallbacks();
  EXPECT_FALSE(b->isScheduled("tick"));
}

TEST_F(Scheduling, AOneShotTimerIsGoneWhenItFiresAndMayReinstallItself) {
  auto n = addNode();
  int calls = 0;
  // The function refers to itself and to the locals by reference, so it has to stay in scope until
  // the frames below have run.
  std::function<void(float)> again = [&](float) {
    ++calls;
    // The entry is gone before the call starts, so an install under the same key from in here is
    // not wiped out afterwards.
    EXPECT_FALSE(n->isScheduled("once"));
    if (calls < 3) n->scheduleOnce(again, 0.1f, "once");
  };
  n->scheduleOnce(again, 0.1f, "once");
  frames(60);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(Scheduling, NodesOutOfTheRunningSceneNeitherTickNorAccumulateTime) {
  auto n = Node::create();
  int updates = 0;
  std::vector<int> fired;
  n->scheduleUpdate([&](float) { ++updates; }, 0, "u");
  n->schedule([&](float) { fired.push_back(frameNow()); }, 0.1f, "t");
  frames(30);
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(fired.empty());
  scene->addChild(n);
  frames(6);
  EXPECT_EQ(updates, 6);
  // The timer fires six frames after the node joined on frame 30. Had the waiting time counted, it
  // would have fired at once on frame 31.
  EXPECT_EQ(fired, std::vector<int>{36});
  n->removeFromParent(false);  // no cleanup: paused, kept
  frames(30);
  EXPECT_EQ(updates, 6);
  EXPECT_TRUE(n->isScheduled("t"));
}

TEST_F(Scheduling, RemovingALaterUpdateFromAnEarlierOneSkipsItThisFrame) {
  auto n = addNode();
  int later = 0, added = 0;
  n->scheduleUpdate([&](float) {
    n->unschedule("later");
    // The priority of -100 lies before the callback now running, so the new entry cannot run in
    // this frame. In the second frame it runs first, and is then installed again by this callback,
    // which leaves the count at 1.
    n->scheduleUpdate([&](float) { ++added; }, -100, "added");
  }, 0, "first");
  n->scheduleUpdate([&](float) { ++later; }, 1, "later");
  frames(1);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(added, 0);  // added during the frame: runs from the next one
  frames(1);
  EXPECT_EQ(added, 1);
}

TEST_F(Scheduling, ACallbackMayRemoveAndDropItsOwnNode) {
  std::weak_ptr<Node> watch;
  int after = 0;
  {
    auto n = addNode("self");
    watch = n;
    // The callback holds a raw pointer because a shared one would make the node own itself, and
    // the weak pointer below would never expire.
    n->scheduleUpdate([this, raw = n.get()](float) {
      scene->removeChild(raw);
      // Still alive here: the scheduler holds it for the call.
      EXPECT_EQ(raw->getParent(), nullptr);
      raw->setName("still-valid");
    }, 0, "u");
    n->schedule([&](float) { ++after; }, 0, "t");
  }
  frames(2);
  EXPECT_TRUE(watch.expired());
  // The timer was due on the first frame, but the update removed the node before it could fire.
  EXPECT_EQ(after, 0);
}

TEST_F(Scheduling, DestroyingANodeDropsItsEntries) {
  auto& s = director.getScheduler();
  // Counts are compared with this starting point, since the director's scheduler may already hold
  // entries of its own.
  size_t updates = s.updateCount(), timers = s.timerCount();
  {
    auto n = addNode();
    n->scheduleUpdate([](float) {}, 0, "u");
    n->schedule([](float) {}, 1, "t");
    EXPECT_EQ(s.updateCount(), updates + 1);
    // Removal without cleanup keeps the entries, so it is the end of the last reference, at the
    // closing brace, that drops them.
    n->removeFromParent(false);
  }
  EXPECT_EQ(s.updateCount(), updates);
  EXPECT_EQ(s.timerCount(), timers);
}

TEST(SchedulerAlone, TargetlessEntriesRunWithoutAnyScene) {
  Scheduler s;
  int calls = 0;
  // With no target there is no node whose place in a scene could pause the entry, so it runs on
  // every update() until it is unscheduled.
  s.scheduleUpdate(nullptr, [&](float) { ++calls; }, 0, "service");
  s.update(0.1f);
  EXPECT_EQ(calls, 1);
  s.unscheduleAll();
  s.update(0.1f);
  EXPECT_EQ(calls, 1);
}

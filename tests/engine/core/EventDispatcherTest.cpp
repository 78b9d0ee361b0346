/*
 * Checks how touches, keys and named custom events reach their listeners: who hears first, who may
 * claim or stop an event, and what happens when nodes or listeners change midway. Callbacks append
 * short lines to a log in the fixture, and comparing the whole log tests both the order and the
 * silence of those left out. A touch begins, may move, and then ends or is cancelled under one id;
 * only listeners that returned true at the beginning get the later steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"

using namespace eng;
using coretest::EngineTest;

namespace {

// A log of "who:phase" lines shared by the listeners of one test.
using Log = std::vector<std::string>;

}  // namespace

// The base fixture resets the director in TearDown, while log still exists, so callbacks that
// captured this may still write to it during that reset.
class TouchDispatch : public EngineTest {
 protected:
  EventDispatcher& events() { return director.getEventDispatcher(); }

  // A node-bound listener that claims every touch (or none) and logs.
  EventListenerTouchOneByOnePtr listen(Node* node, const std::string& who, bool claim, bool swallow) {
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this, who, claim](Touch*, Event*) {
      log.push_back(who + ":began");
      return claim;
    };
    l->onTouchMoved = [this, who](Touch*, Event*) { log.push_back(who + ":moved"); };
    l->onTouchEnded = [this, who](Touch*, Event*) { log.push_back(who + ":ended"); };
    l->onTouchCancelled = [this, who](Touch*, Event*) { log.push_back(who + ":cancelled"); };
    // With a null node the listener comes back unregistered, and the caller can add it with a
    // fixed priority instead.
    if (node)
      events().addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  void tap(Vec2 p = {1, 1}) {
    director.handleTouchBegan(0, p);
    director.handleTouchEnded(0, p);
  }
  Log log;
};

TEST_F(TouchDispatch, TheNodeDrawnOnTopHearsFirst) {
  // Draw order: back (z -1 under parent), parent, first, second (equal z,
  // later arrival), top (z 5 but added first).
  auto parent = addNode("parent");
  auto top = Node::create(), first = Node::create(), second = Node::create(), back = Node::create();
  // Added first but with the highest z, so arrival order alone would put it in the wrong place.
  parent->addChild(top, 5);
  parent->addChild(first, 0);
  parent->addChild(second, 0);
  parent->addChild(back, -1);
  // Registration runs parent, top, first, second, back, which differs from the expected order, so
  // the result can only come from the draw order. Nobody claims the touch, so it travels through
  // all five.
  for (auto [n, who] : {std::pair{parent.get(), "parent"}, {top.get(), "top"}, {first.get(), "first"},
                        {second.get(), "second"}, {back.get(), "back"}})
    listen(n, who, false, false);
  director.handleTouchBegan(0, {1, 1});
  EXPECT_EQ(log, (Log{"top:began", "second:began", "first:began", "parent:began", "back:began"}));
}

TEST_F(TouchDispatch, GlobalZRanksBeforeTheTreeOrder) {
  auto low = addNode("low"), high = addNode("high");
  // By tree order high, added later, would hear first. A global z of 3 against the default 0 turns
  // that round.
  low->setGlobalZOrder(3);
  listen(low.get(), "low", false, false);
  listen(high.get(), "high", false, false);
  director.handleTouchBegan(0, {1, 1});
  EXPECT_EQ(log, (Log{"low:began", "high:began"}));
}

// Negative priorities come before the scene graph listeners, zero and above come after them, and
// each side runs in ascending order. The fixed listeners are registered out of order to show that
// the number decides.
TEST_F(TouchDispatch, FixedPrioritiesWrapTheSceneGraphListeners) {
  auto n = addNode();
  auto fixedLate = listen(nullptr, "fixed+2", false, false);
  auto fixedEarly = listen(nullptr, "fixed-1", false, false);
  auto fixedEarliest = listen(nullptr, "fixed-7", false, false);
  auto fixedZero = listen(nullptr, "fixed0", false, false);
  events().addEventListenerWithFixedPriority(fixedLate, 2);
  events().addEventListenerWithFixedPriority(fixedEarly, -1);
  events().addEventListenerWithFixedPriority(fixedEarliest, -7);
  events().addEventListenerWithFixedPriority(fixedZero, 0);
  listen(n.get(), "graph", false, false);
  director.handleTouchBegan(0, {1, 1});
  EXPECT_EQ(log, (Log{"fixed-7:began", "fixed-1:began", "graph:began", "fixed0:began", "fixed+2:began"}));
}

// Swallowing takes effect only together with a claim: above refuses, so the touch goes on to
// middle, which claims and swallows it. Below would have claimed too but is never asked.
TEST_F(TouchDispatch, ASwallowingClaimerKeepsTheTouchFromTheListenersBelow) {
  auto below = addNode(), middle = addNode(), above = addNode();
  listen(below.get(), "below", true, false);
  listen(middle.get(), "middle", true, true);
  listen(above.get(), "above", false, true);  // swallows but does not claim
  director.handleTouchBegan(0, {1, 1});
  director.handleTouchMoved(0, {2, 2});
  director.handleTouchEnded(0, {2, 2});
  EXPECT_EQ(log, (Log{"above:began", "middle:began", "middle:moved", "middle:ended"}));
}

// Nothing is swallowed, so all three are asked, but below returned false and therefore gets no
// cancel.
TEST_F(TouchDispatch, ANonSwallowingClaimerSharesTheTouchAndOnlyClaimersHearTheRest) {
  auto below = addNode(), middle = addNode(), above = addNode();
  listen(below.get(), "below", false, false);
  listen(middle.get(), "middle", true, false);
  listen(above.get(), "above", true, false);
  director.handleTouchBegan(0, {1, 1});
  director.handleTouchCancelled(0, {1, 1});
  EXPECT_EQ(log, (Log{"above:began", "middle:began", "below:began", "above:cancelled", "middle:cancelled"}));
}

TEST_F(TouchDispatch, TouchLocationsTrackStartPreviousAndCurrent) {
  auto n = addNode();
  auto l = EventListenerTouchOneByOne::create();
  std::vector<Touch> seen;
  l->onTouchBegan = [&](Touch* t, Event*) {
    // Stores a copy, so the locations of each step can still be compared once the touch is over.
    seen.push_back(*t);
    return true;
  };
  l->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(*t); };
  l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(*t); };
  events().addEventListenerWithSceneGraphPriority(l, n.get());
  director.handleTouchBegan(7, {10, 20});
  director.handleTouchMoved(7, {15, 25});
  director.handleTouchEnded(7, {30, 40});
  ASSERT_EQ(seen.size(), 3u);
  // Previous means the step before, not the start. The delta here is (15 - 10, 25 - 20), and at
  // the end previous has advanced to (15, 25) while start stays at (10, 20).
  EXPECT_EQ(seen[1].getPreviousLocation(), (Vec2{10, 20}));
  EXPECT_EQ(seen[1].getDelta(), (Vec2{5, 5}));
  EXPECT_EQ(seen[2].getId(), 7);
  EXPECT_EQ(seen[2].getLocation(), (Vec2{30, 40}));
  EXPECT_EQ(seen[2].getPreviousLocation(), (Vec2{15, 25}));
  EXPECT_EQ(seen[2].getStartLocation(), (Vec2{10, 20}));
  EXPECT_EQ(events().activeTouchCount(), 0u);
}

TEST_F(TouchDispatch, ListenersOfHiddenOrDetachedNodesHearNothingUntilTheyAreShown) {
  auto parent = addNode();
  auto child = Node::create();
  parent->addChild(child);
  auto loose = Node::create();  // not in the scene yet: allowed, silent
  listen(child.get(), "child", false, false);
  listen(loose.get(), "loose", false, false);
  // Hiding the parent is enough to silence the child, whose own flag is still set.
  parent->setVisible(false);
  tap();
  EXPECT_TRUE(log.empty());
  parent->setVisible(true);
  // Joining the scene needs no new registration. Added after parent, loose is now drawn on top and
  // so hears before child.
  scene->addChild(loose);
  tap();
  EXPECT_EQ(log, (Log{"loose:began", "child:began"}));
}

TEST_F(TouchDispatch, DisabledListenersAreSkipped) {
  auto n = addNode();
  auto l = listen(n.get(), "n", true, false);
  // Disabling leaves the listener registered, which is why enabling it again is enough to make it
  // hear the next tap.
  l->setEnabled(false);
  tap();
  EXPECT_TRUE(log.empty());
  l->setEnabled(true);
  tap();
  EXPECT_EQ(log, (Log{"n:began", "n:ended"}));
}

TEST_F(TouchDispatch, AListenerRemovedDuringDispatchHearsNothingMore) {
  auto a = addNode("a"), b = addNode("b"), c = addNode("c");
  auto lb = listen(b.get(), "b", true, false);
  auto la = listen(a.get(), "a", true, false);
  // The callback runs after a has been reset, so it needs this saved pointer to name the node to
  // remove.
  Node* aRaw = a.get();
  auto lc = EventListenerTouchOneByOne::create();
  // c, on top, drops b's listener and removes a's node before they hear.
  lc->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("c:began");
    events().removeEventListener(lb);
    scene->removeChild(aRaw);
    return true;
  };
  lc->onTouchEnded = [&](Touch*, Event*) { log.push_back("c:ended"); };
  events().addEventListenerWithSceneGraphPriority(lc, c.get());
  // After the reset below, the scene holds the node. Its removal during dispatch must then destroy
  // it, and the expired weak pointer shows that neither the dispatcher nor a listener kept it
  // alive.
  std::weak_ptr<Node> aWatch = a;
  a.reset();
  tap();
  EXPECT_EQ(log, (Log{"c:began", "c:ended"}));
  EXPECT_TRUE(aWatch.expired());
  EXPECT_FALSE(la->isRegistered());
}

// The listener gets no cancel either: once it is unregistered, the open touch has nobody left to
// tell.
TEST_F(TouchDispatch, AClaimerRemovedMidTouchGetsNoEnd) {
  auto a = addNode();
  auto la = listen(a.get(), "a", true, false);
  director.handleTouchBegan(0, {1, 1});
  a->removeFromParent();  // cleanup drops the listener
  director.handleTouchMoved(0, {2, 2});
  director.handleTouchEnded(0, {2, 2});
  EXPECT_EQ(log, (Log{"a:began"}));
  EXPECT_FALSE(la->isRegistered());
}

// Visibility matters when a touch begins, not afterwards. A claimer keeps its touch while hidden,
// so whatever it started at the beginning can be finished.
TEST_F(TouchDispatch, AClaimerHiddenMidTouchStillHearsItsEnd) {
  auto a = addNode();
  listen(a.get(), "a", true, true);
  director.handleTouchBegan(0, {1, 1});
  a->setVisible(false);
  director.handleTouchEnded(0, {1, 1});
  EXPECT_EQ(log, (Log{"a:began", "a:ended"}));
}

// The old claimer is told of the cancel before the new touch is offered, so each claimed beginning
// is matched by one end or cancel even when an id is reused early.
TEST_F(TouchDispatch, ABeganWithTheIdOfAnOpenTouchCancelsTheOldOne) {
  auto a = addNode();
  listen(a.get(), "a", true, true);
  director.handleTouchBegan(3, {1, 1});
  director.handleTouchBegan(3, {5, 5});
  director.handleTouchEnded(3, {5, 5});
  director.handleTouchMoved(9, {5, 5});  // unknown id: ignored
  EXPECT_EQ(log, (Log{"a:began", "a:cancelled", "a:began", "a:ended"}));
}

TEST_F(TouchDispatch, TwoFingersAreTrackedApart) {
  auto left = addNode(), right = addNode();
  auto claimLeft = EventListenerTouchOneByOne::create();
  claimLeft->setSwallowTouches(true);
  claimLeft->onTouchBegan = [](Touch* t, Event*) { return t->getLocation().x < 100; };
  claimLeft->onTouchEnded = [&](Touch* t, Event*) { log.push_back("left:" + std::to_string(t->getId())); };
  // The node called right was added last and is on top, so claimLeft is asked first. It claims and
  // swallows touch 1 at x 50 but refuses touch 2 at x 150, which falls through to rest.
  events().addEventListenerWithSceneGraphPriority(claimLeft, right.get());
  auto rest = listen(left.get(), "rest", true, true);
  director.handleTouchBegan(1, {50, 0});
  director.handleTouchBegan(2, {150, 0});
  // The touches end in the opposite order to their start, and each end must still find the claimer
  // of its own id.
  director.handleTouchEnded(2, {150, 0});
  director.handleTouchEnded(1, {50, 0});
  EXPECT_EQ(log, (Log{"rest:began", "rest:ended", "left:1"}));
}

TEST_F(TouchDispatch, CleanupDropsTheListenersOfTheWholeSubtree) {
  auto p = addNode();
  auto c = Node::create();
  p->addChild(c);
  auto lp = listen(p.get(), "p", true, true);
  auto lc = listen(c.get(), "c", true, true);
  // Compared with a count taken here, so listeners registered elsewhere would not upset the test.
  // The removal must drop two: one for p and one for its child.
  size_t before = events().listenerCount();
  scene->removeChild(p.get(), true);
  EXPECT_EQ(events().listenerCount(), before - 2);
  EXPECT_FALSE(lc->isRegistered());
}

TEST_F(TouchDispatch, DestroyingANodeDropsItsListeners) {
  size_t before = events().listenerCount();
  {
    // This node never joins the scene, so no removal cleans it up; its destruction at the closing
    // brace has to drop the listener.
    auto loose = Node::create();
    listen(loose.get(), "loose", true, true);
    EXPECT_EQ(events().listenerCount(), before + 1);
  }
  EXPECT_EQ(events().listenerCount(), before);
}

// [SECTION] keys and custom events ---------------------------------------------------

class KeyAndCustomEvents : public EngineTest {
 protected:
  EventDispatcher& events() { return director.getEventDispatcher(); }
  Log log;
};

TEST_F(KeyAndCustomEvents, KeysReachTheRunningListenersInOrderUntilStopped) {
  auto under = addNode(), over = addNode(), hidden = addNode();
  hidden->setVisible(false);
  // Builds a listener that logs both directions of a key and, if asked, stops the event on release
  // only.
  auto keyListener = [&](const std::string& who, bool stop) {
    auto l = EventListenerKeyboard::create();
    l->onKeyPressed = [this, who](KeyCode k, Event*) { log.push_back(who + ":down:" + keyCodeName(k)); };
    l->onKeyReleased = [this, who, stop](KeyCode k, Event* e) {
      log.push_back(who + ":up:" + keyCodeName(k));
      if (stop) e->stopPropagation();
    };
    return l;
  };
  events().addEventListenerWithSceneGraphPriority(keyListener("under", false), under.get());
  events().addEventListenerWithSceneGraphPriority(keyListener("over", false), over.get());
  events().addEventListenerWithSceneGraphPriority(keyListener("hidden", false), hidden.get());
  events().addEventListenerWithFixedPriority(keyListener("first", false), -1);
  director.handleKey(KeyCode::Back, true);
  director.handleKey(KeyCode::Back, false);
  EXPECT_EQ(log, (Log{"first:down:back", "over:down:back", "under:down:back", "first:up:back", "over:up:back",
                      "under:up:back"}));
  log.clear();
  // Priority -2 runs ahead of the listener at -1. It logs its own line and then stops the event,
  // so neither the fixed nor the node listeners hear this release.
  events().addEventListenerWithFixedPriority(keyListener("stopper", true), -2);
  director.handleKey(KeyCode::F11, false);
  EXPECT_EQ(log, (Log{"stopper:up:f11"}));
}

TEST_F(KeyAndCustomEvents, KeyNamesRoundTrip) {
  for (KeyCode k : {KeyCode::Back, KeyCode::Escape, KeyCode::Enter, KeyCode::Backspace, KeyCode::F11, KeyCode::Left,
                    KeyCode::Down, KeyCode::A, KeyCode::Z, KeyCode::Num0, KeyCode::F1})
    EXPECT_EQ(keyCodeFromName(keyCodeName(k)), k) << keyCodeName(k);
  // Names are looked up without regard to case: the name given out for this key is lower case, yet
  // capitals find it too.
  EXPECT_EQ(keyCodeFromName("BACK"), KeyCode::Back);
  EXPECT_EQ(keyCodeFromName("nonsense"), KeyCode::Unknown);
}

TEST_F(KeyAndCustomEvents, CustomEventsGoToListenersOfThatNameWithTheirData) {
  auto n = addNode();
  int value = 0;
  void* pointer = nullptr;
  auto graph = EventListenerCustom::create("score", [&](EventCustom* e) {
    log.push_back("graph");
    // Casting through a pointer gives null instead of throwing when the event holds no int, as in
    // the second dispatch, so value then stays at 42.
    if (auto* v = std::any_cast<int>(&e->getData())) value = *v;
    pointer = e->getUserData();
  });
  events().addEventListenerWithSceneGraphPriority(graph, n.get());
  events().addCustomEventListener("score", [&](EventCustom*) { log.push_back("fixed"); });
  events().addCustomEventListener("other", [&](EventCustom*) { log.push_back("other"); });
  events().dispatchCustomEvent("score", 42);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(log, (Log{"graph", "fixed"}));
  int target = 0;
  // A void pointer passed as the data comes back through getUserData.
  events().dispatchCustomEvent("score", static_cast<void*>(&target));
  EXPECT_EQ(pointer, &target);
  log.clear();
  // Removal by name takes both the node-bound and the other listener for that name, and leaves
  // those of other names alone.
  events().removeCustomEventListeners("score");
  events().dispatchCustomEvent("score");
  events().dispatchCustomEvent("other");
  EXPECT_EQ(log, (Log{"other"}));
}

TEST_F(KeyAndCustomEvents, AListenerMayRemoveItselfAndAddAnotherDuringDispatch) {
  // Declared ahead of the assignment because the callback captures it by reference and reads it
  // only when the event is dispatched.
  EventListenerCustomPtr self;
  self = events().addCustomEventListener("e", [&](EventCustom*) {
    log.push_back("self");
    events().removeEventListener(self);
    // A listener added during a dispatch waits for the next one. The log is not cleared in
    // between, so its two lines also show that self ran just once.
    events().addCustomEventListener("e", [&](EventCustom*) { log.push_back("added"); });
  });
  events().dispatchCustomEvent("e");
  EXPECT_EQ(log, (Log{"self"}));
  events().dispatchCustomEvent("e");
  EXPECT_EQ(log, (Log{"self", "added"}));
}

TEST_F(KeyAndCustomEvents, AListenerIsRegisteredOnce) {
  std::vector<std::string> lines;
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  auto l = EventListenerCustom::create("e", [&](EventCustom*) { log.push_back("e"); });
  events().addEventListenerWithFixedPriority(l, 1);
  // The second registration is refused with one logged line, and the first stays in force, so the
  // event is heard once rather than twice.
  events().addEventListenerWithFixedPriority(l, 2);
  // Lets go of the sink before the local lines it refers to is gone.
  setLogSink(nullptr);
  events().dispatchCustomEvent("e");
  EXPECT_EQ(log, (Log{"e"}));
  EXPECT_EQ(lines.size(), 1u);
}

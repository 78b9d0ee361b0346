/*
 * Runs actions on nodes for a counted number of frames, by default 1/60 s each, and then reads the
 * node's properties, its count of running actions or a record of callbacks. The easing curves are
 * tested apart as plain functions, before the actions that use them. Tables of cases feed the
 * parameterised tests. Three demands recur: end values are met exactly whatever the curve or frame
 * split, callbacks come on the exact frame, and a callback may remove nodes or stop actions while
 * they are being run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"

using namespace eng;
using coretest::EngineTest;

class Actions : public EngineTest {};

// [SECTION] easing curves --------------------------------------------------------

struct CurveCase {
  const char* name;
  std::function<float(float)> curve;
  float mid;  // value at t = 0.5
};
// GoogleTest finds this overload through the argument's type and prints the name when a case
// fails, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }


class EaseCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurves, HitZeroAndOneExactlyAndTheKnownMidpoint) {
  const auto& c = GetParam();
  // Both ends are compared exactly, because an action that ends on a curve value of 1 should be on
  // its target. The midpoint gets a tolerance for the rounding in sines and powers.
  EXPECT_EQ(c.curve(0.0f), 0.0f);
  EXPECT_EQ(c.curve(1.0f), 1.0f);
  EXPECT_NEAR(c.curve(0.5f), c.mid, 1e-5f);
}

// The midpoints follow from the formulas: sineIn is 1 - cos(45°) = 0.2929, in3 is 0.5 cubed =
// 0.125, and out2 is the square root of 0.5 = 0.7071. backIn and backOut mirror each other, as 1 -
// (-0.0877) = 1.0877. The case names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, EaseCurves,
    ::testing::Values(CurveCase{"sineIn", ease::sineIn, 0.2928932f},
                      CurveCase{"sineOut", ease::sineOut, 0.7071068f},
                      CurveCase{"sineInOut", ease::sineInOut, 0.5f},
                      CurveCase{"backIn", ease::backIn, -0.0876975f},
                      CurveCase{"backOut", ease::backOut, 1.0876975f},
                      CurveCase{"in2", [](float t) { return ease::in(t, 2); }, 0.25f},
                      CurveCase{"in3", [](float t) { return ease::in(t, 3); }, 0.125f},
                      CurveCase{"out2", [](float t) { return ease::out(t, 2); }, 0.7071068f},
                      CurveCase{"inOut2", [](float t) { return ease::inOut(t, 2); }, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EaseCurvesShape, BackInDipsBelowZeroBeforeRising) {
  EXPECT_LT(ease::backIn(0.2f), 0.0f);
  EXPECT_GT(ease::backOut(0.8f), 1.0f);
  // The first half is an ease-in at double speed and half height: (2 * 0.25) squared, halved, is
  // 0.125.
  EXPECT_NEAR(ease::inOut(0.25f, 2), 0.125f, 1e-6f);
}

// [SECTION] exact end states -------------------------------------------------------

using Wrap = std::function<ActionIntervalPtr(ActionIntervalPtr)>;

// One way to wrap an interval action. The wrapped action is passed in, so the same wrap can be put
// around a fade, a move, a scale and a tint.
struct EaseWrapCase {
  const char* name;
  Wrap wrap;
};
void PrintTo(const EaseWrapCase& c, std::ostream* os) { *os << c.name; }


// EngineTest already is a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class EasedActionsLandExactly : public EngineTest, public ::testing::WithParamInterface<EaseWrapCase> {};

TEST_P(EasedActionsLandExactly, OnTheTargetOpacityPositionScaleAndColour) {
  auto n = addNode();
  n->setOpacity(13);
  n->setPosition(1.1f, 2.2f);
  // Values such as 100.3 and -7.7 have no exact float form, so start + (target - start) could miss
  // them by a rounding error. The exact comparisons below need the target value itself at the end.
  const Vec2 to{100.3f, -7.7f};
  const Color3B tint{10, 200, 33};
  auto w = GetParam().wrap;
  // 0.36 s at 1/60 s is not a whole number of frames (21.6).
  n->runAction(Spawn::create(w(FadeTo::create(0.36f, 201)), w(MoveTo::create(0.36f, to)),
                             w(ScaleTo::create(0.36f, 0.3f, 1.7f)), w(TintTo::create(0.36f, tint))));
  // 21 frames make 0.35 s, just short of the end. The 22nd reaches 0.367 s, past the duration, and
  // has to be cut back to it.
  frames(21);
  // The Spawn counts as one running action, however many it holds.
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  frames(1);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(n->getOpacity(), 201);
  EXPECT_EQ(n->getPosition(), to);
  EXPECT_EQ(n->getScaleX(), 0.3f);
  EXPECT_EQ(n->getScaleY(), 1.7f);
  EXPECT_EQ(n->getColor(), tint);
}

// The stepped case gets 0.36 * 12 = 4.32 steps, not a whole number, and must still land on the
// target with the others.
INSTANTIATE_TEST_SUITE_P(
    Actions, EasedActionsLandExactly,
    ::testing::Values(EaseWrapCase{"plain", [](ActionIntervalPtr a) { return a; }},
                      EaseWrapCase{"sineIn", [](ActionIntervalPtr a) { return EaseSineIn::create(a); }},
                      EaseWrapCase{"sineOut", [](ActionIntervalPtr a) { return EaseSineOut::create(a); }},
                      EaseWrapCase{"sineInOut", [](ActionIntervalPtr a) { return EaseSineInOut::create(a); }},
                      EaseWrapCase{"backIn", [](ActionIntervalPtr a) { return EaseBackIn::create(a); }},
                      EaseWrapCase{"backOut", [](ActionIntervalPtr a) { return EaseBackOut::create(a); }},
                      EaseWrapCase{"easeIn", [](ActionIntervalPtr a) { return EaseIn::create(a, 2.5f); }},
                      EaseWrapCase{"easeOut", [](ActionIntervalPtr a) { return EaseOut::create(a, 2.5f); }},
                      EaseWrapCase{"easeInOut", [](ActionIntervalPtr a) { return EaseInOut::create(a, 2.5f); }},
                      EaseWrapCase{"stepped", [](ActionIntervalPtr a) { return Stepped::create(a, 12); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, ASteppedFadeChangesOnlyAtItsStepsAndStillEndsOnItsOpacity) {
  // 0.8 s at 12 steps a second: ten steps over 48 frames, so the opacity
  // changes on ten frames (the last one the end), not on every frame.
  auto n = addNode();
  n->setOpacity(0);
  n->runAction(Stepped::create(FadeTo::create(0.8f, 200), 12));
  int changes = 0, last = n->getOpacity();
  // The loop goes on for 12 frames after the fade has ended, so a late change would be counted
  // too.
  for (int i = 0; i < 60; ++i) {
    frames(1);
    if (n->getOpacity() != last) ++changes;
    last = n->getOpacity();
    if (i == 23) {
      // Ten steps over 200 are 20 each, and 24 of the 48 frames have run: 5 * 20 = 100.
      EXPECT_EQ(n->getOpacity(), 100) << "half way it stands on the fifth step";
    }
  }
  EXPECT_EQ(changes, 10);
  EXPECT_EQ(n->getOpacity(), 200);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // A step rate too low for the duration still makes one step: the end.
  auto m = addNode();
  m->runAction(Stepped::create(MoveTo::create(0.1f, Vec2{50, 0}), 0));
  // 0.1 s is six frames. At a rate of 0 there is no step in between, so the node stays at 0 for
  // five frames and jumps to 50 on the sixth.
  frames(5);
  EXPECT_EQ(m->getPositionX(), 0);
  frames(1);
  EXPECT_EQ(m->getPositionX(), 50);
}

TEST_F(Actions, AnEasedMoveFollowsTheCurveInTheMiddle) {
  auto n = addNode();
  n->runAction(EaseSineOut::create(MoveTo::create(1.0f, Vec2{100, 0})));
  frames(30);
  // 30 frames of a one second move put the curve at t = 0.5, so x is about 70.71 and not the
  // linear 50. The tolerance covers the rounding of the summed frame times.
  EXPECT_NEAR(n->getPositionX(), 100 * ease::sineOut(0.5f), 1e-3f);
}

TEST_F(Actions, AFadeWhoseFramesDoNotDivideItsDurationStillEndsOnItsOpacity) {
  auto n = addNode();
  n->setOpacity(0);
  n->runAction(FadeTo::create(1.0f, 200));
  // Three frames of 0.3 s reach 0.9 s and an opacity near 180. The fourth would stand at 1.2 s,
  // and without a limit at the duration the fade would overshoot to 240.
  frames(3, 0.3f);
  EXPECT_LT(n->getOpacity(), 200);
  frames(1, 0.3f);
  EXPECT_EQ(n->getOpacity(), 200);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// [SECTION] frame counts at 1/60 s ---------------------------------------------------

struct TimingCase {
  const char* name;
  // The action under test; `mark` must be called at the moment of interest.
  std::function<FiniteTimeActionPtr(std::function<void()> mark)> make;
  int frame;  // the frame on which mark runs
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }


// A case passes only if mark runs once, on its frame, and the whole action is finished by the end
// of that same frame.
class ActionTimings : public EngineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTimings, CallOnTheExpectedFrameAndFinishOnIt) {
  auto n = addNode();
  std::vector<int> calls;
  auto mark = [&] { calls.push_back(frameNow()); };
  n->runAction(GetParam().make(mark));
  // Stops one frame early to show that the call does not come too soon. The next single frame must
  // then bring it.
  frames(GetParam().frame - 1);
  EXPECT_TRUE(calls.empty());
  frames(1);
  ASSERT_EQ(calls, std::vector<int>{GetParam().frame});
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  // A few more frames show that a finished action is not run again.
  frames(5);
  EXPECT_EQ(calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionTimings,
    ::testing::Values(
        TimingCase{"DelayHalfSecondThenCall",
                   [](auto m) { return Sequence::create(DelayTime::create(0.5f), CallFunc::create(m)); }, 30},
        TimingCase{"TwoDelaysThenCall",
                   [](auto m) {
                     // 0.1 s and 0.2 s make 18 frames. Neither is exact in binary, and the small
                     // error at the hand-over from one delay to the next must not cost a frame.
                     return Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f), CallFunc::create(m));
                   },
                   18},
        TimingCase{"MoveThenCall",
                   [](auto m) { return Sequence::create(MoveTo::create(0.25f, Vec2{5, 5}), CallFunc::create(m)); },
                   15},
        TimingCase{"SpawnLastsItsLongestThenCall",
                   [](auto m) {
                     // The longest member sets the length, here the 0.5 s in the middle. So the
                     // call comes on frame 30, not after the sum of 0.8 s.
                     return Sequence::create(Spawn::create(DelayTime::create(0.2f), DelayTime::create(0.5f),
                                                           FadeOut::create(0.1f)),
                                             CallFunc::create(m));
                   },
                   30},
        TimingCase{"RepeatThreeTimesThenCall",
                   [](auto m) {
                     // Three rounds of six frames: the call follows in the frame in which the last
                     // round ends.
                     return Sequence::create(Repeat::create(DelayTime::create(0.1f), 3), CallFunc::create(m));
                   },
                   18},
        TimingCase{"ZeroDelayThenCall",
                   [](auto m) { return Sequence::create(DelayTime::create(0), CallFunc::create(m)); }, 1},
        TimingCase{"InstantAlone", [](auto m) { return CallFunc::create(m); }, 1},
        TimingCase{"NestedSequences",
                   [](auto m) {
                     // The inner sequences last 0.5 s each, so the call comes on frame 60. Nesting
                     // must add no frame at its borders.
                     return Sequence::create(Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.25f)),
                                             Sequence::create(DelayTime::create(0.5f), CallFunc::create(m)));
                   },
                   60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, InstantActionsBetweenIntervalsRunInTheFrameTheyAreReached) {
  auto n = addNode();
  std::vector<std::pair<char, int>> calls;
  // The letter is captured by value because the parameter is gone once at returns, while the
  // callback runs later.
  auto at = [&](char c) { return CallFunc::create([&, c] { calls.emplace_back(c, frameNow()); }); };
  // The leading instant takes no time from the delay after it: 'a' runs on frame 1 and the half
  // second still ends on frame 30. There 'b', 'c' and Hide all run before the next delay begins.
  n->runAction(Sequence::create(at('a'), DelayTime::create(0.5f), at('b'), at('c'), Hide::create(),
                                DelayTime::create(0.5f), at('d')));
  frames(60);
  std::vector<std::pair<char, int>> expected{{'a', 1}, {'b', 30}, {'c', 30}, {'d', 60}};
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(n->isVisible());
}

TEST_F(Actions, RepeatRunsItsActionTheGivenNumberOfTimes) {
  auto n = addNode();
  int ticks = 0, instants = 0;
  n->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; })), 3));
  n->runAction(Repeat::create(CallFunc::create([&] { ++instants; }), 4));
  frames(1);
  // Rounds without duration do not wait for the next frame: all four run in the first.
  EXPECT_EQ(instants, 4);
  frames(16);
  // 17 frames have run by now. The rounds end on frames 6, 12 and 18, so the third is one frame
  // away.
  EXPECT_EQ(ticks, 2);
  frames(1);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatOfRelativeMovesAddsUpEachRound) {
  auto n = addNode();
  n->runAction(Repeat::create(MoveBy::create(0.1f, Vec2{10, 0}), 3));
  frames(18);
  // Each round has to start from where the last one ended: 10, 20, 30. If the first start position
  // were kept, the node would finish at 10.
  EXPECT_NEAR(n->getPositionX(), 30, 1e-4f);
}

TEST_F(Actions, RepeatForeverNeverEndsAndKeepsItsRhythm) {
  auto n = addNode();
  std::vector<int> at;
  int everyFrame = 0;
  n->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { at.push_back(frameNow()); }))));
  // An instant has no length to fill a frame with, so a forever repeat runs it once a frame rather
  // than looping on within one.
  n->runAction(RepeatForever::create(CallFunc::create([&] { ++everyFrame; })));
  frames(600);
  ASSERT_EQ(at.size(), 100u);
  // Round i must end on frame 6 * (i + 1), up to 600 for the last. Time left over at a round's end
  // has to carry into the next, or the calls would drift later over the hundred rounds.
  for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], int(6 * (i + 1))) << "round " << i;
  EXPECT_EQ(everyFrame, 600);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
}

TEST_F(Actions, ActionsStartWhenTheirNodeEntersAndPauseWhileItIsOut) {
  auto n = Node::create();
  // The node has no scene yet, so the action is held but makes no progress during the ten frames
  // below.
  n->runAction(MoveBy::create(0.5f, Vec2{100, 0}));
  frames(10);
  EXPECT_EQ(n->getPositionX(), 0);
  // Moved before entering: the move starts from where the node is then.
  n->setPosition(50, 0);
  scene->addChild(n);
  frames(15);
  // 15 of the 30 frames are done, so half of the 100 is added to the 50 from which the move
  // started.
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3f);
  // False means no cleanup: the half-finished move stays on the node and goes on when it is added
  // again, covering the remaining 50 in 15 frames.
  n->removeFromParent(false);
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3f);
  scene->addChild(n);
  frames(15);
  EXPECT_NEAR(n->getPositionX(), 150, 1e-3f);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, ZeroDurationIntervalsFinishOnTheFirstFrame) {
  auto n = addNode();
  // With no duration there is no fraction of elapsed time to work out. The action has to go
  // straight to its end state in its first step.
  n->runAction(MoveTo::create(0, Vec2{7, 8}));
  n->runAction(FadeTo::create(0, 9));
  frames(1);
  EXPECT_EQ(n->getPosition(), (Vec2{7, 8}));
  EXPECT_EQ(n->getOpacity(), 9);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The angles after half of the turn and after all of it. The end is the angle as the node stores
// it, which may lie outside 0 to 360.
struct RotateCase {
  float from, to, mid, end;
};
void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.from << " -> " << c.to; }


class RotateToTakesTheShortWay : public EngineTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateToTakesTheShortWay, AndLandsOnTheTarget) {
  auto n = addNode();
  n->setRotation(GetParam().from);
  n->runAction(RotateTo::create(1.0f, GetParam().to));
  frames(30);
  EXPECT_NEAR(n->getRotation(), GetParam().mid, 1e-3f);
  frames(30);
  EXPECT_EQ(n->getRotation(), GetParam().end);
}

// The turn is the shortest difference, added to the start without wrapping. From 350 to 10 that is
// +20, so the node passes 360 and ends on 370. From 10 to 350 it is -20, which ends on -10, and
// from 170 to -170 it ends on 190.
INSTANTIATE_TEST_SUITE_P(Actions, RotateToTakesTheShortWay,
                         ::testing::Values(RotateCase{-30, 0, -15, 0}, RotateCase{0, 90, 45, 90},
                                           RotateCase{350, 10, 360, 370}, RotateCase{10, 350, 0, -10},
                                           RotateCase{170, -170, 180, 190}));

TEST_F(Actions, ToggleVisibilityShowHideAndPlaceApplyAtOnce) {
  auto n = addNode();
  n->runAction(Sequence::create(ToggleVisibility::create(), Place::create(Vec2{3, 4})));
  frames(1);
  // A new node is visible, so the toggle hides it. The Place after it runs in the same frame.
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->getPosition(), (Vec2{3, 4}));
  n->runAction(Sequence::create(Show::create(), DelayTime::create(0.1f), Hide::create()));
  frames(1);
  EXPECT_TRUE(n->isVisible());
  // The delay began on the first frame together with Show, so five more frames complete its six
  // and Hide runs.
  frames(5);
  EXPECT_FALSE(n->isVisible());
}

TEST_F(Actions, ScaleByMultipliesTheScaleAtItsStart) {
  auto n = addNode();
  n->setScale(2, 3);
  n->runAction(ScaleBy::create(0.1f, 0.5f, 2));
  frames(6);
  // The factors apply to the scale that the node had at the start: 2 * 0.5 = 1 and 3 * 2 = 6.
  EXPECT_EQ(n->getScaleX(), 1.0f);
  EXPECT_EQ(n->getScaleY(), 6.0f);
}

// [SECTION] removal inside callbacks ----------------------------------------------

struct RemovalCase {
  const char* name;
  std::function<FiniteTimeActionPtr(Node* self, int* after)> make;
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }


class RemovingTheTarget : public EngineTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovingTheTarget, InTheMiddleOfASequenceStopsItSafely) {
  // The inner block drops the test's own pointer, which leaves the node to the scene. If the weak
  // pointer expires, no action still holds the node.
  std::weak_ptr<Node> watch;
  int after = 0;
  {
    auto n = addNode("victim");
    watch = n;
    n->runAction(GetParam().make(n.get(), &after));
    // A second action after the first in the same frame must not run on a
    // removed node.
    n->runAction(CallFunc::create([&] { ++after; }));
  }
  // Far longer than the 12 frames of the move in the first case, so a leftover action would have
  // had time to finish and be counted.
  frames(40);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, RemovingTheTarget,
    ::testing::Values(
        RemovalCase{"CallFuncRemoves",
                    [](Node* self, int* after) {
                      // The move after the removal would write to the node, so the sequence has to
                      // stop at once and not merely skip its last callback.
                      return Sequence::create(CallFunc::create([self] { self->removeFromParent(); }),
                                              MoveTo::create(0.2f, Vec2{1, 1}),
                                              CallFunc::create([after] { ++*after; }));
                    }},
        RemovalCase{"RemoveSelf",
                    [](Node*, int* after) {
                      return Sequence::create(RemoveSelf::create(), CallFunc::create([after] { ++*after; }));
                    }},
        RemovalCase{"RemoveSelfInsideSpawnInsideRepeat",
                    [](Node*, int* after) {
                      // The hardest case: the removal is two levels deep, its sibling in the Spawn
                      // is due in the same frame, and two more rounds are left. All of them have
                      // to stop.
                      return Repeat::create(
                          Spawn::create(RemoveSelf::create(), Sequence::create(DelayTime::create(0),
                                                                               CallFunc::create([after] { ++*after; }))),
                          3);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Actions, RemoveSelfAfterADelayInsideRepeatForeverEndsTheNode) {
  std::weak_ptr<Node> watch;
  {
    auto n = addNode();
    watch = n;
    // The removal comes on frame 6. RepeatForever would begin a new round there, and must not do
    // so for a node that is gone.
    n->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create())));
  }
  frames(5);
  EXPECT_FALSE(watch.expired());
  frames(1);
  EXPECT_TRUE(watch.expired());
}

TEST_F(Actions, ACallbackRemovingAnotherNodeKeepsThatNodesActionsFromRunning) {
  auto a = addNode("a");
  std::weak_ptr<Node> bWatch;
  int bRan = 0;
  {
    auto b = addNode("b");
    bWatch = b;
    // The test relies on a's action running before b's within the frame. The action of b is
    // already waiting then and must be dropped with its node.
    a->runAction(CallFunc::create([this] { scene->removeChildByName("b"); }));
    b->runAction(CallFunc::create([&] { ++bRan; }));
  }
  frames(2);
  EXPECT_TRUE(bWatch.expired());
  EXPECT_EQ(bRan, 0);
}

TEST_F(Actions, ACallbackMayStopItsOwnSequenceAndStartAnother) {
  auto n = addNode();
  int later = 0;
  n->runAction(Sequence::create(CallFunc::create([&] {
                                  // This stops the very sequence whose callback is being run. It
                                  // has to stay valid until the callback returns and then skip its
                                  // second call.
                                  n->stopAllActions();
                                  n->runAction(MoveTo::create(0.1f, Vec2{9, 9}));
                                }),
                                CallFunc::create([&] { ++later; })));
  // The new move needs six frames. The two spare ones allow for its first step coming after the
  // frame in which it was added.
  frames(8);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(n->getPosition(), (Vec2{9, 9}));
}

// [SECTION] tags ---------------------------------------------------------------------

TEST_F(Actions, TagsFindAndStopTheFirstOrAllActionsWithThem) {
  auto n = addNode();
  auto tagged = [](int tag) {
    // Ten seconds, and no frame is run in this test, so the counts change only through the stop
    // calls.
    auto a = DelayTime::create(10);
    a->setTag(tag);
    return a;
  };
  auto first = tagged(111);
  n->runAction(tagged(5));
  n->runAction(first);
  n->runAction(tagged(111));
  n->runAction(tagged(111));
  n->runAction(DelayTime::create(10));  // untagged
  EXPECT_EQ(n->getNumberOfRunningActions(), 5u);
  // It was added second but is the first with this tag, so the search goes in the order of adding.
  EXPECT_EQ(n->getActionByTag(111), first.get());
  EXPECT_EQ(n->getActionByTag(Action::kInvalidTag), nullptr);

  // Removes only the first match. Two actions with tag 111 are left, and the call for all of them
  // then brings the count from 4 to 2.
  n->stopActionByTag(111);
  EXPECT_EQ(n->getNumberOfRunningActions(), 4u);
  EXPECT_NE(n->getActionByTag(111), first.get());
  n->stopAllActionsByTag(111);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  EXPECT_EQ(n->getActionByTag(111), nullptr);
  n->stopActionByTag(Action::kInvalidTag);  // never matches the untagged one
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  // Leaves just the untagged delay, which no tag can reach.
  n->stopActionByTag(5);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, AnActionRunsOnOneNodeAtATime) {
  auto a = addNode(), b = addNode();
  auto move = MoveBy::create(0.1f, Vec2{10, 0});
  std::vector<std::string> lines;
  // The sink fills a local list, so it is reset right after the two calls that matter.
  setLogSink([&](const std::string& l) { lines.push_back(l); });
  a->runAction(move);
  // Refused with a log line, because the action still belongs to a. Sharing it would mix the
  // progress of two nodes in one object.
  b->runAction(move);
  setLogSink(nullptr);
  EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("one node at a time"), std::string::npos);
  frames(6);
  EXPECT_NEAR(a->getPositionX(), 10, 1e-4f);
  EXPECT_EQ(b->getPositionX(), 0);
  // Finished, it may run again elsewhere.
  b->runAction(move);
  // The same object starts over with its full 0.1 s and the start position of b, so nothing from
  // its first run may remain.
  frames(6);
  EXPECT_NEAR(b->getPositionX(), 10, 1e-4f);
}

TEST_F(Actions, CleanupStopsActionsAndTheNodeDoesNotResumeThem) {
  auto n = addNode();
  // 60 units in 60 frames is one a frame, so the move is clearly under way when the node is
  // removed.
  n->runAction(MoveBy::create(1, Vec2{60, 0}));
  frames(10);
  // True asks for cleanup, which drops the action for good. After a removal without cleanup it
  // would continue once the node is added again.
  scene->removeChild(n.get(), true);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  float x = n->getPositionX();
  scene->addChild(n);
  frames(10);
  EXPECT_EQ(n->getPositionX(), x);
}

TEST_F(Actions, TwoMoveBysOnOneNodeAddUp) {
  auto n = addNode();
  n->runAction(MoveBy::create(0.5f, Vec2{100, 0}));
  n->runAction(MoveBy::create(0.25f, Vec2{0, 40}));
  // The second move ends after 15 frames while the first runs on for 15 more. Each must add only
  // its own change: if the first wrote its start plus its progress, it would pull y back from 40
  // to 0.
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-3f);
  EXPECT_NEAR(n->getPositionY(), 40, 1e-3f);
}

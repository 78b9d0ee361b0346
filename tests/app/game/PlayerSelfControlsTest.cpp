// The person's shot controls driven by real touches through the Director, on
// a real table in a physics scene. The table node is moved away from the
// window's origin so that every conversion between window and table
// coordinates is exercised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "TableTestHarness.h"
#include "app/entity/GasserBtn.h"
#include "app/entity/PlayerSelf.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using eng::Vec2;
using testing::TableScene;
using testing::TableSetup;

constexpr Vec2 kTableAt{80, 50};  // the table's bottom left in the window

// Builds the small node tree that PlayerSelf works on, hands it over, and sends touches through
// the Director in window coordinates. The child names matter, because the controls are found by
// them.
class Controls {
 public:
  explicit Controls(TableSetup setup = {}) : s(setup) {
    const eng::Size size = s.table->getContentSize();
    s.table->setPosition(kTableAt + Vec2{size.width / 2, size.height / 2});  // anchored at its centre
    // With the object balls gone, only the balls a test adds can stand in the way.
    s.clearObjectBalls();
    // Not reset with the match globals: a lesson left running by a case before.
    G().match.isTutorial = false;
    // The controls act only in the person's turn, so a test starts with it.
    G().match.cur_player = player_people;
    G().player.UserName = "Ann";

    // Force control on the left; its bar's x axis runs down the screen.
    force = eng::ui::Layout::create();
    force->setName("forcebtn");
    force->setPosition(0, 100);
    force->setContentSize({60, 520});
    bar = eng::ui::LoadingBar::create("", 0);
    bar->setName("forceLb");
    // Anchored at the middle of its left end and turned by 90 degrees, the bar starts at its top
    // and ends 400 points lower. One percent is therefore 4 points of finger position: 200 along
    // the bar is 50 percent.
    bar->setAnchorPoint({0, 0.5f});
    bar->setContentSize({400, 20});
    bar->setPosition(30, 500);
    bar->setRotation(90);
    force->addChild(bar);
    auto cuepanel = eng::Node::create();
    cuepanel->setName("cuepanel");
    cuePicture = eng::Node::create();
    cuePicture->setName("cue");
    cuepanel->addChild(cuePicture);
    force->addChild(cuepanel);
    s.scene->addChild(force, 5);

    // The fine-angle wheel on the right, inside its panel of the same name.
    wheelPanel = eng::Node::create();
    wheelPanel->setName("angleBtn");
    wheel = eng::ui::Layout::create();
    wheel->setName("angleBtn");
    wheel->setPosition(1180, 100);
    wheel->setContentSize({100, 500});
    for (int i = 0; i < 2; ++i) {
      strips[i] = eng::Node::create();
      strips[i]->setName(i == 0 ? "calibration_1" : "calibration_2");
      strips[i]->setPositionY(i == 0 ? 0.0f : 342.0f);
      wheel->addChild(strips[i]);
    }
    wheelPanel->addChild(wheel);
    s.scene->addChild(wheelPanel, 5);

    info = eng::Node::create();
    info->setName("forceinfo");
    infoBar = eng::ui::LoadingBar::create("", 0);
    infoBar->setName("force");
    info->addChild(infoBar);
    s.scene->addChild(info);

    home = eng::Node::create();
    // The label starts at a value other than 0, so that its reset can be seen.
    auto scoreLabel = eng::ui::Text::create("7");
    scoreLabel->setName("score_player");
    home->addChild(scoreLabel);
    auto nameLabel = eng::ui::Text::create();
    nameLabel->setName("name_play");
    home->addChild(nameLabel);

    person = PlayerSelf::create(1);
    person->setHome(home.get());
    // The pointers are plain ones. The members of this class keep the nodes alive for as long as
    // the person uses them.
    person->init(s.table.get(), force.get(), wheelPanel.get(), info.get());
    putWhite({300, 300});
    s.aim(0);
    s.frame();
  }
  // The two hooks are static and hold lambdas that refer to a test's local variables, so they must
  // not outlive the test. The lesson flag is cleared for the same reason: later cases would
  // inherit it.
  ~Controls() {
    G().match.isTutorial = false;
    PlayerSelf::onWheelHint = nullptr;
    PlayerSelf::onForceHint = nullptr;
  }

  // Window points.
  Vec2 onBar(float along) const { return bar->convertToWorldSpace({along, 10}); }
  Vec2 onTable(Vec2 tablePoint) const { return s.table->convertToWorldSpace(tablePoint); }
  Vec2 whiteWindow() const { return onTable(s.white()->getPosition()); }
  // The x of 50 is the middle of the wheel, which is 100 wide; y counts up from its bottom.
  Vec2 onWheel(float y) const { return wheel->convertToWorldSpace({50, y}); }

  // Every touch event is followed by one frame, so each of these calls also takes 1/60 s. Tests
  // that depend on time count these frames.
  void press(Vec2 p) { eng::Director::getInstance().handleTouchBegan(1, p), s.frame(); }
  void move(Vec2 p) { eng::Director::getInstance().handleTouchMoved(1, p), s.frame(); }
  void release(Vec2 p) { eng::Director::getInstance().handleTouchEnded(1, p), s.frame(); }
  void cancel(Vec2 p) { eng::Director::getInstance().handleTouchCancelled(1, p), s.frame(); }
  // The last point is both moved to and released at, so a path of two points gives a press, one
  // move and a release. The path must not be empty.
  void drag(std::vector<Vec2> path) {
    press(path.front());
    for (size_t i = 1; i < path.size(); ++i) move(path[i]);
    release(path.back());
  }

  void putWhite(Vec2 p) { s.table->placeBall(s.white(), p); }
  // Balls are kept in a static array under their number, so adding a ball replaces the entry of
  // that number.
  void addBall(int num, Vec2 at) { Table::balls[num] = s.table->createBall(num, at); }
  float angle() const { return s.cue()->getAngle(); }
  float barPercent() const { return bar->getPercent(); }
  // The ghost ball lies along the cue's direction when the aim line was redrawn.
  float predictedAngle() const {
    // Comparing this with angle() shows whether the aim line was redrawn after the cue turned; a
    // stale line would still point the old way.
    const Vec2 d = s.cue()->getSimulatPoint() - s.white()->getPosition();
    return GetDegressFromXY(d.x, d.y);
  }
  // Either sign counts: a strength waiting to be used, or a stroke already under way.
  bool struck() const { return Table::ForcePercent > 0 || Table::ball_doing; }

  // Declared first and so destroyed last, after the controls and the person that work on it.
  TableScene s;
  std::shared_ptr<eng::ui::Layout> force, wheel;
  std::shared_ptr<eng::ui::LoadingBar> bar, infoBar;
  std::shared_ptr<eng::Node> cuePicture, wheelPanel, strips[2], info, home;
  PlayerSelfPtr person;
};

// The difference is taken the short way round: 350 and 10 give 340, then -20, then 20. Angles a
// full turn apart, such as -63.5 and 296.5, count as equal.
float angleDiff(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

// [Controls][Setup] ------------------------------------------------------------------

TEST(ControlsSetup, InitShowsAZeroScoreTheNicknameAndAnEmptyHiddenForceDisplay) {
  Controls c;
  EXPECT_EQ(c.home->getChildByName<eng::ui::Text>("score_player")->getString(), "0");
  EXPECT_EQ(c.home->getChildByName<eng::ui::Text>("name_play")->getString(), "Ann");
  EXPECT_FALSE(c.info->isVisible());
  EXPECT_EQ(c.info->getLocalZOrder(), PlayerSelf::kForceInfoZ);
  EXPECT_FLOAT_EQ(c.barPercent(), 0);
}

TEST(ControlsSetup, TheTurnShowsTheControlsAndAimsAtTheGivenAngle) {
  Controls c;
  // The cue is hidden first, so the turn itself has to bring it back.
  c.s.cue()->setShow(false);
  c.person->turnSelfDoing(false, 37.5f);
  EXPECT_TRUE(c.s.cue()->isShowing());
  EXPECT_FLOAT_EQ(c.angle(), 37.5f);
  EXPECT_EQ(c.person->shotNum, 1);
  ASSERT_FALSE(c.s.host.btnShown.empty());
  EXPECT_TRUE(c.s.host.btnShown.back());
  EXPECT_LT(angleDiff(c.predictedAngle(), 37.5f), 0.5f);
}

// [Controls][Force] ------------------------------------------------------------------

TEST(ControlsForce, TheStrengthFollowsTheFingerAlongTheBarAndIsShownAtOnce) {
  Controls c;
  // 200 of 400 points is 50 percent. The cue picture moves by the finger's 200 points, and the
  // stick on the table by 50 x 0.4, or 20.
  c.press(c.onBar(200));
  EXPECT_NEAR(c.barPercent(), 50, 1e-3);
  EXPECT_NEAR(c.infoBar->getPercent(), 50, 1e-3);
  EXPECT_TRUE(c.info->isVisible());
  EXPECT_NEAR(c.cuePicture->getPositionY(), -200, 1e-3);
  // The stick is drawn back from the ball by 0.4 points a percent.
  EXPECT_NEAR((c.s.cue()->getPosition() - c.s.white()->getPosition()).length(), 20, 0.01);
  // This point is 100 past the end of the bar, so the strength stays at 100 percent.
  c.move(c.onBar(500));
  EXPECT_NEAR(c.barPercent(), 100, 1e-3);
  c.move(c.onBar(100));  // back up the bar: position, not travel
  EXPECT_NEAR(c.barPercent(), 25, 1e-3);
}

struct ReleaseCase {
  const char* name;
  float along;       // release point along the bar, points
  bool tutorial;     // a lesson's stroke
  bool forceHint;    // the lesson's force hint is on the table
  bool placing;      // the cue ball is being dragged
  float expected;    // stroke percentage; 0 none
};

class ControlsForceRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ControlsForceRelease, StrikesAtTheReleasePercentageOnlyWhenAllowed) {
  const ReleaseCase& k = GetParam();
  Controls c;
  G().match.isTutorial = k.tutorial;
  if (k.forceHint) {
    auto hint = eng::Node::create();
    hint->setName("handShowLidu");
    c.s.table->addChild(hint);
  }
  c.person->moveWhite = k.placing;
  // The cue ball is put in hand so that the checks can tell a stroke, which clears the kind to 0,
  // from a refusal, which leaves it at 2.
  c.person->setMoveWhite(2);
  c.press(c.onBar(10));
  c.move(c.onBar(k.along));
  // Sent without the frame that release() would add, so the strength is read before a frame can
  // use it up.
  eng::Director::getInstance().handleTouchEnded(1, c.onBar(k.along));
  if (k.expected > 0) {
    EXPECT_NEAR(Table::ForcePercent, k.expected, 1e-3);
    EXPECT_EQ(c.person->isMoveWhite, 0);
    ASSERT_FALSE(c.s.host.btnShown.empty());
    EXPECT_FALSE(c.s.host.btnShown.back());
  } else {
    EXPECT_EQ(Table::ForcePercent, 0);
    EXPECT_EQ(c.person->isMoveWhite, 2);
    EXPECT_NEAR((c.s.cue()->getPosition() - c.s.white()->getPosition()).length(), 0, 0.01);
  }
  // Whether or not there was a stroke, the controls go back to rest.
  EXPECT_FLOAT_EQ(c.barPercent(), 0);
  EXPECT_FLOAT_EQ(c.cuePicture->getPositionY(), 0);
  EXPECT_FALSE(c.info->isVisible());
  // The stick needs time to reach the ball, so the ball's speed is checked only after 12 frames,
  // or 0.2 s.
  c.s.frames(12);
  EXPECT_EQ(c.s.white()->getVelocity().length() > 1, k.expected > 0);
}

// The expected percentage is the release point divided by 4: 300 gives 75. The two lesson cases
// sit on either side of the limit: 316 gives 79, which is refused, and 320 gives exactly 80. A
// release before the start of the bar counts as 0 and strikes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlsForceRelease,
    ::testing::Values(ReleaseCase{"ThreeQuarters", 300, false, false, false, 75},
                      ReleaseCase{"Full", 400, false, false, false, 100},
                      ReleaseCase{"AtZero", 0, false, false, false, 0},
                      ReleaseCase{"BeforeTheBarStart", -30, false, false, false, 0},
                      ReleaseCase{"WhileTheCueBallIsDragged", 300, false, false, true, 0},
                      ReleaseCase{"LessonBelowEighty", 316, true, true, false, 0},
                      ReleaseCase{"LessonAtEighty", 320, true, true, false, 80},
                      ReleaseCase{"LessonWithoutItsForceHint", 400, true, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControlsForce, ACancelledTouchStrikesAtTheLastMovedPointOnlyAfterMovement) {
  {
    Controls c;
    c.press(c.onBar(100));
    c.move(c.onBar(240));
    // The point of the cancel would be 95 percent. The stroke uses the last move instead, 240 of
    // 400, or 60 percent.
    c.cancel(c.onBar(380));
    EXPECT_NEAR(Table::ForcePercent, 60, 1e-3);
  }
  {
    Controls c;
    // The press alone already shows 60 percent, but without a move the cancel must strike nothing
    // and put the stick back.
    c.press(c.onBar(240));
    c.cancel(c.onBar(240));
    EXPECT_FALSE(c.struck());
    EXPECT_FALSE(c.info->isVisible());
    EXPECT_FLOAT_EQ(c.barPercent(), 0);
    EXPECT_NEAR((c.s.cue()->getPosition() - c.s.white()->getPosition()).length(), 0, 0.01);
  }
}

// [Controls][Table] ------------------------------------------------------------------

TEST(ControlsTable, DraggingAroundTheCueBallTurnsTheCueByTheSweptAngle) {
  Controls c;
  c.s.aim(10);
  const Vec2 w = c.whiteWindow();
  std::vector<Vec2> path;
  // The finger sweeps from 0 to 30 degrees in steps of 5, at 150 points from the ball. The cue
  // starts at 10 and must end at 40: it turns by the sweep and does not jump to the finger's own
  // angle.
  for (int a = 0; a <= 30; a += 5) path.push_back(w + GetXYcomponent(150, float(a)));
  c.drag(path);
  EXPECT_NEAR(c.angle(), 40, 0.01);
  EXPECT_LT(angleDiff(c.predictedAngle(), 40), 0.5f);
}

struct TapCase {
  const char* name;
  Vec2 releaseOffset;  // from the press, points
  int framesHeld;      // 1/60 s each
  bool aims;
};

class ControlsTableTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(ControlsTableTap, AShortTouchAimsAtThePointAndALongerOneDoesNothing) {
  const TapCase& k = GetParam();
  Controls c;
  c.s.aim(0);
  const Vec2 target = c.onTable({500, 450});
  c.press(target);
  // The press has already used one frame, so one fewer is left to wait.
  c.s.frames(k.framesHeld - 1);
  c.release(target + k.releaseOffset);
  // The aim goes to where the finger was lifted, not to where it came down.
  const Vec2 d = (target + k.releaseOffset) - c.whiteWindow();
  const float toTap = GetDegressFromXY(d.x, d.y);
  if (k.aims) {
    EXPECT_NEAR(c.angle(), toTap, 0.01);
    EXPECT_LT(angleDiff(c.predictedAngle(), toTap), 0.5f);
  } else {
    EXPECT_FLOAT_EQ(c.angle(), 0);
  }
}

// The distance limit lies between 4 and 6 points, and the time limit between 6 frames (0.1 s) and
// 24 frames (0.4 s). The last two cases each break just one of them.
INSTANTIATE_TEST_SUITE_P(Cases, ControlsTableTap,
                         ::testing::Values(TapCase{"FourPointsAwayQuickly", {4, 0}, 6, true},
                                           TapCase{"SixPointsAway", {0, 6}, 6, false},
                                           TapCase{"HeldForFourTenths", {0, 0}, 24, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// [Controls][Turn] -------------------------------------------------------------------

struct RefusalCase {
  const char* name;
  bool computersTurn;
  bool worldRuns;
};

class ControlsRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ControlsRefusal, NoControlActsOutsideThePersonsTurnOrWhileBallsMove) {
  const RefusalCase& k = GetParam();
  Controls c;
  // With the ball in hand, only the turn or the moving balls can be the reason why dragging it is
  // refused.
  c.person->setMoveWhite(2);
  c.s.driver = false;  // keep the table's update from rewriting isWorldRun
  G().match.cur_player = k.computersTurn ? player_AI : player_people;
  G().match.isWorldRun = k.worldRuns;
  const Vec2 w = c.whiteWindow();
  const Vec2 ball = c.s.white()->getPosition();

  // The gestures come in this order: a sweep around the ball, a tap on the table, a drag of the
  // cue ball, the wheel, and the force bar. Each would act in the person's turn with the balls at
  // rest.
  c.drag({w + Vec2{150, 0}, w + GetXYcomponent(150, 20), w + GetXYcomponent(150, 40)});
  c.press(c.onTable({600, 500}));
  c.release(c.onTable({600, 500}));
  c.drag({w, w + Vec2{60, 40}});
  c.drag({c.onWheel(100), c.onWheel(300)});
  c.drag({c.onBar(50), c.onBar(300)});

  EXPECT_FLOAT_EQ(c.angle(), 0);
  EXPECT_EQ(c.s.white()->getPosition(), ball);
  EXPECT_FALSE(c.person->moveWhite);
  EXPECT_FALSE(c.struck());
  EXPECT_FALSE(c.info->isVisible());
  // These calls return nullopt when they act and a value when they refuse. They must keep the same
  // rules as the touches.
  EXPECT_NE(c.person->aim(20), std::nullopt);
  EXPECT_NE(c.person->strike(50), std::nullopt);
  EXPECT_NE(c.person->spin(10, 10), std::nullopt);
  EXPECT_NE(c.person->placeWhite({500, 300}), std::nullopt);
  EXPECT_FALSE(c.struck());
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlsRefusal,
                         ::testing::Values(RefusalCase{"ComputersTurn", true, false},
                                           RefusalCase{"BallsMoving", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// [Controls][Wheel] ------------------------------------------------------------------

TEST(ControlsWheel, UpwardTravelTurnsTheCueCounterClockwiseAndTheStripsLoop) {
  Controls c;
  c.s.aim(10);
  // Taking the log empties it, so sounds made during the setup are not counted.
  AudioUtil::takeEffectLog();
  c.press(c.onWheel(100));
  // 25 moves of 10 points are 250 points. At 0.01 degrees a point the cue turns by 2.5, from 10
  // down to 7.5.
  for (int i = 1; i <= 25; ++i) c.move(c.onWheel(100 + 10.0f * i));
  EXPECT_NEAR(c.angle(), 7.5, 1e-3);
  EXPECT_LT(angleDiff(c.predictedAngle(), 7.5f), 0.5f);
  // 250 points up from 0 and from 342: the second passed 547 and came round.
  EXPECT_NEAR(c.strips[0]->getPositionY(), 250, 1e-3);
  // 342 + 250 is 592, past the limit of 547, so the strip drops by 684, twice the spacing of 342,
  // and ends at -92.
  EXPECT_NEAR(c.strips[1]->getPositionY(), 342 + 250 - 684, 1e-3);
  // A click at the first move, then at most one every 0.14 s (9 frames).
  const auto effects = AudioUtil::takeEffectLog();
  // With 9 frames between clicks, they fall on moves 1, 10 and 19; the next would need move 28.
  EXPECT_EQ(std::count(effects.begin(), effects.end(), Sound_turncue), 3);
  c.release(c.onWheel(350));
}

TEST(ControlsWheel, AStripAboveTheLoopIsPutBelowIt) {
  Controls c;
  c.strips[0]->setPositionY(540);
  // One move of 10 points takes the strip to 550, past 547, and 550 - 684 is -134.
  c.drag({c.onWheel(100), c.onWheel(110)});
  EXPECT_NEAR(c.strips[0]->getPositionY(), -134, 1e-3);
}

// [Controls][BallInHand] -------------------------------------------------------------

struct PlaceCase {
  const char* name;
  int mode;
  int kind;
  Vec2 from, to;  // table coordinates: the ball's start, where the finger takes it
  Vec2 expected;
};

class ControlsBallInHand : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ControlsBallInHand, DraggingTheCueBallStopsAtTheEdgeOfItsPlacingArea) {
  const PlaceCase& k = GetParam();
  Controls c(TableSetup{k.mode});
  c.person->setMoveWhite(k.kind);
  c.putWhite(k.from);
  // The finger takes the ball off its centre and must keep that distance. If the ball jumped to
  // the finger, the results below would be 5 points off.
  const Vec2 grab = c.onTable(k.from) + Vec2{5, -5};  // off centre, on the ball
  c.press(grab);
  EXPECT_TRUE(c.person->moveWhite);
  EXPECT_FALSE(c.s.cue()->isShowing());
  // The ball carries mask 2 while it is dragged and must get 1 back at the end. The cue is hidden
  // for the same time.
  EXPECT_EQ(c.s.white()->getMask(), 2u);
  EXPECT_TRUE(c.s.white()->wbTishi->isVisible());
  // The path is covered in four equal steps, so the limit is met during the moves and not only at
  // the release.
  for (int i = 1; i <= 4; ++i) c.move(grab + (c.onTable(k.to) - c.onTable(k.from)) * (i / 4.0f));
  c.release(grab + (c.onTable(k.to) - c.onTable(k.from)));
  EXPECT_NEAR(c.s.white()->getPositionX(), k.expected.x, 0.01);
  EXPECT_NEAR(c.s.white()->getPositionY(), k.expected.y, 0.01);
  EXPECT_FALSE(c.person->moveWhite);
  EXPECT_EQ(c.s.white()->getMask(), 1u);
  EXPECT_FALSE(c.s.white()->wbTishi->isVisible());
  EXPECT_TRUE(c.s.cue()->isShowing());
  EXPECT_EQ(c.s.cue()->getPosition(), c.s.white()->getPosition());
}

// Kind 1 stops at x 300, while kind 2 may go from 88 to 1038; both keep y between 82 and 538. In
// snooker, kind 3 stops at the straight edge at x 275, or on the arc: at y 306 that is x 195, 80
// points from the edge. A point inside is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlsBallInHand,
    ::testing::Values(
        PlaceCase{"HeadStringStopsAt300", mode_sing8, 1, {200, 300}, {500, 300}, {300, 300}},
        PlaceCase{"AnywhereStopsAt1038", mode_sing8, 2, {200, 300}, {1100, 300}, {1038, 300}},
        PlaceCase{"BottomEdge", mode_sing9, 2, {600, 300}, {600, 40}, {600, 82}},
        PlaceCase{"TopEdge", mode_sing8, 1, {200, 300}, {200, 600}, {200, 538}},
        PlaceCase{"LeftEdge", mode_sing8, 2, {600, 300}, {40, 300}, {88, 300}},
        PlaceCase{"SnookerRightOfTheD", mode_singS, 3, {250, 306}, {400, 300}, {275, 300}},
        PlaceCase{"SnookerOutsideTheArc", mode_singS, 3, {250, 306}, {100, 306}, {195, 306}},
        PlaceCase{"SnookerInsideTheD", mode_singS, 3, {230, 300}, {250, 306}, {250, 306}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControlsBallInHand, AReleaseOverABallKeepsPlacingUntilAFreeSpotOrACancel) {
  Controls c;
  c.addBall(3, {500, 300});
  c.person->setMoveWhite(2);
  c.putWhite({400, 300});
  const Vec2 grab = c.whiteWindow();
  // The ball is let go at x 480, only 20 points from the centre of ball 3, so the two overlap and
  // placing goes on.
  c.drag({grab, grab + Vec2{40, 0}, grab + Vec2{80, 0}});
  EXPECT_NEAR(c.s.white()->getPositionX(), 480, 0.01);
  EXPECT_TRUE(c.person->moveWhite);
  EXPECT_TRUE(c.s.white()->wbTishino->isVisible());
  EXPECT_FALSE(c.s.cue()->isShowing());

  // Neither the force control nor a touch away from the ball acts meanwhile.
  c.drag({c.onBar(50), c.onBar(300)});
  EXPECT_FALSE(c.struck());
  c.drag({c.onTable({800, 500}), c.onTable({820, 450})});
  EXPECT_TRUE(c.person->moveWhite);
  EXPECT_NEAR(c.s.white()->getPositionX(), 480, 0.01);

  // Picked up again; a cancelled touch ends placing wherever it is.
  const Vec2 again = c.whiteWindow();
  c.press(again);
  c.move(again + Vec2{0, 10});
  c.cancel(again + Vec2{0, 10});
  EXPECT_FALSE(c.person->moveWhite);
  EXPECT_EQ(c.s.white()->getMask(), 1u);
  EXPECT_TRUE(c.s.cue()->isShowing());
}

TEST(ControlsBallInHand, ThePersonsNextTurnDropsAPlacingLeftOverABall) {
  Controls c;
  c.addBall(3, {500, 300});
  c.person->setMoveWhite(2);
  c.putWhite({400, 300});
  const Vec2 grab = c.whiteWindow();
  // This release is 20 points from ball 3, so the drag stays open on purpose.
  c.drag({grab, grab + Vec2{80, 0}});
  ASSERT_TRUE(c.person->moveWhite);
  c.person->setMoveWhite(0);  // the turn timer's stroke clears the kind, not the drag
  c.person->turnSelfDoing(false);
  EXPECT_FALSE(c.person->moveWhite);
  EXPECT_EQ(c.s.white()->getMask(), 1u);
  EXPECT_FALSE(c.s.white()->wbTishino->isVisible());
  EXPECT_TRUE(c.s.cue()->isShowing());
  // A drag still open would block the stroke, so an accepted one shows that placing has really
  // ended.
  EXPECT_EQ(c.person->strike(30), std::nullopt);
}

TEST(ControlsBallInHand, WithoutBallInHandATouchOnTheCueBallAims) {
  Controls c;
  const Vec2 ball = c.s.white()->getPosition();
  const Vec2 w = c.whiteWindow();
  // The touch starts 3 points from the centre, on the ball itself. With no kind set it must not
  // pick the ball up.
  c.drag({w + Vec2{3, 0}, w + Vec2{60, 0}});
  EXPECT_FALSE(c.person->moveWhite);
  EXPECT_EQ(c.s.white()->getPosition(), ball);
}

// [Controls][Tutorial] ---------------------------------------------------------------

TEST(ControlsTutorial, TheSwipeLessonTurnsTheCueOnlyTowards140AndThenHandsOnToTheWheel) {
  Controls c;
  // Set after the Controls object is made, because its constructor turns the lesson off.
  G().match.isTutorial = true;
  // The lesson's step is read from the named hints on the table, so the test puts them there
  // itself.
  for (const char* name : {"handShowhua", "whiteLine"}) {
    auto n = eng::Node::create();
    n->setName(name);
    c.s.table->addChild(n);
  }
  int wheelHints = 0;
  PlayerSelf::onWheelHint = [&] { ++wheelHints; };
  c.s.aim(172);
  const Vec2 w = c.whiteWindow();
  // Clockwise: refused. Counter-clockwise: applied.
  c.drag({w + GetXYcomponent(150, 0), w + GetXYcomponent(150, 10)});
  EXPECT_NEAR(c.angle(), 172, 1e-3);
  EXPECT_EQ(wheelHints, 0);
  // A sweep of -20 turns the cue from 172 to 152, still short of 140, so the step is not complete
  // yet.
  c.drag({w + GetXYcomponent(150, 0), w + GetXYcomponent(150, -20)});
  EXPECT_NEAR(c.angle(), 152, 1e-3);
  // Below 140 the cue is put on 140, and the release there completes the step.
  c.s.aim(120);
  // The sweep alone would give 125.
  c.drag({w + GetXYcomponent(150, 0), w + GetXYcomponent(150, 5)});
  EXPECT_NEAR(c.angle(), 140, 1e-3);
  EXPECT_EQ(wheelHints, 1);
  EXPECT_EQ(c.s.table->getChildByName("handShowhua"), nullptr);
  EXPECT_EQ(c.s.table->getChildByName("whiteLine"), nullptr);
}

TEST(ControlsTutorial, TheWheelLessonStopsExactlyAt141Point1AndAsksForTheStroke) {
  Controls c;
  G().match.isTutorial = true;
  c.s.aim(140);
  // Without its hint the wheel does nothing in a lesson.
  c.drag({c.onWheel(300), c.onWheel(200)});
  // With the hint in place, these 100 points down would have added 1 degree.
  EXPECT_NEAR(c.angle(), 140, 1e-3);

  auto hint = eng::Node::create();
  hint->setName("handShowJiao");
  c.s.table->addChild(hint);
  int forceHints = 0;
  PlayerSelf::onForceHint = [&] { ++forceHints; };
  c.press(c.onWheel(400));
  // 200 points down would turn the cue by 2 degrees, to 142. It has to stop at the target on the
  // way, which it reaches after 11 of the 20 moves, and the rest must not carry it further.
  for (int i = 1; i <= 20; ++i) c.move(c.onWheel(400 - 10.0f * i));  // down: clockwise
  c.release(c.onWheel(200));
  EXPECT_FLOAT_EQ(c.angle(), PlayerSelf::kWheelTarget);
  // The release completes the step: the hook runs once and the hint is taken off the table.
  EXPECT_EQ(forceHints, 1);
  EXPECT_EQ(c.s.table->getChildByName("handShowJiao"), nullptr);
}

// [Controls][Automation] -------------------------------------------------------------

TEST(ControlsAutomation, AimSpinAndStrikeActAsTheTouchesDo) {
  Controls c;
  EXPECT_EQ(c.person->aim(-63.5f), std::nullopt);
  EXPECT_FLOAT_EQ(c.angle(), -63.5f);
  EXPECT_LT(angleDiff(c.predictedAngle(), -63.5f), 0.5f);

  EXPECT_NE(c.person->spin(200, 0), std::nullopt);  // on the edge: outside
  EXPECT_NE(c.person->spin(0, 0, 90), std::nullopt);
  // The spin button finds its marker and its needle by name, so these two bare nodes are enough
  // for it.
  auto button = eng::ui::Layout::create();
  auto marker = eng::Node::create();
  marker->setName("redpoint");
  button->addChild(marker);
  auto needle = eng::Node::create();
  needle->setName("gangle");
  button->addChild(needle);
  auto panel = eng::ui::Layout::create();
  auto spinControl = GasserBtn::create();
  spinControl->initBtn(button.get(), panel.get(), c.s.scene.get());
  c.person->setGasserBtn(spinControl.get());
  EXPECT_EQ(c.person->spin(-120, 150, 30), std::nullopt);
  // The spin is stored in the match globals and also shown on the button, just as if it had been
  // set by hand.
  EXPECT_EQ(G().match.gasserPoint, (Vec2{-120, 150}));
  EXPECT_FLOAT_EQ(G().match.gasserAngle, 30);
  const Vec2 shown = GasserBtn::buttonMarkerFor({-120, 150});
  EXPECT_NEAR(marker->getPositionX(), shown.x, 1e-3);
  EXPECT_NEAR(marker->getPositionY(), shown.y, 1e-3);
  // The needle turns the opposite way to the stored angle: 30 is shown as a rotation of -30.
  EXPECT_FLOAT_EQ(needle->getRotation(), -30);

  // 0 and 101 lie just outside the percentages accepted for a stroke.
  EXPECT_NE(c.person->strike(0), std::nullopt);
  EXPECT_NE(c.person->strike(101), std::nullopt);
  c.person->setMoveWhite(2);
  EXPECT_EQ(c.person->strike(42), std::nullopt);
  EXPECT_NEAR(Table::ForcePercent, 42, 1e-4);
  EXPECT_EQ(c.person->isMoveWhite, 0);
  // A second stroke while the first is under way is refused.
  EXPECT_NE(c.person->strike(42), std::nullopt);
  c.s.frames(12);
  EXPECT_GT(c.s.white()->getVelocity().length(), 1);
}

TEST(ControlsAutomation, PlacingTheCueBallIsLimitedAndRefusedOverABall) {
  Controls c;
  c.addBall(5, {600, 300});
  EXPECT_NE(c.person->placeWhite({200, 200}), std::nullopt);  // not in hand
  c.person->setMoveWhite(1);
  // An allowed kind of placing moves a point outside its area to the nearest limits instead of
  // refusing it: under kind 1, x 700 becomes 300 and y 600 becomes 538.
  EXPECT_EQ(c.person->placeWhite({700, 600}), std::nullopt);
  EXPECT_EQ(c.s.white()->getPosition(), (Vec2{300, 538}));
  c.person->setMoveWhite(2);
  // This spot is inside the area but only 20 points from ball 5, so it is refused. The cue ball
  // must still be at its last place, with no drag left open and its mask back at 1.
  EXPECT_NE(c.person->placeWhite({620, 300}), std::nullopt);
  EXPECT_EQ(c.s.white()->getPosition(), (Vec2{300, 538}));
  EXPECT_FALSE(c.person->moveWhite);
  EXPECT_EQ(c.s.white()->getMask(), 1u);
}

}  // namespace
}  // namespace game

// The spin control: opening and closing its panel, the contact point from the
// face, the elevation from the angle tool, the button's markers, the
// computer's spin, the reset at a match start, and the tutorial's gates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/data/Globals.h"
#include "app/entity/GasserBtn.h"
#include "app/util/AudioUtil.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

using eng::Vec2;
using game::G;
using game::GasserBtn;

// Animations advance by whole frames of 1/60 s, so 6 frames are 0.1 s and 12 frames are 0.2 s; the
// frame counts in the tests rest on this step.
constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec2 kButtonAt{100, 600};
// The angle tool's pivot in the panel's space while the tool is in use: the
// tool (364 square, anchored at its centre) stands at (640, 480).
constexpr Vec2 kPivot{640 - 182 + 61, 480 - 182 + 59};

// Compares the two components separately, for positions that come out of a scale or a cosine and
// so carry float rounding. Positions made of whole numbers are compared exactly elsewhere.
void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The match screen's part the control binds to, built in code with the
// layout's names: the button on the background, the full-window panel with
// the face and the angle tool.
class SpinControl : public ::testing::Test {
 protected:
  // Leaves the state in which a tap on the button works: the person's turn, no stroke running, no
  // tutorial and the scene on the director. A test then changes just the condition it is about.
  // The nodes have to exist before initBtn, which receives the button, the panel and the screen.
  void SetUp() override {
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    eng::setLogSink([](const std::string&) {});
    game::resetGlobals();
    game::AudioUtil::create(std::make_shared<eng::NullAudio>());
    G().settings.IsSound = true;
    G().match.cur_player = game::player_people;
    G().match.isWorldRun = false;

    scene = eng::Scene::create();
    screen = eng::Node::create();
    scene->addChild(screen);
    auto background = eng::Node::create();
    background->setName("bg");
    screen->addChild(background);
    button = eng::ui::Widget::create();
    button->setName("gasserbtn");
    // Half of 76 is 38, so (38, 38) is the centre of the button in its own space and the resting
    // place of its marker.
    button->setContentSize({76, 76});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(kButtonAt);
    background->addChild(button);
    buttonPoint = child(button, "redpoint");
    buttonPoint->setPosition(38, 38);
    buttonNeedle = child(button, "gangle");

    auto layer = eng::Node::create();
    layer->setName("Scene");
    screen->addChild(layer);
    panel = eng::ui::Layout::create();
    panel->setName("uilayout");
    panel->setContentSize({1280, 720});
    layer->addChild(panel);
    face = eng::ui::Widget::create();
    face->setName("gasser");
    // Half of 424 is 212, so a spin of (0, 0) puts the face's marker at (212, 212). The ratio 38 /
    // 212 between the two half sizes also scales a spin down to the button.
    face->setContentSize({424, 424});
    face->setAnchorPoint({0.5f, 0.5f});
    panel->addChild(face);
    facePoint = child(face, "redpoint");
    tool = eng::ui::Widget::create();
    tool->setName("angle_tool");
    tool->setContentSize({364, 364});
    tool->setAnchorPoint({0.5f, 0.5f});
    panel->addChild(tool);
    toolNeedle = child(tool, "red_angle");
    angleText = eng::ui::Text::create("0");
    angleText->setName("angleText");
    tool->addChild(angleText);

    eng::Director::getInstance().runWithScene(scene);
    spin = GasserBtn::create();
    spin->initBtn(button.get(), panel.get(), screen.get());
    // Reading the effect log empties it, so whatever was played during setup is dropped and a test
    // sees its own sounds.
    game::AudioUtil::takeEffectLog();
  }

  // The director, the log sink and the audio are global, so they are put back here; otherwise the
  // next test would start with this one's scene and player.
  void TearDown() override {
    eng::Director::getInstance().reset();
    eng::setLogSink(nullptr);
    game::AudioUtil::create(nullptr);
  }

  // The returned pointer does not own the node. The parent keeps it alive, so it must not be used
  // once the child has been removed.
  static eng::Node* child(const eng::NodePtr& parent, const std::string& name) {
    auto n = eng::Node::create();
    n->setName(name);
    parent->addChild(n);
    return n.get();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance().tick(kFrame);
  }
  // Takes the log instead of peeking at it: a second call straight after the first returns an
  // empty list.
  static std::vector<std::string> sounds() { return game::AudioUtil::takeEffectLog(); }

  // Touches in window space (the panel fills the window from its origin).
  static void press(Vec2 p) { eng::Director::getInstance().handleTouchBegan(1, p); }
  static void move(Vec2 p) { eng::Director::getInstance().handleTouchMoved(1, p); }
  static void release(Vec2 p) { eng::Director::getInstance().handleTouchEnded(1, p); }
  // No frame passes between press and release, so a test sees the state right after the touch and
  // has to run the animation itself with frames().
  static void tap(Vec2 p) {
    press(p);
    release(p);
  }
  // Also drops the opening sound, so later checks for silence hold. A failed ASSERT leaves just
  // this helper, and the calling test goes on.
  void open() {
    tap(kButtonAt);
    ASSERT_TRUE(spin->isOpen());
    sounds();
  }
  // Taps the small tool at its resting place, then waits 0.2 s for the swap. The wait matters
  // because kPivot is right only once the tool stands full size at (640, 480).
  void useAngleTool() {
    tap({220, 330});
    frames(12);
    ASSERT_EQ(spin->toolInUse(), GasserBtn::Tool::AngleTool);
  }
  std::string shownAngle() const { return angleText->getString(); }

  // Declared first so that it is destroyed last, after the scene, the nodes and the control below
  // it.
  eng::FreshDirector fresh;
  eng::ScenePtr scene;
  eng::NodePtr screen;
  eng::ui::WidgetPtr button, face, tool;
  eng::ui::LayoutPtr panel;
  eng::ui::TextPtr angleText;
  // Borrowed from the node tree, which the scene and widget pointers above keep alive.
  eng::Node *buttonPoint = nullptr, *buttonNeedle = nullptr, *facePoint = nullptr, *toolNeedle = nullptr;
  std::shared_ptr<GasserBtn> spin;
};

// [SECTION] opening -----------------------------------------------------------------

TEST_F(SpinControl, InitBtnCentresAndHidesThePanelAndPlacesBothToolsHidden) {
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
  EXPECT_EQ(face->getPosition(), Vec2(640, 480));
  EXPECT_FALSE(face->isVisible());
  EXPECT_EQ(tool->getPosition(), Vec2(220, 330));
  EXPECT_FALSE(tool->isVisible());
  EXPECT_FALSE(spin->isShowLayer()) << "a closed panel leaves the back key to the screen";
}

TEST_F(SpinControl, TappingTheButtonOpensThePanelShowingTheCurrentChoice) {
  G().match.gasserPoint = {30, -40};
  G().match.gasserAngle = 12.7f;
  tap(kButtonAt);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(sounds(), std::vector<std::string>{"sound/btnpress.ogg"});
  EXPECT_EQ(spin->toolInUse(), GasserBtn::Tool::Face);

  EXPECT_TRUE(face->isVisible());
  EXPECT_EQ(face->getPosition(), Vec2(640, 480));
  // The face's centre plus the spin: (212 + 30, 212 - 40) = (242, 172).
  EXPECT_EQ(facePoint->getPosition(), Vec2(242, 172));
  EXPECT_TRUE(tool->isVisible());
  EXPECT_EQ(tool->getPosition(), Vec2(220, 330));
  EXPECT_FLOAT_EQ(tool->getScale(), 0.4f);
  // The needle turns by the negated elevation and keeps the fraction, while the text drops it:
  // 12.7 shows as 12, not 13.
  EXPECT_FLOAT_EQ(toolNeedle->getRotation(), -12.7f);
  EXPECT_EQ(shownAngle(), "12");

  // The face pops: 0.9, up to 1.1, back to 1, 0.1 s each.
  EXPECT_FLOAT_EQ(face->getScale(), 0.9f);
  frames(6);
  EXPECT_NEAR(face->getScale(), 1.1f, 1e-4);
  frames(6);
  EXPECT_NEAR(face->getScale(), 1.0f, 1e-4);
}

// Sets one obstacle at a time, tries to open the panel, and puts the state back before the next
// case, so a failure points at a single condition.
TEST_F(SpinControl, TheButtonDoesNothingOutsideThePersonsQuietMoments) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool ownGesture = false;  // the arrangement is the gesture itself
  };
  const Case cases[] = {
      {"the computer's turn", [] { G().match.cur_player = game::player_AI; }},
      {"a stroke running", [] { G().match.isWorldRun = true; }},
      {"a result dialog open",
       [this] {
         // The dialog is recognised by its tag among the screen's children, so a bare node is
         // enough to stand for it.
         auto dialog = eng::Node::create();
         dialog->setTag(GasserBtn::kResultDialogTag);
         screen->addChild(dialog);
       }},
      {"a tutorial stroke without the button's hint", [] { G().match.isTutorial = true; }},
      {"a finger lifted off the button",
       [] {
         press(kButtonAt);
         release({400, 400});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // For the lifted finger the gesture has already been made, and a proper tap after it would
    // rightly open the panel.
    if (!c.ownGesture) tap(kButtonAt);
    frames(1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(sounds().empty());

    // Undoes what the arrangements may have set, whichever case ran. A leftover flag or dialog
    // would block the button in later cases and let them pass for the wrong reason.
    G().match.cur_player = game::player_people;
    G().match.isWorldRun = false;
    G().match.isTutorial = false;
    screen->removeChildByTag(GasserBtn::kResultDialogTag);
  }
}

// The counterpart of the blocked tutorial case above: with handShow on the button the tap is
// accepted, and opening removes both the hint and its bubble.
TEST_F(SpinControl, InATutorialTheButtonsHintOpensThePanelAndGoesWithItsBubble) {
  G().match.isTutorial = true;
  child(button, "handShow");
  child(button, "charDialog");
  tap(kButtonAt);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(button->getChildByName("handShow"), nullptr);
  EXPECT_EQ(button->getChildByName("charDialog"), nullptr);
}

// [SECTION] the face -------------------------------------------------------------------

TEST_F(SpinControl, ATouchOnTheFaceSetsTheSpinOnlyStrictlyWithinTwoHundredOfItsCentre) {
  // The spin is the touch minus the centre (640, 480): (760, 330) gives (120, -150), about 192
  // long and so accepted. (640, 280) is exactly 200 away and closes the panel, although it still
  // lies inside the face's square, which reaches 212.
  struct Case {
    const char* what;
    Vec2 at;        // window
    bool sets;      // or closes the panel
    Vec2 spin;
  };
  const Case cases[] = {
      {"at the centre", {640, 480}, true, {0, 0}},
      {"199 to the right", {839, 480}, true, {199, 0}},
      {"upper left, follow", {540, 600}, true, {-100, 120}},
      {"lower right, draw", {760, 330}, true, {120, -150}},
      {"200 below", {640, 280}, false, {}},
      {"far from the face", {900, 700}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A value that no case expects, so a touch that was ignored can be told from one that set the
    // spin to zero.
    G().match.gasserPoint = {7, 7};
    open();
    tap(c.at);
    if (c.sets) {
      EXPECT_EQ(G().match.gasserPoint, c.spin);
      EXPECT_EQ(facePoint->getPosition(), Vec2(212, 212) + c.spin);
      EXPECT_TRUE(spin->isOpen());
    } else {
      EXPECT_EQ(G().match.gasserPoint, Vec2(7, 7));
      // Closing takes 0.1 s, and isOpen() stays true until it has finished.
      frames(6);
      EXPECT_FALSE(spin->isOpen());
    }
    // Closes the panel if the case left it open and changes nothing if it is already closed, so
    // the next open() starts from a closed panel.
    spin->isShowLayer();
    frames(6);
  }
}

// The distance rule acts differently by phase: a press beyond the limit closes the panel, while a
// move beyond it is skipped and keeps the last accepted spin. The drag stays live, so coming back
// inside sets the spin again.
TEST_F(SpinControl, DraggingOnTheFaceFollowsTheFingerAndKeepsTheLastPointInside) {
  open();
  press({700, 500});
  EXPECT_EQ(G().match.gasserPoint, Vec2(60, 20));
  move({640, 700});  // 220 from the centre
  EXPECT_EQ(G().match.gasserPoint, Vec2(60, 20));
  EXPECT_TRUE(spin->isOpen()) << "a drag off the face does not close the panel";
  move({650, 470});
  EXPECT_EQ(G().match.gasserPoint, Vec2(10, -10));
  EXPECT_EQ(facePoint->getPosition(), Vec2(222, 202));
  release({650, 470});
  EXPECT_EQ(G().match.gasserPoint, Vec2(10, -10));
  EXPECT_TRUE(spin->isOpen());
}

// [SECTION] the angle tool ---------------------------------------------------------------

TEST_F(SpinControl, TappingTheSmallToolsSwapsWhichOneIsInUse) {
  open();
  frames(12);
  // At scale 0.4 the tool is 145.6 wide and reaches 72.8 from its centre, so a tap 70 off on both
  // axes still hits it near the corner.
  tap({220 + 70, 330 - 70});
  EXPECT_EQ(spin->toolInUse(), GasserBtn::Tool::AngleTool);
  frames(12);
  EXPECT_EQ(tool->getPosition(), Vec2(640, 480));
  EXPECT_FLOAT_EQ(tool->getScale(), 1);
  EXPECT_EQ(face->getPosition(), Vec2(1060, 330));
  EXPECT_FLOAT_EQ(face->getScale(), 0.4f);

  // The small face reaches 84.8 from (1060, 330), and this tap is 74 and 70 off. It lies outside
  // the shrunken circle (200 * 0.4 = 80), so the swap goes by the square and not by the spin's
  // distance limit.
  tap({1134, 260});
  EXPECT_EQ(spin->toolInUse(), GasserBtn::Tool::Face);
  frames(12);
  EXPECT_EQ(face->getPosition(), Vec2(640, 480));
  EXPECT_FLOAT_EQ(face->getScale(), 1);
  EXPECT_EQ(tool->getPosition(), Vec2(220, 330));
  EXPECT_FLOAT_EQ(tool->getScale(), 0.4f);
  EXPECT_EQ(G().match.gasserPoint, Vec2(0, 0)) << "swapping chooses nothing";
  EXPECT_TRUE(sounds().empty());
}

// The angle is limited to 0 to 89. Straight above would be 90 and (-50, 100) about 117, and both
// become 89; (-60, -20) lies below level behind the pivot and becomes 0. The touches all fall
// inside the tool's square, since one outside would close the panel.
TEST_F(SpinControl, TheElevationIsTheFingersAngleAboveLevelSeenFromThePivot) {
  struct Case {
    const char* what;
    Vec2 fromPivot;
    int elevation;
  };
  const Case cases[] = {
      {"below and ahead", {100, -50}, 0},
      {"level", {100, 0}, 0},
      {"30 degrees up", {86.6025f, 50}, 30},
      {"45 degrees up and to the right", {100, 100}, 45},
      {"straight above", {0, 150}, 89},
      {"above and behind", {-50, 100}, 89},
      {"below and behind", {-60, -20}, 0},
  };
  open();
  useAngleTool();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No case expects 33, so a touch that is ignored fails the check.
    G().match.gasserAngle = 33;
    tap(kPivot + c.fromPivot);
    EXPECT_NEAR(G().match.gasserAngle, float(c.elevation), 1e-3);
    // Negative zero passes the comparison with 0 above, so the sign bit is checked on its own.
    EXPECT_FALSE(std::signbit(G().match.gasserAngle));
    EXPECT_NEAR(toolNeedle->getRotation(), -float(c.elevation), 1e-3);
    EXPECT_EQ(shownAngle(), std::to_string(c.elevation));
    EXPECT_EQ(spin->toolInUse(), GasserBtn::Tool::AngleTool);
  }
  EXPECT_EQ(G().match.gasserPoint, Vec2(0, 0)) << "the tool leaves the spin alone";
}

TEST_F(SpinControl, DraggingOnTheAngleToolFollowsTheFingerWithinItsSquare) {
  open();
  useAngleTool();
  press(kPivot + Vec2(100, 0));
  EXPECT_NEAR(G().match.gasserAngle, 0, 1e-3);
  move(kPivot + Vec2(100, 100));
  EXPECT_NEAR(G().match.gasserAngle, 45, 1e-3);
  // The tool reaches 182 from its centre and this point is 190 away, so the move is skipped and
  // the 45 degrees stay.
  move({640 + 190, 480});  // outside the tool's square
  EXPECT_NEAR(G().match.gasserAngle, 45, 1e-3);
  release({640 + 190, 480});
  EXPECT_TRUE(spin->isOpen());
}

// [SECTION] closing -------------------------------------------------------------------------

TEST_F(SpinControl, ATouchOutsideTheToolsClosesThePanelAndTheButtonShowsTheChoice) {
  // Follows a close step by step. The tap at (100, 100) hits neither tool, so toolInUse() becomes
  // None at once, while isOpen() and the panel's visibility last until the tools have moved out on
  // the sixth frame. The button's markers are checked after that.
  open();
  tap({760, 330});  // spin (120, -150)
  useAngleTool();
  tap(kPivot + Vec2(100, 100));  // 45 degrees
  tap({100, 100});
  EXPECT_EQ(spin->toolInUse(), GasserBtn::Tool::None);
  EXPECT_TRUE(spin->isOpen()) << "the tools leave first";
  EXPECT_TRUE(spin->isShowLayer()) << "still open while closing";
  EXPECT_TRUE(sounds().empty());

  frames(5);
  EXPECT_TRUE(panel->isVisible());
  frames(1);
  // The small face has dropped from 330 to 150 and the tool in use from 480 to 0, with the face's
  // x unchanged.
  EXPECT_FLOAT_EQ(face->getPositionY(), 150);
  EXPECT_FLOAT_EQ(face->getPositionX(), 1060);
  EXPECT_FLOAT_EQ(tool->getPositionY(), 0);
  EXPECT_FALSE(panel->isVisible());
  // Centre plus scaled spin: 38 + 120 * 38 / 212 = 59.509 and 38 - 150 * 38 / 212 = 11.113.
  expectNear(buttonPoint->getPosition(), {59.509f, 11.113f}, 0.01f);
  EXPECT_NEAR(buttonNeedle->getRotation(), -45, 1e-3);
  EXPECT_EQ(G().match.gasserPoint, Vec2(120, -150));
  EXPECT_FALSE(spin->isShowLayer());
}

// isShowLayer() both asks and acts: it returns true and starts the close when the panel is open,
// and returns false once it is closed. The chosen spin survives the close.
TEST_F(SpinControl, TheBackKeysCallClosesAnOpenPanelAndNothingElse) {
  open();
  tap({700, 500});
  EXPECT_TRUE(spin->isShowLayer());
  frames(6);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(G().match.gasserPoint, Vec2(60, 20));
  EXPECT_FALSE(spin->isShowLayer());
}

TEST_F(SpinControl, OpeningAgainWhileThePanelClosesKeepsItOpen) {
  open();
  spin->isShowLayer();
  // Half of the 0.1 s close has run when the panel is opened again. The 30 frames that follow go
  // well past the moment the close would have hidden the panel, so a close still pending would
  // show up here.
  frames(3);
  spin->toGasser();
  frames(30);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(face->getPosition(), Vec2(640, 480));
  EXPECT_EQ(spin->toolInUse(), GasserBtn::Tool::Face);
  tap({700, 500});
  EXPECT_EQ(G().match.gasserPoint, Vec2(60, 20)) << "its touches still work";
}

// [SECTION] markers and the computer's spin --------------------------------------------------

TEST_F(SpinControl, TheButtonsMarkerScalesTheSpinFromTheFaceToTheButton) {
  struct Case {
    Vec2 spin, marker;
  };
  const Case cases[] = {
      {{0, 0}, {38, 38}},
      {{150, -150}, {64.887f, 11.113f}},
      {{-212, 212}, {0, 76}},
      {{0, 199}, {38, 38 + 199 * 38 / 212.0f}},
  };
  // The marker is 38 + spin * 38 / 212 on both axes, so a spin at the face's corner (-212, 212)
  // lands on the button's corner (0, 76).
  for (const Case& c : cases) expectNear(GasserBtn::buttonMarkerFor(c.spin), c.marker, 0.01f);
}

// A fixed seed makes the 300 draws repeatable. The limit of 150 holds for x and y separately, not
// for the distance from the centre, and the elevation of 20 is kept, as the needle shows.
TEST_F(SpinControl, TheComputersSpinIsWholeWithinOneFiftyAndShowsOnTheButton) {
  eng::Random::instance().seed(42);
  G().match.gasserAngle = 20;
  float lowest = 0, highest = 0;
  for (int i = 0; i < 300; ++i) {
    spin->setGasserbtnPoint();
    const Vec2 p = G().match.gasserPoint;
    for (float v : {p.x, p.y}) {
      ASSERT_EQ(v, std::round(v));
      ASSERT_GE(v, -150);
      ASSERT_LE(v, 150);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    ASSERT_EQ(buttonPoint->getPosition(), GasserBtn::buttonMarkerFor(p));
    ASSERT_FLOAT_EQ(buttonNeedle->getRotation(), -20);
  }
  // Without these two checks a generator stuck near zero would pass; they require the draws to
  // come close to both ends of the range.
  EXPECT_LT(lowest, -140);
  EXPECT_GT(highest, 140);
  EXPECT_FALSE(spin->isOpen()) << "the computer's choice never opens the panel";
}

// Separates two resets. resetRedPos() clears the elevation and centres the button's markers;
// constantsInit() starts the globals again, and the reopened panel then shows a centred spin and 0
// degrees.
TEST_F(SpinControl, AStrokeAtRestAndAMatchStartPutEverythingBackInTheCentre) {
  open();
  tap({760, 330});
  useAngleTool();
  tap(kPivot + Vec2(100, 100));
  spin->isShowLayer();
  frames(6);
  // Makes sure the marker really moved, or the check after the reset would prove nothing.
  ASSERT_NE(buttonPoint->getPosition(), Vec2(38, 38));

  // After the stroke: no elevation, markers centred; the spin was spent by the stroke.
  spin->resetRedPos();
  EXPECT_EQ(G().match.gasserAngle, 0);
  EXPECT_EQ(buttonPoint->getPosition(), Vec2(38, 38));
  EXPECT_EQ(buttonNeedle->getRotation(), 0);

  // A new match: the globals start again and the panel opens on them.
  game::constantsInit();
  spin->resetRedPos();
  open();
  EXPECT_EQ(facePoint->getPosition(), Vec2(212, 212));
  EXPECT_EQ(shownAngle(), "0");
  EXPECT_EQ(toolNeedle->getRotation(), 0);
}

// A second control on the same nodes shows that initBtn itself takes the markers from the globals.
// (-106, 53) is minus a half and a quarter of 212, so the marker stands at (38 - 19, 38 + 9.5).
TEST_F(SpinControl, InitBtnShowsTheGlobalsOnTheButton) {
  G().match.gasserPoint = {-106, 53};
  G().match.gasserAngle = 10;
  auto again = GasserBtn::create();
  again->initBtn(button.get(), panel.get(), screen.get());
  expectNear(buttonPoint->getPosition(), {19, 47.5f});
  EXPECT_FLOAT_EQ(buttonNeedle->getRotation(), -10);
}

// [SECTION] tutorial gates ------------------------------------------------------------------

TEST_F(SpinControl, InATutorialEachToolTakesOnlyTheInputItsHintAsksFor) {
  // In a tutorial the named hint nodes are the permissions: handShow opens the panel, handShow2
  // lets the face take a spin, handAngleShowTouch allows the swap, handShow3 the elevation and
  // handShowTouch the close. The test tries steps without their hint first, then adds it and
  // repeats them.
  G().match.isTutorial = true;
  child(button, "handShow");
  open();

  // 180 below the centre, a point the face would normally accept; without its hint it neither sets
  // the spin nor closes the panel.
  tap({640, 300});
  EXPECT_EQ(G().match.gasserPoint, Vec2(0, 0)) << "no face hint yet";
  tap({220, 330});
  EXPECT_EQ(spin->toolInUse(), GasserBtn::Tool::Face) << "no angle-tool tap hint yet";
  child(face, "handShow2");
  tap({640, 300});
  EXPECT_EQ(G().match.gasserPoint, Vec2(0, -180));

  // Closing needs the close hint; without it the call still claims the key.
  EXPECT_TRUE(spin->isShowLayer());
  frames(6);
  EXPECT_TRUE(panel->isVisible());
  // A tap outside the tools is held back by the same missing hint as the back key's call.
  tap({100, 100});
  frames(6);
  EXPECT_TRUE(panel->isVisible());

  child(tool, "handAngleShowTouch");
  child(tool, "touchAction");
  tap({220, 330});
  EXPECT_EQ(spin->toolInUse(), GasserBtn::Tool::AngleTool);
  EXPECT_EQ(tool->getChildByName("handAngleShowTouch"), nullptr);
  EXPECT_EQ(tool->getChildByName("touchAction"), nullptr);
  frames(12);
  ASSERT_NE(tool->getChildByName("handShow3"), nullptr) << "the tap hint hands on to the elevation hint";
  // The swap has just added this hint by itself, so it is taken away to show that the tool ignores
  // a touch without it.
  tool->removeChildByName("handShow3");
  tap(kPivot + Vec2(0, 100));
  EXPECT_EQ(G().match.gasserAngle, 0) << "no elevation hint";
  child(tool, "handShow3");
  tap(kPivot + Vec2(0, 100));
  EXPECT_NEAR(G().match.gasserAngle, 89, 1e-3);

  child(panel, "handShowTouch");
  child(panel, "touchAction");
  EXPECT_TRUE(spin->isShowLayer());
  EXPECT_EQ(panel->getChildByName("handShowTouch"), nullptr);
  EXPECT_EQ(panel->getChildByName("touchAction"), nullptr);
  frames(6);
  EXPECT_FALSE(panel->isVisible());
}

// [SECTION] the lessons of levels 2 to 5 -------------------------------------------------------

// A guided stroke of level `level`, with the button's hint shown as the
// lesson starts it, and the force hint counted.
class SpinLesson : public SpinControl {
 protected:
  // The mode, level and tutorial flag are set before addHandShow. The button's hint it adds is
  // also what lets open() work during a lesson.
  void start(int level) {
    G().match.cur_mode = game::mode_level;
    G().match.curLevel = level;
    G().match.isTutorial = true;
    forceHints = 0;
    GasserBtn::onForceHint = [this] { ++forceHints; };
    spin->addHandShow(level);
  }
  // The callback is static and captures this fixture, so it is cleared before the fixture goes
  // away.
  void TearDown() override {
    GasserBtn::onForceHint = nullptr;
    SpinControl::TearDown();
  }
  int forceHints = 0;
};

TEST_F(SpinLesson, TheButtonHintAndItsBubbleStandWhereTheLevelPutsThem) {
  const struct {
    int level;
    Vec2 bubble;  // button space
  } cases[] = {{2, {-500, -20}}, {3, {-500, -20}}, {4, {-500, -120}}, {5, {-900, 0}}};
  // Nothing is cleaned up between levels, so the bubble found by name has to be the current
  // level's and not one left from the level before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    start(c.level);
    eng::Node* hand = button->getChildByName("handShow");
    eng::Node* bubble = button->getChildByName("charDialog");
    ASSERT_TRUE(hand && bubble);
    expectNear(hand->getPosition(), {-20, 0});
    EXPECT_FLOAT_EQ(hand->getRotation(), -60);
    EXPECT_FLOAT_EQ(hand->getScaleX(), -0.5f);
    expectNear(bubble->getPosition(), c.bubble);
  }
  spin->removeTutorial();
  EXPECT_EQ(button->getChildByName("handShow"), nullptr);
  EXPECT_EQ(button->getChildByName("charDialog"), nullptr);
}

// The tolerance is 30 per axis, with 30 itself included: on level 2, (-30, -150) is 30 off on both
// axes and snaps to (0, -180), though it is about 42 away in a straight line. (0, -140) is 40 off
// in y and stays as released. Without a snap the face hint remains and no next hint appears.
TEST_F(SpinLesson, AReleasedSpinWithinThirtyOfTheTargetSnapsOntoItAndTheNextHintShows) {
  struct Case {
    int level;
    Vec2 released;   // offset from the face's centre
    bool snaps;
    Vec2 spin;       // gasserPoint afterwards
  };
  const Case cases[] = {
      {2, {20, -160}, true, {0, -180}},  {2, {0, -140}, false, {0, -140}}, {2, {-30, -150}, true, {0, -180}},
      {3, {10, 180}, true, {0, 170}},    {3, {0, 130}, false, {0, 130}},   {4, {150, 20}, true, {175, -5}},
      {4, {140, -5}, false, {140, -5}},  {5, {90, -130}, true, {78, -150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + ": released at " + std::to_string(c.released.x) + ", " +
                 std::to_string(c.released.y));
    start(c.level);
    open();
    ASSERT_NE(face->getChildByName("handShow2"), nullptr) << "opening leads to the face";
    const Vec2 at = GasserBtn::kInUseAt + c.released;
    press(at);
    release(at);
    expectNear(G().match.gasserPoint, c.spin);
    EXPECT_EQ(face->getChildByName("handShow2") == nullptr, c.snaps);
    const bool closeHint = panel->getChildByName("handShowTouch") != nullptr;
    const bool toolHint = tool->getChildByName("handAngleShowTouch") != nullptr;
    EXPECT_EQ(closeHint, c.snaps && c.level != 5);
    EXPECT_EQ(toolHint, c.snaps && c.level == 5) << "level 5 goes on to the angle tool";
    if (closeHint) expectNear(panel->getChildByName("handShowTouch")->getPosition(), GasserBtn::kCloseHintAt);
    spin->removeTutorial();
    // While the tutorial flag is set a close needs its hint, so this call may leave the panel
    // open. The second call, after the flag is cleared, closes it then, and the 12 frames finish
    // the move before the next level starts.
    spin->isShowLayer();
    G().match.isTutorial = false;
    spin->isShowLayer();
    frames(12);
  }
}

// Plays level 5 to its end: a spin on the target brings the hint for the tool, the swap brings the
// elevation hint, a snapped elevation brings the close hint, and closing fires the force hint.
TEST_F(SpinLesson, LevelFiveTakesAnElevationStrictlyBetweenFortyAndFiftyAsFortySix) {
  start(5);
  open();
  const Vec2 target = GasserBtn::kInUseAt + Vec2{78, -150};
  press(target);
  release(target);
  ASSERT_NE(tool->getChildByName("handAngleShowTouch"), nullptr);
  useAngleTool();
  EXPECT_EQ(tool->getChildByName("handAngleShowTouch"), nullptr);
  ASSERT_NE(tool->getChildByName("handShow3"), nullptr) << "the elevation hint follows the tap";
  const struct {
    float degrees;
    // The snapping case has to come last, because the snap removes handShow3 and without that hint
    // the tool takes no further elevation. 40 and 50 check that the ends of the range are
    // excluded.
    bool snaps;
  } cases[] = {{50, false}, {40, false}, {38, false}, {41, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const float a = c.degrees * float(M_PI) / 180;
    // A point 100 from the pivot at the wanted angle, so the tool should read back the same number
    // of degrees.
    const Vec2 at = kPivot + Vec2{100 * std::cos(a), 100 * std::sin(a)};
    press(at);
    release(at);
    if (!c.snaps) {
      EXPECT_NEAR(G().match.gasserAngle, c.degrees, 0.01f);
      EXPECT_NE(tool->getChildByName("handShow3"), nullptr);
      EXPECT_EQ(panel->getChildByName("handShowTouch"), nullptr);
    } else {
      // The snapped value, not the finger's 41, has to reach the global, the text and the needle
      // alike.
      EXPECT_FLOAT_EQ(G().match.gasserAngle, 46);
      EXPECT_EQ(shownAngle(), "46");
      EXPECT_FLOAT_EQ(toolNeedle->getRotation(), -46);
      EXPECT_EQ(tool->getChildByName("handShow3"), nullptr);
      EXPECT_NE(panel->getChildByName("handShowTouch"), nullptr);
    }
  }
  // The close hint's tap closes the panel and hands on to the force hint.
  EXPECT_EQ(forceHints, 0);
  // This point is clear of the large tool, which ends at x = 822, and of the small face, which
  // ends near y = 415, so the tap counts as one outside and closes the panel.
  tap({980, 650});
  frames(12);
  EXPECT_FALSE(spin->isOpen());
  // Exactly one call: the count was 0 just before the tap, so neither the snap nor the close
  // hint's appearance fires it.
  EXPECT_EQ(forceHints, 1);
  EXPECT_EQ(panel->getChildByName("handShowTouch"), nullptr);
  EXPECT_EQ(panel->getChildByName("touchAction"), nullptr);
}

}  // namespace

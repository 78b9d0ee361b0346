// Touches reach widgets through the engine's dispatcher, as the platform
// layer delivers them: the Director's handleTouch* entry points.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiFixture.h"

using namespace eng;
using namespace eng::ui;
using T = TouchEventType;

namespace {

// Sends touches through the Director singleton into a running scene and checks which listeners
// hear them, in what order, and what highlight or selection is left behind. SetUp puts the scene
// in charge before a test adds its widgets, and the helpers then play the platform's part.
// Listeners append to plain vectors that are compared whole, so an extra event fails a test as
// surely as a missing one. The parameterised suite reuses the fixture to put one button out of
// reach in several ways. The later tests change widgets during a press or from inside their own
// callbacks.
class WidgetTouchTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::getInstance().runWithScene(scene); }

  // A 100 x 50 button centred at `pos` of `parent` (the scene by default).
  ButtonPtr button(Vec2 pos, Node* parent = nullptr, std::vector<T>* log = nullptr) {
    auto b = Button::create();
    b->setContentSize(Size(100, 50));
    b->setPosition(pos);
    (parent ? parent : scene.get())->addChild(b);
    // The listener keeps the bare pointer, so the vector must outlive the last touch sent to the
    // button. The scene holds the button beyond the test body, where such vectors usually live, so
    // teardown must deliver no touches.
    if (log) b->addTouchEventListener([log](Widget*, T t) { log->push_back(t); });
    return b;
  }

  // These helpers share touch id 0, so a press, its moves and its release count as one touch.
  void press(Vec2 p) { Director::getInstance().handleTouchBegan(0, p); }
  void move(Vec2 p) { Director::getInstance().handleTouchMoved(0, p); }
  void release(Vec2 p) { Director::getInstance().handleTouchEnded(0, p); }
  void cancel(Vec2 p) { Director::getInstance().handleTouchCancelled(0, p); }
  void tap(Vec2 p) {
    press(p);
    release(p);
  }

  // Members are built in declaration order and destroyed in reverse, so this must stay above the
  // scene to exist before it.
  FreshDirector fresh;
  ScenePtr scene = Scene::create();
};

}  // namespace

TEST_F(WidgetTouchTest, ATapOnAButtonReportsBeganThenEnded) {
  std::vector<T> log;
  auto b = button({200, 200}, nullptr, &log);
  press({230, 210});
  EXPECT_TRUE(b->isHighlighted());
  EXPECT_EQ(log, (std::vector<T>{T::Began}));
  release({230, 210});
  EXPECT_FALSE(b->isHighlighted());
  EXPECT_EQ(log, (std::vector<T>{T::Began, T::Ended}));
  // The position is reported in scene coordinates; measured from the button's corner at (150, 175)
  // it would be (80, 35).
  EXPECT_EQ(b->getTouchEndPosition(), Vec2(230, 210));
}

TEST_F(WidgetTouchTest, ATouchBesideTheButtonReachesNothing) {
  std::vector<T> log;
  button({200, 200}, nullptr, &log);
  // The content rect spans x 150..250, y 175..225; edges count.
  tap({251, 200});
  tap({200, 174});
  EXPECT_TRUE(log.empty());
  // This corner is the maximum of both ranges, so one tap checks that both bounds are inclusive.
  tap({250, 225});
  EXPECT_EQ(log, (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(WidgetTouchTest, MovingOffTheButtonDropsTheHighlightButStillReportsTheRelease) {
  std::vector<T> log;
  auto b = button({200, 200}, nullptr, &log);
  press({200, 200});
  // Once pressed, the button keeps the touch wherever it goes, and only the highlight follows
  // whether the point is inside.
  move({400, 400});
  EXPECT_FALSE(b->isHighlighted());
  move({210, 200});
  EXPECT_TRUE(b->isHighlighted());
  move({400, 400});
  release({400, 400});
  // One Moved comes for each move, inside or outside, and a release outside is still Ended rather
  // than Canceled.
  EXPECT_EQ(log, (std::vector<T>{T::Began, T::Moved, T::Moved, T::Moved, T::Ended}));
  EXPECT_EQ(b->getTouchEndPosition(), Vec2(400, 400));
}

TEST_F(WidgetTouchTest, ACheckBoxTogglesOnlyWhenReleasedOnIt) {
  auto c = CheckBox::create();
  c->setContentSize(Size(40, 40));
  c->setPosition(100, 100);
  scene->addChild(c);
  std::vector<CheckBoxEvent> events;
  c->addEventListener([&](CheckBox*, CheckBoxEvent e) { events.push_back(e); });
  tap({100, 100});
  EXPECT_TRUE(c->isSelected());
  press({100, 100});
  // The box spans 80..120 both ways, so this release falls outside and must leave the selection
  // alone.
  move({300, 300});
  release({300, 300});
  EXPECT_TRUE(c->isSelected());
  tap({100, 100});
  EXPECT_FALSE(c->isSelected());
  EXPECT_EQ(events, (std::vector<CheckBoxEvent>{CheckBoxEvent::Selected, CheckBoxEvent::Unselected}));
}

TEST_F(WidgetTouchTest, ACancelledTouchReportsCanceledAndNoRelease) {
  std::vector<T> log;
  auto b = button({200, 200}, nullptr, &log);
  press({200, 200});
  cancel({200, 200});
  // The cancel has already finished touch 0, so a late release with the same id must find no one
  // holding it.
  release({200, 200});
  EXPECT_EQ(log, (std::vector<T>{T::Began, T::Canceled}));
  EXPECT_FALSE(b->isHighlighted());
}

TEST_F(WidgetTouchTest, AButtonOverATouchablePanelTakesTheTouch) {
  auto panel = Layout::create();
  panel->setContentSize(Size(1280, 720));
  // The panel has to be touchable itself, or its empty log below would prove nothing about the
  // button taking the touch.
  panel->setTouchEnabled(true);
  std::vector<T> panelLog, buttonLog;
  panel->addTouchEventListener([&](Widget*, T t) { panelLog.push_back(t); });
  scene->addChild(panel);
  auto b = button({640, 360}, panel.get(), &buttonLog);

  tap({640, 360});
  EXPECT_EQ(buttonLog, (std::vector<T>{T::Began, T::Ended}));
  EXPECT_TRUE(panelLog.empty());

  tap({100, 100});  // the panel alone
  EXPECT_EQ(panelLog, (std::vector<T>{T::Began, T::Ended}));

  // Without swallowing, the panel below hears the touch too.
  panelLog.clear();
  buttonLog.clear();
  b->setSwallowTouches(false);
  tap({640, 360});
  EXPECT_EQ(buttonLog, (std::vector<T>{T::Began, T::Ended}));
  EXPECT_EQ(panelLog, (std::vector<T>{T::Began, T::Ended}));
}

TEST_F(WidgetTouchTest, AButtonDrawnAboveAnotherIsAskedFirst) {
  std::vector<T> lower, upper;
  // The two buttons overlap: this one spans x 150..250 and the next 170..270, so a tap at x 210
  // lies in both.
  button({200, 200}, nullptr, &lower);
  auto top = button({220, 200}, nullptr, &upper);
  tap({210, 200});
  EXPECT_TRUE(lower.empty());
  EXPECT_EQ(upper.size(), 2u);
  top->setLocalZOrder(-1);  // now drawn first, so asked last
  tap({210, 200});
  EXPECT_EQ(lower.size(), 2u);
}

// Ways a button can be out of reach; each must leave it deaf.
struct Unreachable {
  // Serves as the failure message and, with other characters turned into underscores, as the
  // test's name, so it must stay distinct in that form.
  const char* what;
  // A plain function pointer, so the lambdas given here cannot capture anything.
  void (*setUp)(Layout& parent, Button& b);
};

class UnreachableButton : public WidgetTouchTest, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(UnreachableButton, GetsNoTouch) {
  auto parent = Layout::create();
  parent->setContentSize(Size(400, 400));
  scene->addChild(parent);
  std::vector<T> log;
  // This reference keeps the button alive when a case removes it from its parent, so its highlight
  // can still be read.
  auto b = button({200, 200}, parent.get(), &log);
  GetParam().setUp(*parent, *b);
  tap({200, 200});
  EXPECT_TRUE(log.empty()) << GetParam().what;
  EXPECT_FALSE(b->isHighlighted());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableButton,
    ::testing::Values(Unreachable{"hidden parent", [](Layout& p, Button&) { p.setVisible(false); }},
                      Unreachable{"hidden itself", [](Layout&, Button& b) { b.setVisible(false); }},
                      Unreachable{"disabled", [](Layout&, Button& b) { b.setEnabled(false); }},
                      Unreachable{"touch off", [](Layout&, Button& b) { b.setTouchEnabled(false); }},
                      Unreachable{"cut away by a clipping parent",
                                  [](Layout& p, Button&) {
                                    // The button stays at (200, 200), spanning 150..250 by
                                    // 175..225, so the shrunken parent's clip leaves none of it.
                                    p.setContentSize(Size(100, 100));
                                    p.setClippingEnabled(true);
                                  }},
                      Unreachable{"removed from the scene", [](Layout&, Button& b) { b.removeFromParent(); }}),
    [](const auto& info) {
      std::string n;
      // Test names may not contain spaces, so "touch off" becomes "touch_off". The cast matters
      // because isalnum is undefined for negative char values.
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST_F(WidgetTouchTest, TouchTurnsBackOnAtRuntime) {
  std::vector<T> log;
  auto b = button({200, 200}, nullptr, &log);
  b->setTouchEnabled(false);
  tap({200, 200});
  b->setTouchEnabled(true);
  tap({200, 200});
  b->setEnabled(false);
  tap({200, 200});
  b->setEnabled(true);
  tap({200, 200});
  // Of the four taps only the second and fourth are heard, so each switch works both ways and
  // misses are not delivered later.
  EXPECT_EQ(log, (std::vector<T>{T::Began, T::Ended, T::Began, T::Ended}));
}

TEST_F(WidgetTouchTest, TouchTurnedOffDuringAPressEndsItQuietly) {
  std::vector<T> log;
  auto b = button({200, 200}, nullptr, &log);
  press({200, 200});
  // Switching touch off drops the press with no Canceled event, unlike hiding or disabling the
  // button in the next test.
  b->setTouchEnabled(false);
  release({200, 200});
  EXPECT_EQ(log, (std::vector<T>{T::Began}));
  EXPECT_FALSE(b->isHighlighted());
  EXPECT_FALSE(b->isTouchInProgress());
}

TEST_F(WidgetTouchTest, AButtonHiddenOrDisabledWhilePressedIsCancelledNotReleased) {
  std::vector<T> log;
  auto b = button({200, 200}, nullptr, &log);
  press({200, 200});
  // The log fixes that Canceled replaces Ended, but not whether it arrives now or with the
  // release.
  b->setVisible(false);
  release({200, 200});
  b->setVisible(true);
  press({200, 200});
  b->setEnabled(false);
  release({200, 200});
  b->setEnabled(true);
  tap({200, 200});  // and the next press works as usual
  EXPECT_EQ(log, (std::vector<T>{T::Began, T::Canceled, T::Began, T::Canceled, T::Began, T::Ended}));
}

TEST_F(WidgetTouchTest, HitsAreTestedInTheWidgetsOwnRotatedAndScaledSpace) {
  auto holder = Node::create();
  holder->setPosition(600, 300);
  holder->setScale(2);
  holder->setRotation(90);  // clockwise: the button's +x now points down
  scene->addChild(holder);
  std::vector<T> log;
  auto b = Button::create();
  b->setContentSize(Size(100, 20));
  // With its corner at the holder's origin, a local point (x, y) lands at (600 + 2y, 300 - 2x).
  // The tap at (620, 120) is therefore local (90, 10), inside 100 x 20.
  b->setAnchorPoint(Vec2(0, 0));
  holder->addChild(b);
  b->addTouchEventListener([&](Widget*, T t) { log.push_back(t); });
  // In world space the button covers x 600..640, y 100..300.
  tap({620, 120});
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  // Here local y is (700 - 600) / 2 = 50, beyond the height of 20.
  tap({700, 300});  // where it would be without the rotation
  EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTouchTest, ACallbackMayReplaceItselfOrRemoveItsWidget) {
  int first = 0, second = 0;
  auto b = button({200, 200});
  b->addTouchEventListener([&](Widget* w, T t) {
    ++first;
    // This overwrites the callback that is running at that moment, so the dispatcher must cope
    // with its stored listener changing under it. Setting a listener replaces the old one, which
    // is why `first` stops at 1.
    if (t == T::Began) w->addTouchEventListener([&](Widget*, T) { ++second; });
  });
  tap({200, 200});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);  // the new callback heard the release

  // Valid only while the scene holds the widget; the tap below removes it, after which this
  // pointer must not be used.
  Widget* raw = b.get();
  b.reset();  // the scene holds the only reference now
  raw->addTouchEventListener([](Widget* w, T t) {
    if (t == T::Ended) w->removeFromParent();
  });
  tap({200, 200});
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  tap({200, 200});  // nothing left to hear it, and nothing crashes
}

// Centring, the dialog pop-in and pop-out, name plates, panels, the marquee
// and the chat bubble.
#include <gtest/gtest.h>

#include "app/util/UI.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace {

using game::UI;
using eng::Vec2;

// Drives the layout helpers of UI with small node trees and compares the positions, sizes, scales
// and opacities they leave behind. The static helpers give their result at once, so those tests
// read the node straight after the call. The dialog actions, the marquee and the fading bubble
// need time: the node first goes under the fixture's screen, then frames() or seconds() moves the
// clock on, sixty frames to a second. The nodes are held by local shared pointers, so they can
// still be read after an action has taken them out of the tree.
class LayoutHelpers : public uitest::UiFixture {};

// [SECTION] centring ------------------------------------------------------------------

TEST_F(LayoutHelpers, MoveCenterCentresTheBoundingBoxInTheWindowWhateverTheAnchor) {
  // The window is 1280 by 720, so its centre is (640, 360). With anchor (0, 0) the 200 by 100 box
  // must start at 640 - 100 = 540 and 360 - 50 = 310. At scale 2 the box measures 400 by 200,
  // which gives 440 and 260: the scaled size counts, not the content size.
  struct Case {
    Vec2 anchor;
    float scale;
    Vec2 expected;
  } cases[] = {
      {{0, 0}, 1, {540, 310}},
      {{0.5f, 0.5f}, 1, {640, 360}},
      {{1, 1}, 1, {740, 410}},
      {{0, 0}, 2, {440, 260}},
  };
  for (const auto& c : cases) {
    auto n = eng::Node::create();
    n->setContentSize(eng::Size(200, 100));
    n->setAnchorPoint(c.anchor);
    n->setScale(c.scale);
    UI::moveCenter(n.get());
    EXPECT_EQ(n->getPosition(), c.expected) << c.anchor.x << "," << c.anchor.y << " x" << c.scale;
  }
  UI::moveCenter(nullptr);  // nothing happens
}

TEST_F(LayoutHelpers, CentringOnAPaneUsesItsWorldCornerOrItsOwnSpace) {
  auto holder = eng::Node::create();
  // The holder's offset keeps the two spaces apart: the pane's corner is (100, 50) inside the
  // holder but (120, 60) in the world. With the holder at the origin both helpers could use the
  // same corner and the test would not notice.
  holder->setPosition(20, 10);
  screen->addChild(holder);
  auto pane = eng::Node::create();
  pane->setContentSize(eng::Size(300, 200));
  pane->setPosition(100, 50);
  holder->addChild(pane);

  // Without a content size the box has no extent, so its position is the centre itself and the
  // anchor plays no part.
  auto box = eng::Node::create();
  UI::moveCenter(box.get(), pane.get());
  EXPECT_EQ(box->getPosition(), Vec2(120 + 150, 60 + 100));

  // Now the result is half the pane's size, without the pane's own position: the right place for a
  // box that is a child of the pane.
  UI::movePaneCenter(box.get(), pane.get());
  EXPECT_EQ(box->getPosition(), Vec2(150, 100));

  // A size is needed here to show that the box's extent is taken off: 640 - 5 and 360 - 5.
  box->setContentSize(eng::Size(10, 10));
  UI::movePaneCenter(box.get());  // no pane: as moveCenter
  EXPECT_EQ(box->getPosition(), Vec2(635, 355));
}

// [SECTION] dialog actions -----------------------------------------------------------

TEST_F(LayoutHelpers, DialogPopInEndsAtTheBaseScaleFullyOpaqueAfterAFifteenthOfASecond) {
  // The second base shows which scales depend on it. The start at 0.7 is the same for both, while
  // the overshoot is 1.1 times the base, 0.88 for 0.8, and the end is the base itself.
  for (float base : {1.0f, 0.8f}) {
    auto backdrop = eng::Node::create();
    // Switched on first, so that the check below proves the helper turns it off.
    backdrop->setCascadeOpacityEnabled(true);
    auto box = eng::Node::create();
    backdrop->addChild(box);
    screen->addChild(backdrop);

    auto action = UI::createDialogShowAction(box.get(), backdrop.get(), base);
    EXPECT_FLOAT_EQ(action->getDuration(), 0.15f);
    // These values are read before the action runs: creating it already puts the box and the
    // backdrop into their starting state, so a caller should create it when the dialog is about to
    // open.
    EXPECT_FALSE(backdrop->isCascadeOpacityEnabled());
    EXPECT_EQ(backdrop->getOpacity(), 100);
    EXPECT_FLOAT_EQ(box->getScale(), 0.7f);
    EXPECT_EQ(box->getOpacity(), 100);

    // The box alone runs the action, yet the backdrop's opacity changes too, so one runAction
    // drives both nodes.
    box->runAction(action);
    frames(6);  // 0.1 s: the overshoot, the backdrop done
    EXPECT_NEAR(box->getScale(), 1.1f * base, 1e-4) << base;
    EXPECT_EQ(backdrop->getOpacity(), 200);
    frames(3);  // 0.15 s
    EXPECT_FLOAT_EQ(box->getScale(), base);
    EXPECT_EQ(box->getOpacity(), 255);
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
    backdrop->removeFromParent();
  }
}

TEST_F(LayoutHelpers, DialogPopOutEndsSmallAndTransparentThenTheCallerRemovesIt) {
  auto backdrop = eng::Node::create();
  auto box = eng::Node::create();
  backdrop->addChild(box);
  screen->addChild(backdrop);
  auto hide = UI::createDialogHideAction(box.get(), backdrop.get(), 0.9f);
  EXPECT_FLOAT_EQ(hide->getDuration(), 0.15f);
  bool removed = false;
  // The hide action leaves the nodes in the tree. Removing them is a step the caller puts behind
  // it in a sequence, which starts once the full 0.15 s are over.
  box->runAction(eng::Sequence::create(hide, eng::CallFunc::create([&] {
    removed = true;
    backdrop->removeFromParent();
  })));
  // At 0.1 s the backdrop is already gone and the box has shrunk to 0.7 * 0.9 = 0.63. Unlike the
  // start scale of the pop-in, this end scale does follow the base.
  frames(6);
  EXPECT_EQ(backdrop->getOpacity(), 0);
  EXPECT_NEAR(box->getScale(), 0.63f, 1e-4);
  EXPECT_FALSE(removed);
  frames(3);
  EXPECT_EQ(box->getOpacity(), 0);
  EXPECT_TRUE(removed);
}

// [SECTION] name plates, panels, marquee ------------------------------------------------

TEST_F(LayoutHelpers, FullTextBgWidensThePlateOnlyWhenTheTextDoesNotFit) {
  struct Case {
    const char* text;
    bool widens;
  } cases[] = {{"Al", false}, {"A much longer nickname", true}};
  for (const auto& c : cases) {
    auto plate = eng::ui::ImageView::create("game/side_information_box.png");
    plate->setContentSize(eng::Size(120, 40));
    auto text = eng::ui::Text::create(c.text, "", 24);
    text->setPosition(60, 20);
    plate->addChild(text);
    float tw = text->getContentSize().width;
    // Guards the case itself: the width depends on the font, and a text fits the 120 wide plate up
    // to a width of 104. If a font change moved a case to the other side, the checks below would
    // test the wrong branch.
    ASSERT_EQ(tw + 16 > 120, c.widens) << c.text;

    UI::fullTextBg(plate.get(), text.get());
    if (c.widens) {
      // The plate grows to the text plus 16 and keeps its height. A text 204 wide gives a plate of
      // 220, and the text moves to x = 110 to stay in the middle.
      EXPECT_EQ(plate->getContentSize(), eng::Size(tw + 16, 40));
      EXPECT_TRUE(plate->isScale9Enabled());
      EXPECT_EQ(plate->getCapInsets(), eng::Rect(20, 15, 121, 12));
      EXPECT_FLOAT_EQ(text->getPositionX(), (tw + 16) / 2);
    } else {
      EXPECT_EQ(plate->getContentSize(), eng::Size(120, 40));
      EXPECT_FALSE(plate->isScale9Enabled());
      EXPECT_FLOAT_EQ(text->getPositionX(), 60);
    }
    EXPECT_FLOAT_EQ(text->getPositionY(), 20);
  }
}

TEST_F(LayoutHelpers, CreateLayoutIsACentredSolidPanel) {
  auto panel = UI::createLayout(eng::Size(1280, 960), eng::Color3B::black(), 128);
  EXPECT_EQ(panel->getContentSize(), eng::Size(1280, 960));
  EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_TRUE(panel->hasBackgroundColor());
  EXPECT_EQ(panel->getBackgroundColorOpacity(), 128);
  EXPECT_FALSE(panel->isTouchEnabled());
}

TEST_F(LayoutHelpers, MarqueeWaitsSlidesAtThirtyPointsASecondAndComesBack) {
  auto panel = eng::Node::create();
  panel->setContentSize(eng::Size(100, 40));
  auto text = eng::ui::Text::create("A name far too long for its panel", "", 24);
  text->setName("text");
  text->setPosition(10, 20);
  panel->addChild(text);
  screen->addChild(panel);
  // The distance to slide is what the text has over the panel's width; the text's own start at x =
  // 10 does not enter into it. At 30 points a second an overflow of 150 would take 5 s.
  float overflow = text->getContentSize().width - 100;
  ASSERT_GT(overflow, 0);
  float slide = overflow / 30;

  // One round is a wait of 1 s, the slide left, another wait of 1 s and the slide back. The steps
  // below stop inside these phases, and since a frame moves the text by half a point, the
  // positions are compared with a tolerance.
  UI::setMoveText(panel.get());
  seconds(1);
  EXPECT_FLOAT_EQ(text->getPositionX(), 10);
  seconds(slide / 2);
  EXPECT_NEAR(text->getPositionX(), 10 - overflow / 2, 1.0f);
  seconds(slide / 2 + 0.5f);  // in the second wait
  EXPECT_NEAR(text->getPositionX(), 10 - overflow, 0.6f);
  seconds(0.5f + slide);
  EXPECT_NEAR(text->getPositionX(), 10, 0.6f);

  // A text narrower than its panel gets no action at all, so it stays where the caller put it.
  auto fits = eng::Node::create();
  fits->setContentSize(eng::Size(500, 40));
  auto shortText = eng::ui::Text::create("Bo", "", 24);
  shortText->setName("text");
  fits->addChild(shortText);
  UI::setMoveText(fits.get());
  EXPECT_EQ(shortText->getNumberOfRunningActions(), 0u);
}

// [SECTION] chat bubble ------------------------------------------------------------------

TEST_F(LayoutHelpers, ChatBubbleFitsItsLinesAndStacksThemDownward) {
  std::vector<std::string> lines = {"Pick a ball", "and strike it hard!"};
  auto holder = UI::creatChatDialog(lines, 11, Vec2(400, 300), false);
  EXPECT_EQ(holder->getPosition(), Vec2(400, 300));
  // The bubble is child 0 and the lines follow in order, which is why the loop below starts at 1.
  ASSERT_EQ(holder->getChildrenCount(), 3u);
  auto* bubble = dynamic_cast<eng::Scale9Sprite*>(holder->getChildren()[0].get());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->getResourcePath(), "game/dialogue_box.png");
  EXPECT_EQ(bubble->getCapInsets(), eng::Rect(40, 20, 160, 60));
  EXPECT_EQ(bubble->getPosition(), Vec2(-30, 0));
  EXPECT_EQ(bubble->getAnchorPoint(), Vec2(0, 1));
  EXPECT_FLOAT_EQ(bubble->getScaleX(), 1);

  float w = 0, h = 0;
  for (size_t i = 1; i <= 2; ++i) {
    auto* t = dynamic_cast<eng::ui::Text*>(holder->getChildren()[i].get());
    ASSERT_NE(t, nullptr);
    eng::Size s = t->getContentSize();
    // A line is anchored at its bottom left, so line i sits i heights below -10. With a height of
    // 36 the lines are at -46 and -82, and the top of the first is 10 below the top of the bubble.
    EXPECT_EQ(t->getPosition(), Vec2(0, -10 - s.height * float(i)));
    EXPECT_EQ(t->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(t->getTextColor(), eng::Color3B(17, 62, 97));
    EXPECT_FLOAT_EQ(t->getFontSize(), 30);
    // The height is taken from the widest line, not from the tallest one.
    if (s.width > w) w = s.width, h = s.height;
  }
  // The bubble starts at x = -30 and the text at 0, so 60 + w leaves 30 on both sides. Two lines
  // of height 36 need 30 + 72 = 102; with a height of 30 the sum is 90 and the minimum of 100
  // applies.
  EXPECT_EQ(bubble->getContentSize(), eng::Size(60 + w, std::max(100.0f, 30 + 2 * h)));
}

TEST_F(LayoutHelpers, ASingleLineSitsLowerAndAMirroredBubbleFlipsAboutItsRightCorner) {
  auto holder = UI::creatChatDialog({"Hi"}, 11, Vec2(0, 0), true);
  auto* bubble = holder->getChildren()[0].get();
  auto* line = holder->getChildren()[1].get();
  EXPECT_EQ(line->getPosition(), Vec2(0, -30 - line->getContentSize().height));
  // A negative x scale flips the picture about its anchor. With the anchor on the right edge, the
  // flipped body still reaches to the right of the bubble's position, as it does without
  // mirroring.
  EXPECT_EQ(bubble->getAnchorPoint(), Vec2(1, 1));
  EXPECT_FLOAT_EQ(bubble->getScaleX(), -1);
  // Never shorter than 100.
  EXPECT_FLOAT_EQ(bubble->getContentSize().height, 100);
}

TEST_F(LayoutHelpers, ATimedBubbleFadesAfterItsTimeAndThenRemovesItself) {
  auto timed = UI::creatChatDialog({"Good shot"}, 2, Vec2(100, 100), false);
  // The time 11 keeps a bubble for good instead of meaning eleven seconds: this one is still there
  // after more than 22 s.
  auto kept = UI::creatChatDialog({"Stay"}, 11, Vec2(100, 100), false);
  screen->addChild(timed);
  screen->addChild(kept);
  seconds(2);
  EXPECT_EQ(timed->getChildren()[1]->getOpacity(), 255);
  frames(9);  // 0.15 s into the fade
  EXPECT_NEAR(timed->getChildren()[1]->getOpacity(), 128, 6);
  EXPECT_NEAR(timed->getChildren()[0]->getOpacity(), 128, 6);
  // Eighteen frames make up the whole fade of 0.3 s. The holder then leaves its parent by itself,
  // so the caller has nothing to clean up.
  frames(9);
  EXPECT_EQ(timed->getParent(), nullptr);
  seconds(20);
  EXPECT_EQ(kept->getParent(), screen.get());
}

}  // namespace

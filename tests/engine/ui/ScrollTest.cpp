// Lists and pages scroll under the finger, stop at their ends, and take a
// drag over from the buttons inside them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiFixture.h"

using namespace eng;
using namespace eng::ui;
using T = TouchEventType;

namespace {

class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::getInstance().runWithScene(scene); }

  // Press at `from`, move in steps of at most 5 points to `to`, release.
  void drag(Vec2 from, Vec2 to, bool lift = true) {
    auto& d = Director::getInstance();
    d.handleTouchBegan(0, from);
    Vec2 delta = to - from;
    int steps = std::max(1, static_cast<int>(delta.length() / 5));
    for (int i = 1; i <= steps; ++i) d.handleTouchMoved(0, from + delta * (float(i) / steps));
    if (lift) d.handleTouchEnded(0, to);
  }
  void tap(Vec2 p) {
    Director::getInstance().handleTouchBegan(0, p);
    Director::getInstance().handleTouchEnded(0, p);
  }
  void wait(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Director::getInstance().tick(1.0f / 60);
  }

  static LayoutPtr panel(Size s, const std::string& name = "") {
    auto p = Layout::create();
    p->setContentSize(s);
    p->setName(name);
    return p;
  }

  // A vertical list at (100, 100), 200 x 300, of `n` rows of 180 x 80 with a
  // margin of 10: its top edge is at y 400 on the screen.
  ListViewPtr list(int n) {
    auto l = ListView::create();
    l->setContentSize(Size(200, 300));
    l->setPosition(100, 100);
    l->setItemsMargin(10);
    for (int i = 0; i < n; ++i) l->pushBackCustomItem(panel(Size(180, 80), "row" + std::to_string(i)));
    scene->addChild(l);
    return l;
  }

  FreshDirector fresh;
  ScenePtr scene = Scene::create();
};

}  // namespace

TEST_F(ScrollTest, AListLaysItsItemsOutFromTheTop) {
  auto l = list(3);
  for (int i = 0; i < 3; ++i) {
    Rect box = l->getItem(i)->getBoundingBox();
    EXPECT_FLOAT_EQ(box.maxY(), 300 - 90.0f * i) << i;
    EXPECT_FLOAT_EQ(box.minX(), 10) << i;  // centred across
  }
  EXPECT_FLOAT_EQ(l->getContentLength(), 3 * 80 + 2 * 10);
  // Items of another anchor and scale are placed by their boxes too.
  auto odd = panel(Size(50, 20));
  odd->setAnchorPoint(Vec2(0.5f, 0.5f));
  odd->setScale(2);
  l->insertCustomItem(odd, 0);
  EXPECT_EQ(odd->getBoundingBox(), Rect(50, 260, 100, 40));
  EXPECT_FLOAT_EQ(l->getItem(1)->getBoundingBox().maxY(), 250);
}

TEST_F(ScrollTest, DraggingScrollsAListAndStopsAtEitherEnd) {
  auto l = list(10);  // 890 points of rows in a 300-point window
  ASSERT_FLOAT_EQ(l->getMaxScrollOffset(), 590);
  drag({200, 250}, {200, 350});  // the finger goes up: later rows come into view
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 100);
  EXPECT_FLOAT_EQ(l->getItem(0)->getBoundingBox().maxY(), 400);
  drag({200, 110}, {200, 390});
  drag({200, 110}, {200, 390});
  drag({200, 110}, {200, 390});
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 590);
  EXPECT_FLOAT_EQ(l->getItem(9)->getBoundingBox().minY(), 0);  // the last row rests on the bottom
  drag({200, 390}, {200, 110});
  drag({200, 390}, {200, 110});
  drag({200, 390}, {200, 110});
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 0);
}

TEST_F(ScrollTest, AListShorterThanItsWindowDoesNotScroll) {
  auto l = list(2);
  drag({200, 250}, {200, 390});
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 0);
  EXPECT_FLOAT_EQ(l->getItem(0)->getBoundingBox().maxY(), 300);
}

TEST_F(ScrollTest, ADragStartingOnAButtonInAListScrollsTheListInsteadOfPressingTheButton) {
  auto l = list(0);
  std::vector<T> buttonLog, listLog;
  for (int i = 0; i < 6; ++i) {
    auto b = Button::create();
    b->setContentSize(Size(180, 80));
    if (i == 0) b->addTouchEventListener([&](Widget*, T t) { buttonLog.push_back(t); });
    l->pushBackCustomItem(b);
  }
  l->addTouchEventListener([&](Widget*, T t) { listLog.push_back(t); });
  // Row 0 covers y 320..400 on the screen.
  tap({200, 360});
  EXPECT_EQ(buttonLog, (std::vector<T>{T::Began, T::Ended}));
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 0);

  buttonLog.clear();
  listLog.clear();
  drag({200, 360}, {200, 300});  // down is towards the top end: clamped, but still a scroll
  drag({200, 330}, {200, 390});
  // Moves under the threshold still belong to the button; then it is cancelled.
  EXPECT_EQ(buttonLog, (std::vector<T>{T::Began, T::Moved, T::Canceled, T::Began, T::Moved, T::Canceled}));
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 60);
  ASSERT_FALSE(listLog.empty());
  EXPECT_EQ(listLog.front(), T::Began);
  EXPECT_EQ(listLog.back(), T::Ended);  // the list hears the release of a touch it took over

  // A small wobble under the threshold is still a press.
  buttonLog.clear();
  drag({200, 385}, {200, 391});  // row 0 now shows at y 380..400
  EXPECT_EQ(buttonLog, (std::vector<T>{T::Began, T::Moved, T::Ended}));
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 60);
}

TEST_F(ScrollTest, ARowScrolledOutOfTheWindowCannotBeTouched) {
  auto l = list(0);
  int taps = 0;
  for (int i = 0; i < 6; ++i) {
    auto b = Button::create();
    b->setContentSize(Size(180, 80));
    b->addTouchEventListener([&](Widget*, T t) { taps += t == T::Ended; });
    l->pushBackCustomItem(b);
  }
  // Row 3 reaches below the window (world y 50..130; the list starts at 100).
  tap({200, 60});  // under the list, where row 4 would be drawn if not clipped
  EXPECT_EQ(taps, 0);
}

TEST_F(ScrollTest, JumpsGoToTheEndsOrCentreAnItem) {
  auto l = list(10);
  l->jumpToBottom();
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 590);
  l->jumpToTop();
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 0);
  l->jumpToItem(5, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  Rect row5 = l->getItem(5)->getBoundingBox();
  EXPECT_FLOAT_EQ(row5.midY(), 150);
  l->jumpToItem(9, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));  // cannot centre the last row
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 590);
  l->jumpToItem(42, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));  // no such row: nothing happens
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 590);
}

TEST_F(ScrollTest, ItemsComeAndGoWithoutLosingTheirPlace) {
  auto l = list(10);
  l->setScrollOffset(100);
  l->removeItem(0);
  EXPECT_EQ(l->getItems().size(), 9u);
  EXPECT_EQ(l->getItem(0)->getName(), "row1");
  l->getItem(0)->removeFromParent();  // removed behind the list's back
  EXPECT_EQ(l->getItems().size(), 8u);
  EXPECT_EQ(l->getIndex(l->getItem(0)), 0);
  EXPECT_EQ(l->getItem(0)->getName(), "row2");
  l->removeAllItems();
  EXPECT_TRUE(l->getItems().empty());
  EXPECT_EQ(l->getChildrenCount(), 0u);
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 0);
  // Filled again, it starts at the top.
  for (int i = 0; i < 10; ++i) l->pushBackCustomItem(panel(Size(180, 80)));
  EXPECT_FLOAT_EQ(l->getItem(0)->getBoundingBox().maxY(), 300);
}

TEST_F(ScrollTest, AHorizontalListRunsLeftToRight) {
  auto l = ListView::create();
  l->setDirection(ListDirection::Horizontal);
  l->setGravity(ListGravity::End);  // along the bottom
  l->setContentSize(Size(300, 100));
  for (int i = 0; i < 5; ++i) l->pushBackCustomItem(panel(Size(100, 50)));
  scene->addChild(l);
  EXPECT_EQ(l->getItem(1)->getBoundingBox(), Rect(100, 0, 100, 50));
  drag({250, 50}, {150, 50});  // the finger goes left: later items come into view
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 100);
  EXPECT_FLOAT_EQ(l->getItem(1)->getBoundingBox().minX(), 0);
  l->jumpToRight();
  EXPECT_FLOAT_EQ(l->getScrollOffset(), 200);
}

namespace {

class PageViewTest : public ScrollTest {
 protected:
  void SetUp() override {
    ScrollTest::SetUp();
    pages->setContentSize(Size(300, 200));
    for (int i = 0; i < 3; ++i) pages->addPage(panel(Size(300, 200), "page" + std::to_string(i)));
    pages->addEventListener([this](PageView*, PageViewEvent) { ++turnings; });
    scene->addChild(pages);
  }
  float pageX(size_t i) { return pages->getPage(i)->getBoundingBox().minX(); }

  PageViewPtr pages = PageView::create();
  int turnings = 0;
};

}  // namespace

TEST_F(PageViewTest, PagesStandSideBySide) {
  EXPECT_FLOAT_EQ(pageX(0), 0);
  EXPECT_FLOAT_EQ(pageX(1), 300);
  EXPECT_FLOAT_EQ(pageX(2), 600);
}

TEST_F(PageViewTest, ASwipePastTheThresholdTurnsThePageAndGlidesThere) {
  drag({250, 100}, {150, 100});  // 100 points: more than a quarter of 300
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  EXPECT_EQ(turnings, 1);
  EXPECT_TRUE(pages->isScrolling());
  wait(PageView::kScrollTime + 0.05f);
  EXPECT_FALSE(pages->isScrolling());
  EXPECT_FLOAT_EQ(pageX(1), 0);
  drag({150, 100}, {250, 100});  // and back
  wait(PageView::kScrollTime + 0.05f);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  EXPECT_FLOAT_EQ(pageX(0), 0);
  EXPECT_EQ(turnings, 2);
}

TEST_F(PageViewTest, AShortSwipeSettlesBackOnTheSamePage) {
  drag({250, 100}, {190, 100});  // 60 points: under the threshold of 75
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  wait(PageView::kScrollTime + 0.05f);
  EXPECT_FLOAT_EQ(pageX(0), 0);
  EXPECT_EQ(turnings, 0);
}

TEST_F(PageViewTest, TheFirstAndLastPagesDoNotTurnPastTheEnds) {
  drag({50, 100}, {290, 100});
  wait(0.5f);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  EXPECT_FLOAT_EQ(pageX(0), 0);
  pages->setCurrentPageIndex(2);
  drag({290, 100}, {10, 100});
  wait(0.5f);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
  EXPECT_FLOAT_EQ(pageX(2), 0);
  EXPECT_EQ(turnings, 0);
}

TEST_F(PageViewTest, ScrollToPageChangesTheIndexAtOnceAndMovesOverTime) {
  pages->scrollToPage(2);
  EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
  wait(0.1f);
  EXPECT_GT(pageX(2), 0);  // still on its way
  EXPECT_LT(pageX(2), 600);
  wait(PageView::kScrollTime);
  EXPECT_FLOAT_EQ(pageX(2), 0);
  pages->scrollToPage(7);  // clamped to the last page
  EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
  pages->setCurrentPageIndex(0);
  EXPECT_FLOAT_EQ(pageX(0), 0);
  EXPECT_EQ(turnings, 0);  // only swipes report turning
}

TEST_F(PageViewTest, ASwipeOverAButtonTurnsThePageAndCancelsTheButton) {
  auto b = Button::create();
  b->setContentSize(Size(100, 100));
  b->setPosition(150, 100);
  pages->getPage(0)->addChild(b);
  std::vector<T> buttonLog, pageLog;
  b->addTouchEventListener([&](Widget*, T t) { buttonLog.push_back(t); });
  pages->addTouchEventListener([&](Widget*, T t) { pageLog.push_back(t); });
  drag({190, 100}, {60, 100});
  EXPECT_EQ(buttonLog, (std::vector<T>{T::Began, T::Moved, T::Canceled}));
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  ASSERT_FALSE(pageLog.empty());
  EXPECT_EQ(pageLog.back(), T::Ended);
  EXPECT_FALSE(b->isHighlighted());
}

TEST_F(PageViewTest, RemovingPagesKeepsTheIndexOnAPageThatExists) {
  pages->setCurrentPageIndex(2);
  pages->removePageAtIndex(2);
  EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
  EXPECT_FLOAT_EQ(pageX(1), 0);
  pages->removeAllPages();
  EXPECT_EQ(pages->getPageCount(), 0u);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  drag({250, 100}, {50, 100});  // nothing to turn, nothing breaks
  EXPECT_EQ(turnings, 0);
}

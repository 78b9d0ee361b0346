// What each widget kind shows and measures, checked on an offscreen canvas
// where it matters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(canvas.ok());
    res.picture("red.png", 100, 20, {255, 0, 0, 255});
    res.picture("green.png", 100, 50, {0, 255, 0, 255});
    res.picture("blue.png", 100, 50, {0, 0, 255, 255});
    Director::getInstance().runWithScene(scene);
  }

  uitest::TempResources res;
  uitest::Canvas canvas;
  FreshDirector fresh;
  ScenePtr scene = Scene::create();
};

bool red(Color4B c) { return c.r > 200 && c.g < 50 && c.b < 50; }
bool green(Color4B c) { return c.g > 200 && c.r < 50 && c.b < 50; }
bool blue(Color4B c) { return c.b > 200 && c.r < 50 && c.g < 50; }

}  // namespace

TEST(LoadingBarPercent, StaysWithinZeroToAHundred) {
  struct Case {
    float in, kept;
  };
  const Case cases[] = {{-5, 0},   {0, 0},     {42.5f, 42.5f}, {100, 100},
                        {150, 100}, {std::numeric_limits<float>::infinity(), 100},
                        {-std::numeric_limits<float>::infinity(), 0}, {std::nanf(""), 0}};
  auto bar = LoadingBar::create();
  for (const auto& c : cases) {
    bar->setPercent(c.in);
    EXPECT_FLOAT_EQ(bar->getPercent(), c.kept) << c.in;
  }
}

TEST_F(WidgetsTest, ALoadingBarShowsItsPercentageFromTheChosenSide) {
  auto bar = LoadingBar::create("red.png", 30);
  bar->setAnchorPoint(Vec2(0, 0));
  bar->setPosition(10, 10);  // covers x 10..110, y 10..30
  scene->addChild(bar);
  canvas.render(*scene);
  EXPECT_TRUE(red(canvas.at(15, 20)));
  EXPECT_TRUE(red(canvas.at(38, 20)));
  EXPECT_TRUE(canvas.dark(42, 20));
  EXPECT_TRUE(canvas.dark(105, 20));

  bar->setDirection(BarDirection::Right);
  canvas.render(*scene);
  EXPECT_TRUE(canvas.dark(15, 20));
  EXPECT_TRUE(canvas.dark(78, 20));
  EXPECT_TRUE(red(canvas.at(82, 20)));
  EXPECT_TRUE(red(canvas.at(105, 20)));

  bar->setPercent(0);
  canvas.render(*scene);
  EXPECT_TRUE(canvas.dark(105, 20));

  // Stretched to a set size, the share is of that size.
  bar->setDirection(BarDirection::Left);
  bar->setContentSize(Size(200, 20));
  bar->setPercent(50);
  canvas.render(*scene);
  EXPECT_TRUE(red(canvas.at(105, 20)));
  EXPECT_TRUE(canvas.dark(115, 20));
}

TEST_F(WidgetsTest, APanelFillsItselfAndCutsItsChildren) {
  auto panel = Layout::create();
  panel->setContentSize(Size(100, 100));
  panel->setPosition(50, 40);
  panel->setBackgroundColor(Color3B(0, 0, 255));
  scene->addChild(panel);
  auto child = ImageView::create("green.png");  // 100 x 50, centred on the panel's right edge
  child->setPosition(100, 50);
  panel->addChild(child);

  canvas.render(*scene);
  EXPECT_TRUE(blue(canvas.at(60, 50)));
  EXPECT_TRUE(green(canvas.at(140, 90)));
  EXPECT_TRUE(green(canvas.at(190, 90)));  // outside the panel: drawn while not clipping

  panel->setClippingEnabled(true);
  canvas.render(*scene);
  EXPECT_TRUE(green(canvas.at(140, 90)));
  EXPECT_TRUE(canvas.dark(190, 90));

  // The fill's opacity is its own, on top of the node's.
  panel->setBackgroundColorOpacity(0);
  canvas.render(*scene);
  EXPECT_TRUE(canvas.dark(60, 50));
}

// A dimming backdrop laid out for a narrower canvas: on any canvas it fills
// every corner, with its colour or its picture, and takes every touch, while
// its children stay where its own rectangle puts them.
TEST_F(WidgetsTest, ACoveringPanelFillsTheWholeCanvasWhereverItSits) {
  Director::getInstance().setVisibleSize(Size(uitest::Canvas::kW, uitest::Canvas::kH));
  auto panel = Layout::create();
  panel->setContentSize(Size(100, 60));
  panel->setAnchorPoint(Vec2(0.5f, 0.5f));
  panel->setPosition(160, 90);
  panel->setBackgroundColor(Color3B(0, 0, 255));
  scene->addChild(panel);
  auto child = ImageView::create("red.png");  // 100 x 20 across the panel's lower edge
  child->setPosition(50, 10);
  panel->addChild(child);

  canvas.render(*scene);
  EXPECT_TRUE(canvas.dark(5, 5)) << "an ordinary panel fills only itself";
  EXPECT_FALSE(panel->hitTest(Vec2(5, 5)));

  panel->setCoverScreen(true);
  canvas.render(*scene);
  for (Vec2 corner : {Vec2(1, 1), Vec2(318, 1), Vec2(1, 178), Vec2(318, 178)})
    EXPECT_TRUE(blue(canvas.at(corner.x, corner.y))) << corner.x << ", " << corner.y;
  EXPECT_TRUE(red(canvas.at(160, 70))) << "the child keeps its place";
  EXPECT_TRUE(panel->hitTest(Vec2(5, 5)));
  EXPECT_TRUE(panel->hitTest(Vec2(315, 175)));

  // A picture instead of a colour covers the canvas the same way.
  panel->removeBackgroundColor();
  panel->setBackgroundImage("green.png");
  canvas.render(*scene);
  for (Vec2 corner : {Vec2(1, 1), Vec2(318, 178)}) EXPECT_TRUE(green(canvas.at(corner.x, corner.y)));
}

TEST_F(WidgetsTest, AButtonShowsThePictureOfItsState) {
  auto b = Button::create("green.png", "blue.png", "red.png");
  b->setPosition(100, 100);
  scene->addChild(b);
  EXPECT_EQ(b->getContentSize(), Size(100, 50));
  EXPECT_EQ(b->getShownImage(), "green.png");

  Director::getInstance().handleTouchBegan(0, Vec2(100, 100));
  EXPECT_EQ(b->getShownImage(), "blue.png");
  canvas.render(*scene);
  EXPECT_TRUE(blue(canvas.at(100, 100)));
  // Pressed, it is drawn 5 % larger: just past its right edge is now covered.
  EXPECT_TRUE(blue(canvas.at(151, 100)));
  Director::getInstance().handleTouchEnded(0, Vec2(100, 100));
  canvas.render(*scene);
  EXPECT_TRUE(green(canvas.at(100, 100)));
  EXPECT_TRUE(canvas.dark(151, 100));

  b->setBright(false);
  EXPECT_EQ(b->getShownImage(), "red.png");
  b->setBright(true);
  b->setEnabled(false);
  EXPECT_EQ(b->getShownImage(), "red.png");

  // Without a disabled picture the normal one stands in.
  auto plain = Button::create("green.png");
  plain->setEnabled(false);
  EXPECT_EQ(plain->getShownImage(), "green.png");
}

TEST_F(WidgetsTest, AnImageViewTakesThePicturesSizeUntilGivenOne) {
  auto v = ImageView::create("green.png");
  EXPECT_EQ(v->getContentSize(), Size(100, 50));
  v->setContentSize(Size(60, 30));
  v->loadTexture("red.png");  // a fixed size survives a new picture
  EXPECT_EQ(v->getContentSize(), Size(60, 30));
  v->usePictureSize();
  EXPECT_EQ(v->getContentSize(), Size(100, 20));

  v->setContentSize(Size(200, 40));
  v->setAnchorPoint(Vec2(0, 0));
  scene->addChild(v);
  canvas.render(*scene);
  EXPECT_TRUE(red(canvas.at(190, 35)));  // stretched over the whole size
  EXPECT_TRUE(canvas.dark(205, 35));
}

TEST_F(WidgetsTest, TextMeasuresItselfWithoutARendererAndWrapsInItsArea) {
  auto t = Text::create("Hi", "", 30);
  const Size small = t->getContentSize();
  EXPECT_GT(small.width, 10);
  EXPECT_GT(small.height, 20);
  t->setString("Hello there, player");
  const Size wide = t->getContentSize();
  EXPECT_GT(wide.width, 3 * small.width);
  EXPECT_FLOAT_EQ(wide.height, small.height);

  t->setTextAreaSize(Size(120, 0));
  EXPECT_FLOAT_EQ(t->getContentSize().width, 120);
  EXPECT_GT(t->getContentSize().height, 1.5f * small.height);  // wrapped onto more lines
  t->setContentSize(Size(0, 0));  // the same as clearing the area
  EXPECT_FLOAT_EQ(t->getContentSize().width, wide.width);
  EXPECT_EQ(t->getStringLength(), 19u);
}

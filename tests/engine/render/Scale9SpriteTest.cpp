/*
 * Checks a sprite cut into nine parts, whose corners keep their size while the edges and centre
 * stretch to a preferred size. A picture with a differently coloured corner, frame and centre
 * shows which part of it landed at each probed point. Other tests skip drawing and read the border
 * widths or the content size directly. Picture rows count from the top, scene y from the bottom,
 * so the red corner appears at high y.
 */
#include "RenderFixture.h"
#include "engine/render/Scale9Sprite.h"

namespace {

using eng::Color4B;
using eng::Rect;
using eng::Scale9Sprite;
using eng::Size;

const Color4B kCorner(255, 0, 0, 255);   // top-left corner only
const Color4B kBorder(0, 255, 0, 255);   // the rest of the frame
const Color4B kCentre(0, 0, 255, 255);

class Scale9Test : public rtest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // 30 x 30 with a 10-pixel frame; the picture's top-left corner is red.
    rtest::writePng(root_ / "frame.png", 30, 30, [](int x, int y) {
      // The corner must be tested first, since its pixels also meet the border condition below.
      if (x < 10 && y < 10) return kCorner;
      if (x < 10 || y < 10 || x >= 20 || y >= 20) return kBorder;
      return kCentre;
    });
  }
};

TEST_F(Scale9Test, cornersKeepTheirSizeWhileEdgesAndCentreStretch) {
  auto scene = eng::Node::create();
  // The rectangle is the stretchable centre, not a set of margins: 10 wide from x 10 in a 30-pixel
  // picture leaves 10 on either side.
  auto nine = Scale9Sprite::create("frame.png", Rect(10, 10, 10, 10));
  nine->setAnchorPoint({0, 0});
  nine->setPosition(10, 10);
  nine->setPreferredSize(Size(200, 100));
  scene->addChild(nine);
  render(*scene);
  // Node spans x 10..210, y 10..110; its top-left corner square is x 10..20, y 100..110.
  struct { float x, y; Color4B c; const char* what; } probes[] = {
      {12, 108, kCorner, "top-left corner"},  {18, 102, kCorner, "corner keeps 10 points"},
      {22, 108, kBorder, "top edge"},         {12, 98, kBorder, "left edge"},
      {208, 12, kBorder, "bottom-right"},     {110, 60, kCentre, "centre"},
      {21, 21, kCentre, "centre starts at 10 points"}, {205, 60, kBorder, "right edge 10 wide"},
      {199, 60, kCentre, "right edge not wider"},
  };
  for (auto& p : probes)
    EXPECT_TRUE(rtest::near(at(p.x, p.y), p.c)) << p.what << " got " << rtest::str(at(p.x, p.y));
}

// insets is the centre rectangle within the picture; the last four are the border widths expected
// on the drawn sprite, in points.
struct BorderCase {
  const char* what;
  Rect insets;
  Size size;
  float left, right, top, bottom;
};

// Each axis shrinks on its own when its two caps do not fit. Centre (5, 10, 15, 10) leaves caps of
// 5 and 10 across and 10 and 10 down; at 15 x 5 the width just fits, while the height scales by 5
// / 20 to 2.5 each. A centre reaching past the picture is cut at its edge, so one starting at 25
// leaves 25 before it and 0 after.
TEST_F(Scale9Test, bordersShrinkInProportionWhenTheSizeIsSmallerThanTheCaps) {
  const BorderCase cases[] = {
      {"roomy", Rect(10, 10, 10, 10), Size(100, 100), 10, 10, 10, 10},
      {"exactly the caps", Rect(10, 10, 10, 10), Size(20, 20), 10, 10, 10, 10},
      {"half the caps", Rect(10, 10, 10, 10), Size(10, 40), 5, 5, 10, 10},
      {"unequal caps keep their ratio", Rect(5, 10, 15, 10), Size(15, 5), 5, 10, 2.5f, 2.5f},
      {"zero size never inverts", Rect(10, 10, 10, 10), Size(0, 0), 0, 0, 0, 0},
      {"empty insets mean the centre third", Rect(), Size(60, 60), 10, 10, 10, 10},
      {"insets beyond the picture are clamped", Rect(25, 25, 20, 20), Size(100, 100), 25, 0, 25, 0},
  };
  for (const BorderCase& c : cases) {
    auto nine = Scale9Sprite::create("frame.png", c.insets);
    nine->setPreferredSize(c.size);
    auto b = nine->drawnBorders();
    EXPECT_FLOAT_EQ(b.left, c.left) << c.what;
    EXPECT_FLOAT_EQ(b.right, c.right) << c.what;
    EXPECT_FLOAT_EQ(b.top, c.top) << c.what;
    EXPECT_FLOAT_EQ(b.bottom, c.bottom) << c.what;
    // Borders that together exceed the box would overlap and give the centre a negative width.
    EXPECT_LE(b.left + b.right, std::max(c.size.width, 0.f) + 1e-4f) << c.what;
  }
}

TEST_F(Scale9Test, aTinyBoxDrawsOnlyShrunkCornersAndStaysInside) {
  auto scene = eng::Node::create();
  auto nine = Scale9Sprite::create("frame.png", Rect(10, 10, 10, 10));
  nine->setAnchorPoint({0, 0});
  nine->setPosition(50, 50);
  // Half the 20 points the caps need, so each corner becomes 5 x 5 and no room is left for edges
  // or centre. The red corner covers x 50..55, y 55..60.
  nine->setPreferredSize(Size(10, 10));
  scene->addChild(nine);
  render(*scene);
  EXPECT_TRUE(rtest::near(at(51, 58), kCorner)) << rtest::str(at(51, 58));
  EXPECT_TRUE(rtest::near(at(58, 51), kBorder));
  // This probe and the next lie just past the box at 60, where corners left at full size would
  // spill over.
  EXPECT_TRUE(rtest::near(at(61, 55), Color4B(0, 0, 0, 255)));
  EXPECT_TRUE(rtest::near(at(55, 61), Color4B(0, 0, 0, 255)));
}

TEST_F(Scale9Test, theSizeStartsAsThePictureAndSurvivesAPictureChange) {
  auto nine = Scale9Sprite::create("frame.png", Rect(10, 10, 10, 10));
  EXPECT_EQ(nine->getContentSize(), Size(30, 30));
  // Neither the 30 x 30 of the first picture nor the 8 x 8 of the next, so a size reset by the
  // picture change would show.
  nine->setPreferredSize(Size(330, 67));
  picture("other.png", 8, 8, kCentre);
  EXPECT_TRUE(nine->setTexture("other.png"));
  EXPECT_EQ(nine->getContentSize(), Size(330, 67));
  EXPECT_EQ(nine->getResourcePath(), "other.png");
}

}  // namespace

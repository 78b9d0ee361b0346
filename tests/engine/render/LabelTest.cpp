/*
 * Checks text labels first by their measurements and then by the pixels they draw. Size, line
 * breaks and font choice are read straight from the label, while colours, shadow and alignment
 * need a scene and a render before pixels are counted. Sizes are in design points, which under the
 * fixture's unit scale equal pixels. The last test covers the atlas label, which takes its
 * characters from a grid in a picture instead of a font.
 */
#include "RenderFixture.h"
#include "engine/render/Label.h"
#include "engine/render/LabelAtlas.h"

namespace {

using eng::Color4B;
using eng::Label;
using eng::Size;

class LabelTest : public rtest::RenderTest {
 protected:
  // Counts pixels in a design-space box (unit scale) matching a predicate.
  template <class F>
  int countPixels(int x0, int y0, int x1, int y1, F pred) {
    // The upper bounds are exclusive, so boxes that share an edge count no pixel twice. The pixels
    // come from the last render, so a changed label must be rendered again first.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pred(at(float(x), float(y)))) ++n;
    return n;
  }
};

TEST_F(LabelTest, measuresWithoutAnyRendererAndGrowsWithTheText) {
  // Dropping the fixture's renderer proves that measuring needs none. TearDown resets the pointer
  // again, which does nothing when it is already empty.
  renderer_.reset();
  auto shortText = Label::createWithSystemFont("Hi", 40);
  auto longText = Label::createWithSystemFont("Hi there, player", 40);
  auto twoLines = Label::createWithSystemFont("Hi\nthere", 40);
  ASSERT_TRUE(shortText->isFontValid());
  EXPECT_GT(shortText->getContentSize().width, 20);
  EXPECT_GT(longText->getContentSize().width, 4 * shortText->getContentSize().width);
  // One line is about the font size high; two lines twice that.
  EXPECT_GE(shortText->getContentSize().height, 40);
  EXPECT_LE(shortText->getContentSize().height, 56);
  // Equality holds because height is the number of lines times one line height, with no extra gap.
  EXPECT_FLOAT_EQ(twoLines->getContentSize().height, 2 * shortText->getContentSize().height);
  EXPECT_EQ(twoLines->getStringNumLines(), 2);
  auto empty = Label::createWithSystemFont("", 40);
  EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(LabelTest, theMeasurementDoesNotDependOnTheRenderersScale) {
  auto label = Label::createWithSystemFont("Toast message", 30);
  Size before = label->getContentSize();
  // Resizing replaces the unit scale under which the label was first measured. The render that
  // follows gives it the chance to measure differently, which it must not take.
  renderer_->resize(kW, kH);  // scale 0.25
  auto scene = eng::Node::create();
  scene->addChild(label);
  render(*scene);
  EXPECT_EQ(label->getContentSize(), before);
}

TEST_F(LabelTest, aWrapWidthBreaksLinesAtSpacesAndCutsOverlongWords) {
  // A height of 0 leaves the box open downwards: the width is fixed at 100 and the height follows
  // the lines.
  auto label = Label::createWithSystemFont("one two three four five six", 24, Size(100, 0));
  EXPECT_FLOAT_EQ(label->getContentSize().width, 100);
  ASSERT_GT(label->getStringNumLines(), 1);
  for (const std::string& line : label->getLines()) {
    EXPECT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ');
    EXPECT_NE(line.back(), ' ');
    // Each line is measured again in a label without a wrap width, since the wrapped label reports
    // its box width of 100 whatever its lines hold.
    auto probe = Label::createWithSystemFont(line, 24);
    EXPECT_LE(probe->getContentSize().width, 100) << line;
  }
  EXPECT_FLOAT_EQ(label->getContentSize().height, label->getStringNumLines() * label->getLineHeight());

  // With no space to break at, the word has to be cut between letters to fit 60 points.
  auto word = Label::createWithSystemFont("Supercalifragilistic", 24, Size(60, 0));
  EXPECT_GT(word->getStringNumLines(), 2);
  std::string joined;
  for (const auto& l : word->getLines()) joined += l;
  EXPECT_EQ(joined, "Supercalifragilistic") << "cutting a word loses no letters";

  auto boxed = Label::createWithSystemFont("x", 24, Size(100, 80));
  EXPECT_EQ(boxed->getContentSize(), Size(100, 80));
}

TEST_F(LabelTest, chineseTextPicksTheCJKFontAndWrapsBetweenCharacters) {
  // One wide character is enough to switch the whole label, as in "Score: 分数". Fullwidth letters
  // and CJK punctuation count too, while accented Latin letters keep the requested font.
  struct { const char* text; bool cjk; } cases[] = {
      {"Hello", false}, {"你好", true}, {"Score: 分数", true}, {"ＡＢＣ fullwidth", true},
      {"café ÅÄÖ", false}, {"\xE3\x80\x82", true},  // ideographic full stop
  };
  for (auto& c : cases) {
    auto label = Label::createWithTTF(c.text, eng::kFontBold, 30);
    EXPECT_EQ(Label::needsCJKFont(c.text), c.cjk) << c.text;
    EXPECT_EQ(label->getResolvedFontName(), c.cjk ? eng::kFontCJK : eng::kFontBold) << c.text;
    EXPECT_TRUE(label->isFontValid()) << c.text;
    EXPECT_GT(label->getContentSize().width, 0) << c.text;
  }
  // There are no spaces here. At about 30 points a character only three fit in 100, so ten
  // characters need about four lines.
  auto wrapped = Label::createWithSystemFont("一二三四五六七八九十", 30, Size(100, 0));
  EXPECT_GT(wrapped->getStringNumLines(), 2);
}

TEST_F(LabelTest, aFontNameWithoutAFileMeansTheSystemFont) {
  for (const char* name : {"", "Arial", "Helvetica Neue"}) {
    auto label = Label::createWithTTF("Hi", name, 24);
    EXPECT_EQ(label->getResolvedFontName(), eng::kFontRegular) << name;
    EXPECT_TRUE(label->isFontValid());
  }
}

TEST_F(LabelTest, aMissingFontLogsItsPathOnceMeasuresZeroAndDrawsNothing) {
  auto scene = eng::Node::create();
  auto a = Label::createWithTTF("Hi", "fonts/Nope.ttf", 30);
  // A second label with the same missing font shows that the failure is logged once per font and
  // not once per label.
  auto b = Label::createWithTTF("Hi again", "fonts/Nope.ttf", 30);
  a->setPosition(100, 100);
  scene->addChild(a);
  scene->addChild(b);
  EXPECT_FALSE(a->isFontValid());
  EXPECT_EQ(a->getContentSize(), Size(0, 0));
  render(*scene);
  EXPECT_EQ(renderer_->lastFrameStats().commands, 0);
  EXPECT_EQ(countLogged("label: cannot load font \"fonts/Nope.ttf\""), 1);
}

TEST_F(LabelTest, drawsTintedGlyphsWithADropShadowOffsetDownRight) {
  auto scene = eng::Node::create();
  auto label = Label::createWithSystemFont("IIII", 40);
  // Anchoring at the bottom left puts the corner of the text box exactly at (50, 50), so the boxes
  // counted below can use fixed numbers.
  label->setAnchorPoint({0, 0});
  label->setPosition(50, 50);
  label->setTextColor(Color4B(0, 255, 0, 255));
  label->enableShadow(Color4B(255, 0, 0, 255), Size(4, -4));
  scene->addChild(label);
  render(*scene);
  const Size s = label->getContentSize();
  auto green = [](Color4B c) { return c.g > 200 && c.r < 60; };
  auto red = [](Color4B c) { return c.r > 200 && c.g < 60; };
  // The 6 extra points on the right, and the start at y 44 for red, leave room for the shadow's
  // offset of 4 either way.
  const int x1 = int(50 + s.width + 6), y1 = int(50 + s.height);
  EXPECT_GT(countPixels(50, 50, x1, y1, green), 50);
  EXPECT_GT(countPixels(50, 44, x1, y1, red), 20);
  // The shadow shows to the right of the glyphs, never left of the text's box.
  EXPECT_EQ(countPixels(40, 40, 50, y1, red), 0);

  label->disableShadow();
  render(*scene);
  EXPECT_EQ(countPixels(50, 44, x1, y1, red), 0);
}

TEST_F(LabelTest, horizontalAlignmentPlacesLinesInsideTheBox) {
  auto scene = eng::Node::create();
  // The box runs from x 20 to 220, so a right-aligned letter must lie in its last 30 points and
  // leave the rest dark.
  auto label = Label::createWithSystemFont("I", 30, Size(200, 0), eng::TextHAlignment::Right);
  label->setAnchorPoint({0, 0});
  label->setPosition(20, 50);
  scene->addChild(label);
  render(*scene);
  auto lit = [](Color4B c) { return c.r > 128; };
  const int h = int(label->getContentSize().height);
  EXPECT_EQ(countPixels(20, 50, 190, 50 + h, lit), 0);
  EXPECT_GT(countPixels(190, 50, 221, 50 + h, lit), 0);
  label->setHorizontalAlignment(eng::TextHAlignment::Left);
  render(*scene);
  EXPECT_GT(countPixels(20, 50, 40, 50 + h, lit), 0);
  EXPECT_EQ(countPixels(60, 50, 221, 50 + h, lit), 0);
}

TEST_F(LabelTest, aCharacterMapShowsOneCellPerCharacterFromTheStartCharacter) {
  // Cells 10 x 14 in a 4 x 3 grid, starting at '/': cell i is coloured (20 i, 100, 250 - 20 i).
  rtest::writePng(root_ / "digits.png", 40, 42, [](int x, int y) {
    int i = (y / 14) * 4 + x / 10;
    return Color4B(uint8_t(20 * i), 100, uint8_t(250 - 20 * i), 255);
  });
  auto scene = eng::Node::create();
  auto atlas = eng::LabelAtlas::create("19/", "digits.png", 10, 14, '/');
  EXPECT_EQ(atlas->getContentSize(), Size(30, 14));
  atlas->setAnchorPoint({0, 0});
  atlas->setPosition(100, 100);
  scene->addChild(atlas);
  render(*scene);
  for (int k = 0; k < 3; ++k) {
    // '1', '9' and '/' give cells 2, 10 and 0. Cell 10 is the third in the bottom row and has the
    // colour (200, 100, 50).
    int i = "19/"[k] - '/';
    Color4B want(uint8_t(20 * i), 100, uint8_t(250 - 20 * i), 255);
    EXPECT_TRUE(rtest::near(at(105.f + 10 * k, 107), want)) << "char " << k << " " << rtest::str(at(105.f + 10 * k, 107));
  }
  // The size follows the string at once, without a render: four characters of 10 points make 40.
  atlas->setString("1234");
  EXPECT_EQ(atlas->getContentSize(), Size(40, 14));
  atlas->setString("1~");  // '~' lies outside the map: it takes its place, draws nothing
  render(*scene);
  EXPECT_TRUE(rtest::near(at(115, 107), Color4B(0, 0, 0, 255)));
}

}  // namespace

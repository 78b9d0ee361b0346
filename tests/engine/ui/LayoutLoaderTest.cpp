// Loading layout files into nodes: every kind is built with its settings,
// names, tags and positions, and every failure is a clear message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeLookup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiFixture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Loads JSON layouts and checks the node trees that come out. The fixture puts pictures of known
// size into a temporary resource folder, and a test then writes a layout beside them or passes its
// text to loadLayoutFromString. The result is tested first, since its node may be used only after
// success; then nodes are fetched by dotted path or by name and compared with the JSON. Nodes
// without a size in the JSON are expected to take that of their picture, so the picture sizes and
// the expected numbers belong together. Log lines are gathered during the whole test.
class LayoutLoaderTest : public ::testing::Test {
 protected:
  // Runs before each test. The sizes are part of the expectations: the 120 x 60 of btn.png comes
  // back as the button's size, the 64 x 64 of box.png as the check box's and the 200 x 20 of
  // bar.png as the bar's.
  void SetUp() override {
    res.picture("ui/btn.png", 120, 60);
    res.picture("ui/btn_down.png", 120, 60);
    res.picture("ui/box.png", 64, 64);
    res.picture("ui/tick.png", 32, 32);
    res.picture("ui/bar.png", 200, 20);
    res.picture("ui/digits.png", 11 * 10, 16);  // "/" and 0-9 in cells of 10 x 16
    // The sink keeps a pointer to this fixture, so it must not outlive the test; TearDown takes it
    // out again.
    setLogSink([this](const std::string& l) { logs.push_back(l); });
  }
  // Without this, a line logged after the fixture is destroyed would be pushed into a vector that
  // no longer exists.
  void TearDown() override { setLogSink(nullptr); }

  // Paths given to it are the same relative ones that the layouts and loadLayout use, such as
  // "ui/btn.png" or "Test/All.json".
  uitest::TempResources res;
  // One entry per logged line, in order; the missing-picture test counts them.
  std::vector<std::string> logs;
};

// Shared by four tests, so a changed name, number or nesting has to be followed in each of them.
// The button, bar and check box have no "size" on purpose, to show that it comes from the picture.
// The button has both a title of its own, "OK", and a child label "Play", which must not be mixed
// up. "Panel" appears in the pages as a second spelling of "Layout".
const char* kAllKinds = R"({
  "version": 1,
  "root": {"type": "Node", "name": "Scene", "size": [1280, 720], "children": [
    {"type": "Layout", "name": "bg", "tag": 3, "position": [40, 50], "size": [600, 400],
     "bgColor": "#1D2F4A", "bgOpacity": 240, "clip": true, "touch": true, "children": [
      {"type": "Button", "name": "okbtn", "tag": 12, "position": [300, 60], "normal": "ui/btn.png",
       "pressed": "ui/btn_down.png", "text": "OK", "fontSize": 30, "textColor": "#36B37E", "children": [
        {"type": "Text", "name": "Text", "position": [60, 30], "text": "Play", "fontSize": 30}]},
      {"type": "ImageView", "name": "icon", "position": [50, 350], "image": "ui/box.png",
       "scale9": {"capInsets": [20, 20, 24, 24]}, "size": [150, 90], "rotation": 15, "scale": 2},
      {"type": "Text", "name": "title", "position": [300, 380], "text": "Hello", "fontSize": 40,
       "shadow": true, "anchor": [0, 0.5]},
      {"type": "TextField", "name": "name", "position": [100, 200], "maxLength": 8,
       "placeholder": "nickname", "text": "Player", "caret": false, "size": [200, 40]},
      {"type": "LoadingBar", "name": "loadingBar", "position": [300, 120], "image": "ui/bar.png",
       "percent": 30, "direction": "right"},
      {"type": "CheckBox", "name": "music", "position": [500, 200], "image": "ui/box.png",
       "selectedImage": "ui/tick.png", "selected": true, "enabled": false},
      {"type": "Sprite", "name": "deco", "position": [10, 10], "image": "ui/tick.png", "flipX": true,
       "opacity": 100, "visible": false, "zOrder": -1},
      {"type": "TextAtlas", "name": "score", "position": [500, 380], "image": "ui/digits.png",
       "cellSize": [10, 16], "startChar": "/", "text": "/42", "opacity": 200, "globalZOrder": 300}]},
    {"type": "ListView", "name": "ListView", "position": [700, 100], "size": [300, 200], "margin": 10,
     "children": [
       {"type": "Layout", "name": "row1", "size": [280, 80]},
       {"type": "Layout", "name": "row2", "size": [280, 80]},
       {"type": "Layout", "name": "row3", "size": [280, 80]}]},
    {"type": "PageView", "name": "PageView", "position": [0, 0], "size": [1000, 500], "children": [
       {"type": "Panel", "name": "page1", "size": [1000, 500]},
       {"type": "Panel", "name": "page2", "size": [1000, 500]}]}]}
})";

}  // namespace

// Each typed lookup checks two things at once: that the node sits at that path and that it was
// built as the right class, since either mismatch gives nullptr. The ASSERT after it keeps the
// following lines from using a null pointer.
TEST_F(LayoutLoaderTest, BuildsEveryKindWithItsSettings) {
  res.write("Test/All.json", kAllKinds);
  LayoutResult r = loadLayout("Test/All");
  ASSERT_TRUE(r) << r.error;
  Node* root = r.node.get();
  EXPECT_EQ(root->getName(), "Scene");
  EXPECT_EQ(root->getContentSize(), Size(1280, 720));

  auto* bg = getChildByPath<Layout>(root, "bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getTag(), 3);
  EXPECT_EQ(bg->getPosition(), Vec2(40, 50));
  // The JSON gives no anchor here, so this is the default of a Layout, unlike the centred one of
  // the button below.
  EXPECT_EQ(bg->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(bg->getBackgroundColor(), Color3B(0x1D, 0x2F, 0x4A));
  EXPECT_EQ(bg->getBackgroundColorOpacity(), 240);
  EXPECT_TRUE(bg->isClippingEnabled());
  EXPECT_TRUE(bg->isTouchEnabled());

  auto* ok = getChildByPath<Button>(root, "bg.okbtn");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getTag(), 12);
  EXPECT_EQ(ok->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(ok->getContentSize(), Size(120, 60));  // the normal picture's size
  EXPECT_EQ(ok->getPressedImage(), "ui/btn_down.png");
  EXPECT_EQ(ok->getTitleText(), "OK");
  EXPECT_EQ(ok->getTitleColor(), Color3B(0x36, 0xB3, 0x7E));
  EXPECT_TRUE(ok->isTouchEnabled());
  // Children of a button are loaded like those of a panel, so the path goes on through it.
  auto* label = getChildByPath<Text>(root, "bg.okbtn.Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Play");

  auto* icon = getChildByPath<ImageView>(root, "bg.icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isScale9Enabled());
  EXPECT_EQ(icon->getCapInsets(), Rect(20, 20, 24, 24));
  // The size in the layout wins over the 64 x 64 of box.png. It is also the size before scaling:
  // with a scale of 2 it still reads 150 x 90.
  EXPECT_EQ(icon->getContentSize(), Size(150, 90));
  EXPECT_EQ(icon->getRotation(), 15);
  // A single number in "scale" is spread over the axes.
  EXPECT_EQ(icon->getScaleX(), 2);
  EXPECT_FALSE(icon->isTouchEnabled());

  auto* title = getChildByPath<Text>(root, "bg.title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getFontSize(), 40);
  EXPECT_TRUE(title->isShadowEnabled());
  // An anchor written in the layout replaces the centred default of a Text.
  EXPECT_EQ(title->getAnchorPoint(), Vec2(0, 0.5f));
  EXPECT_GT(title->getContentSize().width, 40);  // measured without a renderer

  auto* field = getChildByPath<TextField>(root, "bg.name");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getString(), "Player");
  EXPECT_EQ(field->getMaxLength(), 8);
  EXPECT_EQ(field->getPlaceholder(), "nickname");
  EXPECT_FALSE(field->isCaretEnabled());
  // The "size" of a text field is expected as its touch area, not as the size of the drawn text.
  EXPECT_EQ(field->getTouchAreaSize(), Size(200, 40));

  auto* bar = getChildByPath<LoadingBar>(root, "bg.loadingBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getPercent(), 30);
  EXPECT_EQ(bar->getDirection(), BarDirection::Right);
  // The full picture, whatever the percentage: at 30 percent the size stays 200 wide and does not
  // shrink to 60.
  EXPECT_EQ(bar->getContentSize(), Size(200, 20));

  auto* music = getChildByPath<CheckBox>(root, "bg.music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isSelected());
  EXPECT_FALSE(music->isEnabled());
  // The size of box.png; the 32 x 32 tick drawn for the selected state has no say in it.
  EXPECT_EQ(music->getContentSize(), Size(64, 64));

  auto* deco = getChildByPath<Sprite>(root, "bg.deco");
  ASSERT_NE(deco, nullptr);
  EXPECT_TRUE(deco->isFlippedX());
  EXPECT_EQ(deco->getOpacity(), 100);
  EXPECT_FALSE(deco->isVisible());
  // A negative order has to survive loading.
  EXPECT_EQ(deco->getLocalZOrder(), -1);
  EXPECT_EQ(deco->getResourcePath(), "ui/tick.png");

  auto* score = getChildByPath<LabelAtlas>(root, "bg.score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->getString(), "/42");
  EXPECT_EQ(score->getResourcePath(), "ui/digits.png");
  EXPECT_EQ(score->getItemWidth(), 10);
  EXPECT_EQ(score->getItemHeight(), 16);
  EXPECT_EQ(score->getStartChar(), '/');
  EXPECT_EQ(score->getContentSize(), Size(30, 16));  // one cell per character
  // No anchor is given, so the label is centred on its position like a Text.
  EXPECT_EQ(score->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(score->getPosition(), Vec2(500, 380));
  EXPECT_EQ(score->getOpacity(), 200);
  EXPECT_FLOAT_EQ(score->getGlobalZOrder(), 300);
  // Two characters in cells 10 wide make 20, where the three of "/42" made 30.
  score->setString("/7");
  EXPECT_EQ(score->getContentSize(), Size(20, 16)) << "the size follows a new text";

  auto* list = getChildByPath<ListView>(root, "ListView");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItems().size(), 3u);
  EXPECT_EQ(list->getItems()[1]->getName(), "row2");
  EXPECT_FLOAT_EQ(list->getItemsMargin(), 10);
  // The layout does not mention "clip" for the list, so this is the list's own default.
  EXPECT_TRUE(list->isClippingEnabled());
  // From the top: row1's top edge at the list's top (200), then 80 + 10 apart.
  EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 120);
  // Rows have the Layout anchor (0, 0), so a position is the row's lower left corner. Row1 starts
  // at 200 - 80 = 120, and row2 at 120 - 10 - 80 = 30.
  EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 30);
  // (300 - 280) / 2 = 10.
  EXPECT_FLOAT_EQ(list->getItem(0)->getPositionX(), 10);  // centred across

  auto* pages = getChildByPath<PageView>(root, "PageView");
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->getPageCount(), 2u);
  EXPECT_EQ(pages->getCurrentPageIndex(), 0u);
  // Pages lie side by side, one page width apart: the second starts at 1 x 1000.
  EXPECT_FLOAT_EQ(pages->getPage(1)->getPositionX(), 1000);
}

// Unlike a dotted path, the search by name starts with the given node itself and goes down through
// all levels.
TEST_F(LayoutLoaderTest, FindsNodesByNameAtAnyDepth) {
  res.write("Test/All.json", kAllKinds);
  LayoutResult r = loadLayout("Test/All.json");  // the extension may be given
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(seekByName(r.node.get(), "Scene"), r.node.get());
  Node* text = seekByName(r.node.get(), "Text");
  ASSERT_NE(text, nullptr);
  // The label is three levels below the root, and the parent's name shows that the nested one was
  // found.
  EXPECT_EQ(text->getParent()->getName(), "okbtn");
  // There is a node called "title", but it is a Text; the typed search gives nullptr instead of a
  // badly cast pointer.
  EXPECT_EQ(seekByName<Button>(r.node.get(), "title"), nullptr);  // wrong type
  EXPECT_EQ(seekByName(r.node.get(), "nothing"), nullptr);
  EXPECT_EQ(seekByName(nullptr, "Scene"), nullptr);
}

// The button "okbtn" is found by seekByName from the root, but here it needs its full path
// "bg.okbtn". Each step of a path looks only among the children of the node reached so far.
TEST_F(LayoutLoaderTest, DottedPathsFollowDirectChildrenOnly) {
  res.write("Test/All.json", kAllKinds);
  LayoutResult r = loadLayout("Test/All");
  ASSERT_TRUE(r) << r.error;
  Node* root = r.node.get();
  struct Case {
    const char* path;
    const char* found;  // nullptr: nothing
  };
  // Empty steps are not skipped: "bg..okbtn" does not mean "bg.okbtn", and "bg." does not mean
  // "bg". An empty path gives nothing rather than the root.
  const Case cases[] = {
      {"bg", "bg"},         {"bg.okbtn.Text", "Text"}, {"okbtn", nullptr},  // not a direct child
      {"bg.nope.Text", nullptr},                        {"bg..okbtn", nullptr},
      {"", nullptr},        {"bg.", nullptr},
  };
  for (const auto& c : cases) {
    Node* n = getChildByPath(root, c.path);
    if (c.found) {
      ASSERT_NE(n, nullptr) << c.path;
      EXPECT_EQ(n->getName(), c.found) << c.path;
    } else {
      EXPECT_EQ(n, nullptr) << c.path;
    }
  }
  EXPECT_EQ(getChildByPath(nullptr, "bg"), nullptr);
}

// The text is compared as a whole, so its spelling is part of the expectation. It shows the path
// with ".json" added, although the caller left that out.
TEST_F(LayoutLoaderTest, AMissingFileGivesTheViewFrameworksMessage) {
  LayoutResult r = loadLayout("LoadingScene/LoadingScene");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error,
            "ViewBase:createResoueceNode() - load resouce node from file \"LoadingScene/LoadingScene.json\" failed");
}

// Writing inside.txt makes "Layout.json" a folder. The path then exists, so a bare test for
// existence would let it through; the expected result is the same message as for no file at all.
TEST_F(LayoutLoaderTest, AFolderInPlaceOfTheFileIsAMissingFile) {
  res.write("Odd/Layout.json/inside.txt", "x");
  LayoutResult r = loadLayout("Odd/Layout");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, layoutLoadFailedMessage("Odd/Layout.json"));
}

// The second coordinate is a string. The root node is fine on its own, yet no partial tree may be
// handed out: the result is false and its node is null.
TEST_F(LayoutLoaderTest, BadContentNamesTheFileAndBuildsNothing) {
  res.write("Test/Bad.json", R"({"version": 1, "root": {"type": "Node", "name": "Scene", "children": [
      {"type": "Button", "name": "ok", "position": [1, "2"]}]}})");
  LayoutResult r = loadLayout("Test/Bad");
  EXPECT_FALSE(r);
  EXPECT_EQ(r.node, nullptr);
  EXPECT_NE(r.error.find("Test/Bad.json: node \"Scene/ok\": field \"position\""), std::string::npos) << r.error;
}

// Three nodes of different kinds name the same picture, which SetUp does not create. A missing
// picture is not a load failure, so the result is still true.
TEST_F(LayoutLoaderTest, AMissingPictureIsLoggedOnceAndTheNodeIsStillBuilt) {
  res.write("Test/Missing.json", R"({"version": 1, "root": {"type": "Node", "children": [
      {"type": "ImageView", "name": "a", "image": "ui/nowhere.png"},
      {"type": "Button", "name": "b", "normal": "ui/nowhere.png"},
      {"type": "TextAtlas", "name": "c", "image": "ui/nowhere.png", "cellSize": [10, 16], "startChar": "0",
       "text": "12"}]}})");
  LayoutResult r = loadLayout("Test/Missing");
  ASSERT_TRUE(r) << r.error;
  auto* a = seekByName<ImageView>(r.node.get(), "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getImagePath(), "ui/nowhere.png");
  // With neither a picture nor a "size" in the layout there is nothing to measure, so the size is
  // zero. The path is kept all the same.
  EXPECT_EQ(a->getContentSize(), Size());
  EXPECT_NE(seekByName<Button>(r.node.get(), "b"), nullptr);
  auto* c = seekByName<LabelAtlas>(r.node.get(), "c");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getString(), "12");
  // The cell size comes from the layout, not from the picture: two characters of 10 x 16 give 20 x
  // 16.
  EXPECT_EQ(c->getContentSize(), Size(20, 16)) << "it keeps its place for the layout around it";
  int mentions = 0;
  // Adds 1 for each line that contains the path, so a line naming it twice still counts once.
  for (const auto& l : logs) mentions += l.find("ui/nowhere.png") != std::string::npos;
  EXPECT_EQ(mentions, 1);
}

// Nodes get little more than a type and a name, so the values checked are the kinds' defaults. The
// lists and pages carry a size as well. The last button, "quiet", shows that an explicit false
// overrides the default while its anchor stays centred.
TEST_F(LayoutLoaderTest, KindsHaveTheirOwnTouchAndAnchorDefaults) {
  LayoutResult r = loadLayoutFromString(R"({"version": 1, "root": {"type": "Node", "children": [
      {"type": "Layout", "name": "Layout"}, {"type": "ImageView", "name": "ImageView"},
      {"type": "Text", "name": "Text"}, {"type": "Button", "name": "Button"},
      {"type": "TextField", "name": "TextField"}, {"type": "CheckBox", "name": "CheckBox"},
      {"type": "LoadingBar", "name": "LoadingBar"},
      {"type": "ListView", "name": "ListView", "size": [10, 10]},
      {"type": "PageView", "name": "PageView", "size": [10, 10]},
      {"type": "Button", "name": "quiet", "touch": false, "swallow": false}]}})",
                                        "defaults.json");
  ASSERT_TRUE(r) << r.error;
  struct Case {
    const char* name;
    bool touch;
    Vec2 anchor;
  };
  // Containers (Layout, ListView, PageView) are anchored at the lower left corner, the others at
  // their centre. Kinds meant to be operated by the player take touches, which leaves Layout,
  // ImageView, Text and LoadingBar without.
  const Case cases[] = {{"Layout", false, {0, 0}},        {"ImageView", false, {0.5f, 0.5f}},
                        {"Text", false, {0.5f, 0.5f}},    {"Button", true, {0.5f, 0.5f}},
                        {"TextField", true, {0.5f, 0.5f}}, {"CheckBox", true, {0.5f, 0.5f}},
                        {"LoadingBar", false, {0.5f, 0.5f}}, {"ListView", true, {0, 0}},
                        {"PageView", true, {0, 0}},       {"quiet", false, {0.5f, 0.5f}}};
  for (const auto& c : cases) {
    auto* w = seekByName<Widget>(r.node.get(), c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->isTouchEnabled(), c.touch) << c.name;
    EXPECT_EQ(w->getAnchorPoint(), c.anchor) << c.name;
  }
  EXPECT_FALSE(seekByName<Widget>(r.node.get(), "quiet")->isSwallowTouches());
  EXPECT_TRUE(seekByName<Widget>(r.node.get(), "Button")->isSwallowTouches());
}

// The second panel differs in lacking the flag, so it shows that covering the screen is off by
// default.
TEST_F(LayoutLoaderTest, ADimmingPanelCoversTheScreenOnlyWhenAskedTo) {
  LayoutResult r = loadLayoutFromString(R"({"version": 1, "root": {"type": "Node", "children": [
      {"type": "Layout", "name": "dim", "size": [10, 10], "bgColor": "#000000", "coverScreen": true},
      {"type": "Layout", "name": "box", "size": [10, 10]}]}})",
                                        "cover.json");
  ASSERT_TRUE(r) << r.error;
  EXPECT_TRUE(seekByName<Layout>(r.node.get(), "dim")->isCoverScreen());
  EXPECT_FALSE(seekByName<Layout>(r.node.get(), "box")->isCoverScreen());
}

// Clones a loaded subtree and checks settings of several kinds, then changes the copy to show that
// the two share no state.
TEST_F(LayoutLoaderTest, ACopyOfATemplateKeepsItsTreeAndSettings) {
  res.write("Test/All.json", kAllKinds);
  LayoutResult r = loadLayout("Test/All");
  ASSERT_TRUE(r) << r.error;
  Node* bg = getChildByPath(r.node.get(), "bg");
  NodePtr copy = cloneNode(*bg);
  // The copy's root is "bg" itself, so paths start below it: "okbtn", not "bg.okbtn".
  auto* ok = getChildByPath<Button>(copy.get(), "okbtn");
  ASSERT_NE(ok, nullptr);
  EXPECT_NE(ok, getChildByPath(bg, "okbtn"));
  EXPECT_EQ(ok->getTag(), 12);
  EXPECT_EQ(ok->getPosition(), Vec2(300, 60));
  EXPECT_EQ(ok->getNormalImage(), "ui/btn.png");
  EXPECT_EQ(ok->getTitleText(), "OK");
  EXPECT_TRUE(ok->isTouchEnabled());
  auto* text = getChildByPath<Text>(copy.get(), "okbtn.Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Play");
  // Compared with the original instead of a fixed number, because the size of a text depends on
  // how its font is measured.
  EXPECT_EQ(text->getContentSize(), getChildByPath(bg, "okbtn.Text")->getContentSize());
  auto* icon = getChildByPath<ImageView>(copy.get(), "icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getContentSize(), Size(150, 90));
  EXPECT_EQ(icon->getCapInsets(), Rect(20, 20, 24, 24));
  auto* field = getChildByPath<TextField>(copy.get(), "name");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getMaxLength(), 8);
  EXPECT_EQ(field->getString(), "Player");
  auto* deco = getChildByPath<Sprite>(copy.get(), "deco");
  ASSERT_NE(deco, nullptr);
  EXPECT_EQ(deco->getResourcePath(), "ui/tick.png");
  EXPECT_TRUE(deco->isFlippedX());
  auto* score = getChildByPath<LabelAtlas>(copy.get(), "score");
  ASSERT_NE(score, nullptr) << "a character-map label is copied as one, not as a plain node";
  EXPECT_EQ(score->getString(), "/42");
  EXPECT_EQ(score->getResourcePath(), "ui/digits.png");
  EXPECT_EQ(score->getItemWidth(), 10);
  EXPECT_EQ(score->getItemHeight(), 16);
  EXPECT_EQ(score->getStartChar(), '/');
  EXPECT_EQ(score->getOpacity(), 200);
  score->setString("/1");
  EXPECT_EQ(getChildByPath<LabelAtlas>(bg, "score")->getString(), "/42") << "the original is untouched";

  // A list copies its items as items.
  Node* list = getChildByPath(r.node.get(), "ListView");
  NodePtr listCopy = cloneNode(*list);
  // cloneNode returns a plain node pointer, so the cast checks that the copy really is a ListView.
  auto* lc = dynamic_cast<ListView*>(listCopy.get());
  ASSERT_NE(lc, nullptr);
  ASSERT_EQ(lc->getItems().size(), 3u);
  EXPECT_EQ(lc->getItems()[2]->getName(), "row3");
  // Removing an item from the copy must leave the original's three in place.
  lc->removeItem(0);
  EXPECT_EQ(static_cast<ListView*>(list)->getItems().size(), 3u);  // the original is untouched
}

// The layouts of the lobby and its small dialogs: every node their code binds
// by name is where the code looks for it and of the kind it needs, and what
// the lobby shows lies inside a 1280 x 720 window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/views/ModeScene.h"
#include "engine/core/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeLookup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

using eng::ui::getChildByPath;

// Each value but Any names the engine class a node must have or derive from. Any asks only that
// the node exists.
enum class Kind { Any, Widget, Button, Text, Bar, Panel };

// One lookup to check. The path joins node names with dots and must spell them exactly as the
// layout does.
struct Bound {
  std::string path;  // from the layout's root
  Kind kind;
};

// A layout to load, named without a file extension, with the nodes to look for in it.
struct LayoutCase {
  const char* layout;
  std::vector<Bound> nodes;
};

// The fixed list holds the single nodes, and the loops below add the groups whose names follow a
// pattern. A node newly bound by the lobby's code needs a row here, or its loss from the layout
// goes unnoticed.
std::vector<Bound> lobbyNodes() {
  std::vector<Bound> v = {
      {"bg", Kind::Any},
      {"bg.main_box", Kind::Any},
      {"bg.main_box.player", Kind::Widget},
      {"bg.main_box.infobox.lvnum", Kind::Text},
      {"bg.main_box.infobox.name", Kind::Text},
      {"bg.main_box.infobox.loadingBar", Kind::Bar},
      {"bg.main_box.infobox.expnum", Kind::Text},
      {"bg.main_box.coinbox", Kind::Any},
      {"bg.main_box.coinbox.coinnum", Kind::Text},
      {"bg.main_box.coinbox.gold", Kind::Any},
      {"bg.main_box.coinbox.shanguang", Kind::Any},
      {"bg.main_box.setbtn", Kind::Widget},
      {"bg.main_box.radiobtn", Kind::Widget},
      {"bg.main_box.advbtn", Kind::Widget},
      {"bg.main_box.advbtn.num", Kind::Text},
      {"bg.rank", Kind::Widget},
      {"bg.achievebtn", Kind::Widget},
      {"bg.achievebtn.num", Kind::Text},
      {"bg.achievebtn.red", Kind::Any},
      {"bg.leveldialig", Kind::Panel},
      {"bg.leveldialig.singlebox.title", Kind::Text},
      {"bg.leveldialig.singlebox.closebtn", Kind::Widget},
      {"bg.leveldialig.onlinebox.title", Kind::Text},
      {"bg.leveldialig.onlinebox.closebtn", Kind::Widget},
      {"bg.leveldialig.matching_box.player1", Kind::Any},
      {"bg.leveldialig.matching_box.player2", Kind::Any},
      {"bg.leveldialig.matching_box.name1.text", Kind::Text},
      {"bg.leveldialig.matching_box.name2.text", Kind::Text},
      {"bg.leveldialig.matching_box.cancel", Kind::Widget},
      {"bg.leveldialig.matching_box.cancel.Text", Kind::Text},
  };
  // Each button brings its label along, so "single" yields bg.single and bg.single.Text.
  for (const char* b : {"single", "online", "challenges"}) {
    v.push_back({std::string("bg.") + b, Kind::Widget});
    v.push_back({std::string("bg.") + b + ".Text", Kind::Text});
  }
  // Both boxes carry the same three mode buttons, which makes twelve rows: two boxes, three
  // buttons, and a label for each button.
  for (const char* box : {"singlebox", "onlinebox"})
    for (const char* b : {"btn_mode_8", "btn_mode_9", "btn_mode_s"}) {
      v.push_back({std::string("bg.leveldialig.") + box + "." + b, Kind::Widget});
      v.push_back({std::string("bg.leveldialig.") + box + "." + b + ".Text", Kind::Text});
    }
  // These sit in singlebox alone and must be real Buttons, where a Widget is enough for the mode
  // buttons above.
  for (const char* b : {"easybtn", "mediumbtn", "hardbtn"}) {
    v.push_back({std::string("bg.leveldialig.singlebox.") + b, Kind::Button});
    v.push_back({std::string("bg.leveldialig.singlebox.") + b + ".Text", Kind::Text});
  }
  // The points are numbered from 0, so the last is searching_point_2.
  for (int i = 0; i < 3; ++i)
    v.push_back({"bg.leveldialig.matching_box.searching_point_" + std::to_string(i), Kind::Any});
  return v;
}

// Paths start below each layout's own root, which is why the first name differs: bg, Panel or
// layer.
std::vector<LayoutCase> layoutCases() {
  return {
      {"MenuScene/MenuScene", lobbyNodes()},
      {"MenuScene/SettingDialog",
       {{"Panel", Kind::Panel},
        {"Panel.bg", Kind::Widget},
        {"Panel.bg.closebtn", Kind::Widget},
        {"Panel.bg.Ttitle", Kind::Text},
        {"Panel.bg.soundtext", Kind::Text},
        {"Panel.bg.musictext", Kind::Text},
        {"Panel.bg.musicbtn", Kind::Button},
        {"Panel.bg.soundbtn", Kind::Button},
        {"Panel.bg.musicbtn.icon", Kind::Any},
        {"Panel.bg.soundbtn.icon", Kind::Any}}},
      {"MainScene/HelpLayer",
       {{"bg", Kind::Panel},
        {"bg.box", Kind::Any},
        {"bg.box.Text_1", Kind::Text},
        {"bg.box.Text_2", Kind::Text},
        {"bg.box.Text_3", Kind::Text},
        {"bg.box.Text_4", Kind::Text},
        {"bg.box.Text_5", Kind::Text}}},
      {"Dialog/ExitLayer",
       {{"layer", Kind::Panel},
        {"layer.exit_box", Kind::Widget},
        {"layer.exit_box.Text", Kind::Text},
        {"layer.exit_box.yesbtn", Kind::Widget},
        {"layer.exit_box.yesbtn.Text", Kind::Text},
        {"layer.exit_box.nobtn", Kind::Widget},
        {"layer.exit_box.nobtn.Text", Kind::Text}}},
  };
}

// The casts accept derived classes too. A null node would pass as Any and fail as every other
// kind, so the caller checks for null first.
bool isKind(eng::Node* n, Kind k) {
  switch (k) {
    case Kind::Any: return true;
    case Kind::Widget: return dynamic_cast<eng::ui::Widget*>(n) != nullptr;
    case Kind::Button: return dynamic_cast<eng::ui::Button*>(n) != nullptr;
    case Kind::Text: return dynamic_cast<eng::ui::Text*>(n) != nullptr;
    case Kind::Bar: return dynamic_cast<eng::ui::LoadingBar*>(n) != nullptr;
    case Kind::Panel: return dynamic_cast<eng::ui::Layout*>(n) != nullptr;
  }
  // Reached only by a value outside the enum. With no default in the switch, a compiler can still
  // warn about a kind that has no case.
  return false;
}

class LobbyLayouts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layouts are read from the build directory, so the build must have put them there before
    // these tests run.
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
  }
  // The texture cache is shared by the whole process, so it is emptied to keep one test's textures
  // out of the next.
  void TearDown() override { eng::TextureCache::getInstance().removeAllTextures(); }
};

TEST_F(LobbyLayouts, EveryNodeTheCodeBindsIsThereAndOfItsKind) {
  for (const auto& c : layoutCases()) {
    // The result owns the node tree, so the raw pointers found below are good only within this
    // pass of the loop.
    auto r = eng::ui::loadLayout(c.layout);
    ASSERT_TRUE(r) << c.layout << ": " << r.error;
    for (const auto& b : c.nodes) {
      eng::Node* n = getChildByPath(r.node.get(), b.path);
      // A missing node ends the test at once, since the next line uses it. A wrong kind is only
      // recorded, so one run can report several.
      ASSERT_NE(n, nullptr) << c.layout << ": " << b.path;
      EXPECT_TRUE(isKind(n, b.kind)) << c.layout << ": " << b.path << " is a " << n->typeName();
    }
  }
}

TEST_F(LobbyLayouts, TheLobbysButtonsAndStripLieInsideA1280By720Window) {
  auto r = eng::ui::loadLayout("MenuScene/MenuScene");
  ASSERT_TRUE(r) << r.error;
  eng::Node* bg = getChildByPath(r.node.get(), "bg");
  ASSERT_NE(bg, nullptr);
  bg->setPosition(640, 360);  // centred, as the lobby does
  eng::Node* strip = getChildByPath(bg, "main_box");
  // The strip's height comes from the lobby's own formula, so this test follows any change to it.
  // The value is a position inside bg, which is why bg is placed first.
  strip->setPositionY(game::ModeScene::mainBoxY(720));
  const eng::Rect window{0, 0, 1280, 720};
  // These paths start at bg, not at the layout's root. The strip's children are listed beside the
  // strip because a child can stick out of its parent's box.
  for (const char* path : {"main_box", "single", "online", "challenges", "rank", "achievebtn", "main_box.setbtn",
                           "main_box.radiobtn", "main_box.coinbox", "main_box.player"}) {
    eng::Node* n = getChildByPath(bg, path);
    ASSERT_NE(n, nullptr) << path;
    const eng::Size s = n->getContentSize();
    // The node's own bottom left and top right corners, carried through the position and scale of
    // its parents into window points.
    const eng::Vec2 lo = n->convertToWorldSpace({0, 0});
    const eng::Vec2 hi = n->convertToWorldSpace({s.width, s.height});
    // The strip's top edge may sit up to 2 points above the window, as its formula puts it.
    EXPECT_GE(lo.x, window.origin.x - 0.5f) << path;
    // Half a point of slack absorbs rounding on each side. At the top it is added to the 2 points
    // allowed, so a corner may reach y 722.5.
    EXPECT_GE(lo.y, window.origin.y - 0.5f) << path;
    EXPECT_LE(hi.x, window.size.width + 0.5f) << path;
    EXPECT_LE(hi.y, window.size.height + 2.5f) << path;
  }
}

}  // namespace

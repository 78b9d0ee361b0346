// The match screen's layout: every node the match code binds by name is where
// the code looks for it and of the kind it needs, and the geometry the
// controls depend on (the force bar's axis, the wheel's endless strip, the
// controls' shown and hidden places) holds. One offscreen picture of the
// eight-ball arrangement is kept in build/screenshots for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/views/MainScene.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeLookup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

using eng::ui::getChildByPath;

// What the code does with a node, and so what it must be.
enum class Kind {
  Any,     // positioned, shown, hidden or handed on
  Widget,  // takes touches through set_touch
  Button,  // a button the code wires
  Text,    // a label the code writes
  Digits,  // a number the code writes, drawn from a picture of digits
  Bar,     // a progress bar the code fills
};

struct Bound {
  std::string path;  // from the root "Scene"
  Kind kind;
};

std::vector<Bound> boundNodes() {
  std::vector<Bound> v = {
      {"bg", Kind::Any},
      {"combo", Kind::Any},
      {"combo.num", Kind::Digits},
      {"combo.blue_effects", Kind::Any},
      {"uilayout", Kind::Widget},
      {"uilayout.gasser", Kind::Any},
      {"uilayout.gasser.redpoint", Kind::Any},
      {"uilayout.angle_tool", Kind::Any},
      {"uilayout.angle_tool.red_angle", Kind::Any},
      {"uilayout.angle_tool.angleText", Kind::Text},
      {"settinglayout", Kind::Widget},
      {"bg.forcebtn", Kind::Widget},
      {"bg.forcebtn.forceLb", Kind::Bar},
      {"bg.forcebtn.cuepanel.cue", Kind::Any},
      {"bg.angleBtn", Kind::Any},
      {"bg.angleBtn.angleBtn", Kind::Widget},
      {"bg.angleBtn.angleBtn.calibration_1", Kind::Any},
      {"bg.angleBtn.angleBtn.calibration_2", Kind::Any},
      {"bg.forceinfo", Kind::Any},
      {"bg.forceinfo.force", Kind::Bar},
      {"bg.settingbtn", Kind::Widget},
      {"bg.cuebtn", Kind::Widget},
      {"bg.gasserbtn", Kind::Widget},
      {"bg.gasserbtn.redpoint", Kind::Any},
      {"bg.gasserbtn.gangle", Kind::Any},
      {"bg.vs_box", Kind::Any},
      {"bg.cueNum.text", Kind::Text},
      {"bg.cueNum.helpbtn", Kind::Widget},
      {"bg.levelNum.text", Kind::Text},
      {"bg.player1.light", Kind::Any},
      {"bg.player1.score_player", Kind::Text},
      {"bg.player1.name_play", Kind::Text},
      {"bg.player2.light_ai", Kind::Any},
      {"bg.player2.score_ai", Kind::Text},
      {"bg.player2.name_ai", Kind::Text},
      {"bg.player_mode_9.light", Kind::Any},
      {"bg.player_mode_9.light_ai", Kind::Any},
      {"bg.player_mode_9.score_player", Kind::Text},
      {"bg.player_mode_9.score_ai", Kind::Text},
      {"bg.player_mode_9.name_play", Kind::Text},
      {"bg.player_mode_9.name_ai", Kind::Text},
  };
  for (int i = 1; i <= 7; ++i) {
    v.push_back({"bg.player1.goal_hole_" + std::to_string(i), Kind::Any});
    v.push_back({"bg.player2.goal_hole_" + std::to_string(i), Kind::Any});
  }
  for (int i = 1; i <= 9; ++i) v.push_back({"bg.player_mode_9.goal_hole_" + std::to_string(i), Kind::Any});
  for (const char* panel : {"menubtn", "menubtn_2"}) {
    for (const char* b : {"back", "sound", "music"}) {
      const std::string p = std::string("settinglayout.") + panel + "." + b;
      v.push_back({p, Kind::Button});
      v.push_back({p + ".text", Kind::Text});
    }
    for (const char* b : {"sound", "music"})
      v.push_back({std::string("settinglayout.") + panel + "." + b + ".icon", Kind::Any});
  }
  v.push_back({"settinglayout.menubtn.replay", Kind::Button});
  v.push_back({"settinglayout.menubtn.replay.text", Kind::Text});
  return v;
}

bool isKind(eng::Node* n, Kind k) {
  switch (k) {
    case Kind::Any: return true;
    case Kind::Widget: return dynamic_cast<eng::ui::Widget*>(n) != nullptr;
    case Kind::Button: return dynamic_cast<eng::ui::Button*>(n) != nullptr;
    case Kind::Text: return dynamic_cast<eng::ui::Text*>(n) != nullptr;
    case Kind::Digits: return dynamic_cast<eng::LabelAtlas*>(n) != nullptr;
    case Kind::Bar: return dynamic_cast<eng::ui::LoadingBar*>(n) != nullptr;
  }
  return false;
}

// The table's rectangle in a 1280 x 720 window: the pool table picture
// (1122 x 619) centred on the background's (864, 429.5).
constexpr float kTableLeft = 79, kTableRight = 1201, kTableTop = 619;

class MainLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::FileUtils::getInstance().setSearchPaths(
        {std::string(BILLIARDS_BUILD_DIR) + "/gen", std::string(BILLIARDS_BUILD_DIR) + "/res"});
    layout = eng::ui::loadLayout("MainScene/MainScene");
    ASSERT_TRUE(layout) << layout.error;
    root = layout.node.get();
    bg = getChildByPath(root, "bg");
    ASSERT_NE(bg, nullptr);
    // As the screen does on a 1280 x 720 window: the background centred.
    bg->setPosition(640, 360);
  }
  void TearDown() override { eng::TextureCache::getInstance().removeAllTextures(); }

  eng::Node* at(const std::string& path) { return getChildByPath(root, path); }

  // A node's box in window points.
  eng::Rect worldBox(eng::Node* n) {
    eng::Size s = n->getContentSize();
    std::vector<eng::Vec2> c = {n->convertToWorldSpace({0, 0}), n->convertToWorldSpace({s.width, 0}),
                                n->convertToWorldSpace({0, s.height}),
                                n->convertToWorldSpace({s.width, s.height})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto p : c) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
  }

  eng::ui::LayoutResult layout;
  eng::Node* root = nullptr;
  eng::Node* bg = nullptr;
};

}  // namespace

TEST_F(MainLayout, EveryNodeTheMatchCodeBindsIsAtItsPathAndOfTheKindItNeeds) {
  EXPECT_EQ(root->getName(), "Scene");
  for (const auto& b : boundNodes()) {
    eng::Node* n = at(b.path);
    if (!n) {
      ADD_FAILURE() << "missing " << b.path;
      continue;
    }
    EXPECT_TRUE(isKind(n, b.kind)) << b.path << " is not of the kind its code needs";
  }
}

TEST_F(MainLayout, OnlyTheComputerMatchMenuOffersAReplay) {
  // The screen fills and wires "replay" only when the panel it keeps has one;
  // an online match must not offer it.
  EXPECT_NE(at("settinglayout.menubtn.replay"), nullptr);
  EXPECT_EQ(at("settinglayout.menubtn_2.replay"), nullptr);
}

TEST_F(MainLayout, TheComboCountDrawsEveryCharacterOfARunFromTheComboDigits) {
  auto* num = dynamic_cast<eng::LabelAtlas*>(at("combo.num"));
  ASSERT_NE(num, nullptr);
  // The picture holds the sign and the ten digits, one cell each, in one row.
  eng::TexturePtr digits = eng::TextureCache::getInstance().addImage(num->getResourcePath());
  ASSERT_NE(digits, nullptr) << num->getResourcePath();
  EXPECT_EQ(digits->getPixelsWide(), 11 * num->getItemWidth());
  EXPECT_EQ(digits->getPixelsHigh(), num->getItemHeight());

  auto renderer = eng::Renderer::createOffscreen(1280, 720);
  ASSERT_NE(renderer, nullptr);
  renderer->setResolution(eng::computeResolution(1280, 720));
  // The count alone on black, where the layout puts the display.
  eng::NodePtr combo = at("combo")->shared();
  combo->removeFromParent();
  auto stage = eng::Node::create();
  stage->addChild(combo);
  combo->setVisible(true);
  combo->getChildByName("blue_effects")->setVisible(false);
  for (const char* run : {"/2", "/10", "/39", "/5678"}) {
    SCOPED_TRACE(run);
    num->setString(run);
    renderer->render(*stage);
    // Every cell shows its character: none is a blank cell outside the map.
    const eng::Rect box = worldBox(num);
    const float cell = box.size.width / float(std::string(run).size());
    for (size_t k = 0; k < std::string(run).size(); ++k) {
      int lit = 0;
      for (int y = int(box.minY()); y < int(box.maxY()); y += 2)
        for (int x = int(box.minX() + float(k) * cell); x < int(box.minX() + float(k + 1) * cell); x += 2) {
          eng::Color4B c = renderer->readPixel(x, 719 - y);
          lit += c.r + c.g + c.b > 150;
        }
      EXPECT_GT(lit, 20) << "character " << k << " of " << run << " draws nothing";
    }
  }
  EXPECT_TRUE(renderer->saveScreenshot(std::string(BILLIARDS_BUILD_DIR) + "/screenshots/mainscene-combo.png"));
}

TEST_F(MainLayout, TheForceBarRunsDownTheScreenWithFourHundredPointsOfStrength) {
  eng::Node* btn = at("bg.forcebtn");
  eng::Node* bar = at("bg.forcebtn.forceLb");
  ASSERT_TRUE(btn && bar);
  btn->setPosition(game::MainScene::kForceShown);
  // The controls read a touch's percentage as its x in the bar's space / 400.
  eng::Vec2 top = bar->convertToWorldSpace({0, 13});
  eng::Vec2 full = bar->convertToWorldSpace({400, 13});
  EXPECT_NEAR(top.x, full.x, 0.5f) << "the bar must stand upright";
  EXPECT_NEAR(top.y - full.y, 400, 0.5f) << "full strength 400 points below the empty end";
  // The whole bar is reachable: it lies inside the window, left of the table.
  eng::Rect box = worldBox(btn);
  EXPECT_GE(box.minX(), -0.5f);
  EXPECT_LE(box.maxX(), kTableLeft);
  EXPECT_GE(box.minY(), 0);
  EXPECT_LE(box.maxY(), kTableTop);
  EXPECT_TRUE(box.contains(top) && box.contains(full));
}

struct ControlPlace {
  const char* path;
  eng::Vec2 shown;  // background points, as the screen moves them (DY 0)
  bool parkedLeft;  // put away beyond the window's left edge, else its right
};

class ControlPlaces : public MainLayout, public ::testing::WithParamInterface<ControlPlace> {
 protected:
  void TearDown() override {
    eng::Director::getInstance().setVisibleSize({1280, 720});
    MainLayout::TearDown();
  }
};

TEST_P(ControlPlaces, ShownBesideTheTableAndHiddenOutsideTheWindow) {
  eng::Node* n = at(GetParam().path);
  ASSERT_NE(n, nullptr);
  n->setPosition(GetParam().shown);
  eng::Rect box = worldBox(n);
  EXPECT_GE(box.minX(), -0.5f);
  EXPECT_LE(box.maxX(), 1280.5f);
  EXPECT_GE(box.minY(), 0);
  EXPECT_LE(box.maxY(), kTableTop);
  EXPECT_TRUE(box.maxX() <= kTableLeft + 0.5f || box.minX() >= kTableRight - 0.5f)
      << "covers the table: x " << box.minX() << ".." << box.maxX();
  // Put away on every visible canvas the resolution policy gives, from 4:3
  // (1280 x 720 letterboxed, or 1280 x 955 fitted by width) to 2.4:1.
  for (eng::Size visible : {eng::Size{1280, 720}, eng::Size{1280, 955}, eng::Size{1440, 720}, eng::Size{1600, 720},
                            eng::Size{1680, 720}, eng::Size{1728, 720}}) {
    eng::Director::getInstance().setVisibleSize(visible);
    bg->setPosition(visible.width / 2, visible.height / 2);
    n->setPosition(game::MainScene::parkedAt(n, GetParam().shown, GetParam().parkedLeft));
    box = worldBox(n);
    EXPECT_TRUE(GetParam().parkedLeft ? box.maxX() <= 0 : box.minX() >= visible.width)
        << "still in a " << visible.width << " x " << visible.height << " window: x " << box.minX() << ".."
        << box.maxX();
    EXPECT_EQ(n->getPositionY(), GetParam().shown.y);
  }
}

INSTANTIATE_TEST_SUITE_P(MainLayout, ControlPlaces,
                         ::testing::Values(ControlPlace{"bg.forcebtn", game::MainScene::kForceShown, true},
                                           ControlPlace{"bg.angleBtn", game::MainScene::kWheelShown, false}),
                         [](const auto& info) { return info.index == 0 ? std::string("Force") : std::string("Wheel"); });

TEST_F(MainLayout, TheWheelsTwoStripsCoverItsWindowAtEveryOffset) {
  // The controls move both strips by the finger's travel and wrap a strip
  // below y -137 up by 684 and one above y 547 down by 684; whatever the
  // travel, the clipped window must never show a gap.
  eng::Node* wheel = at("bg.angleBtn.angleBtn");
  ASSERT_NE(wheel, nullptr);
  eng::Node* strips[2] = {at("bg.angleBtn.angleBtn.calibration_1"), at("bg.angleBtn.angleBtn.calibration_2")};
  ASSERT_TRUE(strips[0] && strips[1]);
  const float windowH = wheel->getContentSize().height;
  float y[2] = {strips[0]->getPositionY(), strips[1]->getPositionY()};
  const float below = strips[0]->getAnchorPoint().y * strips[0]->getContentSize().height;
  const float h = strips[0]->getContentSize().height;
  for (float step : {3.7f, -5.3f}) {
    for (int i = 0; i < 400; ++i) {
      for (float& s : y) {
        s += step;
        if (s < -137) s += 684;
        else if (s > 547) s -= 684;
      }
      // Union of [y - below, y - below + h] for both strips covers [0, windowH].
      float lo[2] = {y[0] - below, y[1] - below};
      int a = lo[0] <= lo[1] ? 0 : 1, b = 1 - a;
      const bool covered = lo[a] <= 0.5f && lo[a] + h >= lo[b] - 0.5f && lo[b] + h >= windowH - 0.5f;
      ASSERT_TRUE(covered) << "gap with strips at " << y[0] << " and " << y[1];
    }
  }
}

TEST_F(MainLayout, TheComputersMirroredPanelStillReadsLeftToRight) {
  // The panel is mirrored so its avatar sits beside the badge; names, scores
  // and the small balls' numbers must not come out mirrored.
  for (const char* path : {"bg.player2.name_ai", "bg.player2.score_ai", "bg.player2.goal_hole_1",
                           "bg.player1.name_play", "bg.player_mode_9.name_ai"}) {
    eng::Node* n = at(path);
    ASSERT_NE(n, nullptr) << path;
    EXPECT_GT(n->convertToWorldSpace({10, 0}).x, n->convertToWorldSpace({0, 0}).x) << path << " is mirrored";
  }
}

TEST_F(MainLayout, TheAvatarsFitTheStripAboveTheTable) {
  // The players stand their avatar frames (111 x 111) at these points.
  struct Avatar {
    const char* panel;
    eng::Vec2 at;
  };
  for (auto a : {Avatar{"bg.player1", {350, 40}}, Avatar{"bg.player2", {350, 40}},
                 Avatar{"bg.player_mode_9", {72, 40}}, Avatar{"bg.player_mode_9", {895, 40}}}) {
    eng::Node* panel = at(a.panel);
    ASSERT_NE(panel, nullptr);
    eng::Vec2 c = panel->convertToWorldSpace(a.at);
    eng::Vec2 edge = panel->convertToWorldSpace(a.at + eng::Vec2{0, 55.5f});
    const float half = edge.y - c.y;
    EXPECT_GE(c.y - half, kTableTop - 0.5f) << a.panel << " avatar dips into the table";
    EXPECT_LE(c.y + half, 720.5f) << a.panel << " avatar leaves the window";
    EXPECT_TRUE(c.x - half >= 0 && c.x + half <= 1280) << a.panel;
  }
}

TEST_F(MainLayout, TheEightBallArrangementIsDrawnForPeopleToLookAt) {
  auto renderer = eng::Renderer::createOffscreen(1280, 720);
  ASSERT_NE(renderer, nullptr);
  renderer->setResolution(eng::computeResolution(1280, 720));

  // What the screen does for an eight-ball match, with the table and the
  // avatars standing in for the table entity and the players.
  for (const char* gone : {"player_mode_9", "cueNum", "levelNum"}) bg->removeChildByName(gone);
  for (const char* shown : {"player1", "player2", "vs_box"}) at(std::string("bg.") + shown)->setVisible(true);
  at("bg.forcebtn")->setPosition(game::MainScene::kForceShown);
  at("bg.angleBtn")->setPosition(game::MainScene::kWheelShown);
  auto table = eng::Sprite::create("game/table.png");
  table->setPosition(864, 429.5f);
  bg->addChild(table, 10);
  for (const char* panel : {"player1", "player2"}) {
    eng::Node* home = at(std::string("bg.") + panel);
    auto avatar = eng::Sprite::create(panel[6] == '1' ? "headimage/people_7.png" : "headimage/people_0.png");
    avatar->setPosition(350, 40);
    if (panel[6] == '2') avatar->setScaleX(-1);
    auto frame = eng::Sprite::create("head_box.png");
    frame->setPosition(51.5f, 51.5f);
    avatar->addChild(frame);
    home->addChild(avatar);
    auto ball = eng::Sprite::create(panel[6] == '1' ? "small_ball/ball_3.png" : "small_ball/ball_12.png");
    eng::Node* slot = home->getChildByName("goal_hole_1");
    ball->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
    slot->addChild(ball);
  }
  at("bg.player1.light")->setVisible(true);
  dynamic_cast<eng::ui::Text*>(at("bg.player1.name_play"))->setString("Mira");
  dynamic_cast<eng::ui::Text*>(at("bg.player2.name_ai"))->setString("Robot - Easy");
  dynamic_cast<eng::ui::Text*>(at("bg.player1.score_player"))->setString("12");

  renderer->render(*root);
  EXPECT_TRUE(renderer->saveScreenshot(std::string(BILLIARDS_BUILD_DIR) + "/screenshots/mainscene-layout.png"));
}

TEST_F(MainLayout, TheNineBallPanelTheMenuAndTheSpinPanelAreDrawnForPeopleToLookAt) {
  auto renderer = eng::Renderer::createOffscreen(1280, 720);
  ASSERT_NE(renderer, nullptr);
  renderer->setResolution(eng::computeResolution(1280, 720));
  const std::string dir = std::string(BILLIARDS_BUILD_DIR) + "/screenshots/";

  // Nine-ball with the menu open, as the screen leaves it after the gear.
  for (const char* gone : {"player1", "player2", "vs_box", "cueNum", "levelNum"}) bg->removeChildByName(gone);
  at("bg.player_mode_9")->setVisible(true);
  at("bg.player_mode_9.light_ai")->setVisible(true);
  auto table = eng::Sprite::create("game/table.png");
  table->setPosition(864, 429.5f);
  bg->addChild(table, 10);
  for (float x : {72.f, 895.f}) {
    auto avatar = eng::Sprite::create(x < 100 ? "headimage/people_21.png" : "headimage/people_0.png");
    avatar->setPosition(x, 40);
    auto frame = eng::Sprite::create("head_box.png");
    frame->setPosition(51.5f, 51.5f);
    avatar->addChild(frame);
    at("bg.player_mode_9")->addChild(avatar);
  }
  for (int n = 1; n <= 9; ++n) {
    eng::Node* slot = at("bg.player_mode_9.goal_hole_" + std::to_string(n));
    auto ball = eng::Sprite::create("small_ball/ball_" + std::to_string(n) + ".png");
    ball->setPosition(slot->getContentSize().width / 2, slot->getContentSize().height / 2);
    slot->addChild(ball);
  }
  eng::Node* menu = at("settinglayout");
  menu->setPosition(0, 720 - 960);
  menu->setVisible(true);
  at("settinglayout.menubtn")->setPosition(148, 725);
  at("settinglayout.menubtn")->setVisible(true);
  renderer->render(*root);
  EXPECT_TRUE(renderer->saveScreenshot(dir + "mainscene-menu.png"));

  // The spin panel open on the face, the angle tool waiting small.
  menu->setVisible(false);
  eng::Node* spin = at("uilayout");
  spin->setVisible(true);
  at("uilayout.gasser.redpoint")->setPosition(212 + 60, 212 + 90);
  at("uilayout.angle_tool.red_angle")->setRotation(-30);
  dynamic_cast<eng::ui::Text*>(at("uilayout.angle_tool.angleText"))->setString("30");
  renderer->render(*root);
  EXPECT_TRUE(renderer->saveScreenshot(dir + "mainscene-spin.png"));
}

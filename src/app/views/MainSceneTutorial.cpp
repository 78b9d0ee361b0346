// The match screen's part in the tutorial of levels 1 to 5: the first hint
// of each level, the hint builders the person's controls hand on to, and the
// wiring that lets the controls, the table and the spin control call them.
//
// The course of one guided stroke, hint by hint (each is removed when its
// step is done, and the controls take only the input the shown hint asks for):
//   level 1  swipe ("handShowhua" + "whiteLine") -> wheel ("handShowJiao")
//            -> force ("handShowLidu")
//   2, 3     spin button ("handShow" + "charDialog") -> face ("handShow2")
//            -> close ("handShowTouch") -> force
//   4        table tap ("handShow2" on the table) -> as level 2
//   5        table tap -> spin button -> face -> angle tool tap
//            ("handAngleShowTouch") -> elevation ("handShow3") -> close -> force
// All hints on the table are in table coordinates.
#include "app/data/Globals.h"
#include "app/entity/Cue.h"
#include "app/views/MainScene.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace game {

using eng::Vec2;

namespace {

// The first level's cue angle, degrees.
constexpr float kLevel1StartAngle = 172;
// The tap hints of levels 4 and 5, table coordinates.
constexpr Vec2 kLevel4TapHint{340, 580};
constexpr Vec2 kLevel5TapHint{950, 580};

// Hands over the table's balls (up to 153), lines (200) and cue (220), below
// the match prompts.
constexpr float kTableHintZ = 250;

constexpr float kHandScale = 0.5f;
constexpr float kHandPause = 0.4f;  // seconds at the target before jumping back

// The hand moves from `from` to `to` over `seconds`, waits, jumps back, forever.
eng::NodePtr addHand(eng::Node* table, const char* name, Vec2 from, Vec2 to, float seconds, float scaleX) {
  auto hand = eng::Sprite::create("game/hand1.png");
  hand->setName(name);
  hand->setScaleX(scaleX);
  hand->setScaleY(kHandScale);
  hand->setPosition(from);
  hand->setGlobalZOrder(kTableHintZ);
  hand->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::MoveTo::create(seconds, to), eng::DelayTime::create(kHandPause), eng::MoveTo::create(0, from))));
  table->addChild(hand);
  return hand;
}

void removeAll(eng::Node* parent, const char* name) {
  if (!parent) return;
  while (parent->getChildByName(name)) parent->removeChildByName(name);
}

// The force hint: the last step of every lesson, on the left under the force control.
void addForceHint() {
  MainScene* screen = MainScene::self_;
  if (!screen || !screen->Table) return;
  removeAll(screen->Table.get(), "handShowLidu");
  addHand(screen->Table.get(), "handShowLidu", {10, 450}, {10, 150}, 1.0f, kHandScale);
}

// The hooks are class-wide; they reach the running match screen through
// self_, so a hook left behind by a closed screen does nothing.
void wireHooks() {
  PlayerSelf::onWheelHint = [] {
    if (MainScene::self_) MainScene::self_->addHandShowJiaodu();
  };
  PlayerSelf::onForceHint = [] { addForceHint(); };
  GasserBtn::onForceHint = [] { addForceHint(); };
}

}  // namespace

std::optional<float> MainScene::addTutorial() {
  auto& m = G().match;
  m.isTutorial = false;
  if (m.cur_mode != mode_level) return std::nullopt;
  wireHooks();
  switch (m.curLevel) {
    case Tutorial1:
      m.isTutorial = true;
      addHandShowHua();
      if (Table::Cue) Table::Cue->setAngle(kLevel1StartAngle);
      return kLevel1StartAngle;
    case Tutorial2:
    case Tutorial3:
      m.isTutorial = true;
      if (Gasserbtn) Gasserbtn->addHandShow(m.curLevel);
      return std::nullopt;
    case Tutorial4:
      m.isTutorial = true;
      addHandShow2(kLevel4TapHint, Tutorial4);
      return std::nullopt;
    case Tutorial5:
      m.isTutorial = true;
      addHandShow2(kLevel5TapHint, Tutorial5);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// [SECTION] tutorial ---------------------------------------------------------------------------------------

void MainScene::addHandShowHua() {
  if (!Table) return;
  removeAll(Table.get(), "handShowhua");
  removeAll(Table.get(), "whiteLine");
  // The guide line shows where the swipe should bring the cue; under the balls.
  auto line = eng::Sprite::create("game/white_line.png");
  line->setName("whiteLine");
  line->setPosition(365, 243);
  line->setRotation(50);
  line->setScaleY(0.8f);
  Table->addChild(line);
  addHand(Table.get(), "handShowhua", {300, 280}, {300, 160}, 0.5f, kHandScale);
}

void MainScene::addHandShowJiaodu() {
  if (!Table) return;
  removeAll(Table.get(), "handShowJiao");
  // Mirrored: the finger points right, at the wheel beside the table.
  addHand(Table.get(), "handShowJiao", {1100, 350}, {1100, 250}, 1.0f, -kHandScale);
}

void MainScene::addHandShow2(Vec2 point, int level) {
  if (Table) Table->addHandShow2(point, level);
}

}  // namespace game

#include "app/entity/GasserBtn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/data/Geometry.h"
#include "app/data/Globals.h"
#include "app/data/tq_billiardlanguage.h"
#include "app/entity/Table.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace game {

using eng::Vec2;

namespace {

// The tag of the panel's own moves on the face and the angle tool, so that a
// new move replaces the old without touching anything else running on them.
constexpr int kPanelMoveTag = 731;

// Seconds.
constexpr float kPop = 0.1f;
constexpr float kSwap = 0.2f;
constexpr float kClose = 0.1f;

// Panel space: where a tap picks up the small tool, and where the full-size
// angle tool takes the finger.
constexpr float kSmallToolHalf = 72;       // the small angle tool's square, 144 wide
constexpr float kSmallFaceMinX = 990, kSmallFaceMaxX = 1134;
constexpr float kSmallFaceMinY = 260, kSmallFaceMaxY = 404;
constexpr float kAngleToolHalf = 182;      // the full-size tool's square, 364 wide
// Where the tools leave to when the panel closes (y only).
constexpr float kFaceClosedY = 150;
constexpr float kToolClosedY = 0;

bool inSquare(Vec2 p, Vec2 centre, float half) {
  return std::fabs(p.x - centre.x) <= half && std::fabs(p.y - centre.y) <= half;
}

bool shows(eng::Node* parent, const char* name) { return parent && parent->getChildByName(name); }

void removeNamed(eng::Node* parent, const char* name) {
  if (!parent) return;
  while (parent->getChildByName(name)) parent->removeChildByName(name);
}

// Outside a tutorial stroke every input counts; inside, only the one whose
// hint is shown.
bool allowed(eng::Node* hintParent, const char* hint) {
  return !G().match.isTutorial || shows(hintParent, hint);
}

// The elevation as the angle tool writes it: its whole degrees, without
// losing one to the rounding of a touch's transform (44.99998 is 45).
int wholeDegrees(float elevation) { return int(std::floor(elevation + 1e-3f)); }

void moveTagged(eng::Node* node, const eng::ActionPtr& action) {
  if (!node) return;
  node->stopAllActionsByTag(kPanelMoveTag);
  action->setTag(kPanelMoveTag);
  node->runAction(action);
}

}  // namespace

// [SECTION] set-up ---------------------------------------------------------------------------

void GasserBtn::initBtn(eng::Node* button, eng::Node* panel, eng::Node* mainScene) {
  button_ = button ? button->weak_from_this() : std::weak_ptr<eng::Node>();
  panel_ = panel ? panel->weak_from_this() : std::weak_ptr<eng::Node>();
  mainScene_ = mainScene ? mainScene->weak_from_this() : std::weak_ptr<eng::Node>();
  tool_ = Tool::None;
  closing_ = false;

  std::weak_ptr<GasserBtn> weak = weak_from_this();
  set_touch_end(button, [weak](eng::ui::Widget* w) {
    // A finger that slid off the button before lifting changed its mind.
    if (!w->hitTest(w->getTouchEndPosition())) return;
    if (auto self = weak.lock()) self->toGasser();
  });
  if (panel) {
    UI::moveCenter(panel);
    panel->setVisible(false);
  }
  if (eng::Node* f = face()) {
    f->setPosition(kInUseAt);
    f->setVisible(false);
  }
  if (eng::Node* t = angleTool()) {
    t->setPosition(kSmallAngleToolAt);
    t->setVisible(false);
  }
  setGasserPos(buttonMarkerFor(G().match.gasserPoint), -G().match.gasserAngle);
  // The table's tap hint of levels 4 and 5 hands on to this button's hint.
  Table::onTutorialTap = [weak](int level) {
    if (auto self = weak.lock()) self->addHandShow(level);
  };
}

eng::Node* GasserBtn::face() const {
  eng::Node* p = panel();
  return p ? p->getChildByName("gasser") : nullptr;
}

eng::Node* GasserBtn::angleTool() const {
  eng::Node* p = panel();
  return p ? p->getChildByName("angle_tool") : nullptr;
}

// [SECTION] panel ------------------------------------------------------------------------------

bool GasserBtn::isOpen() const {
  eng::Node* p = panel();
  return p && p->isVisible();
}

void GasserBtn::toGasser() {
  const MatchState& m = G().match;
  if (m.cur_player != player_people || m.isWorldRun) return;
  if (auto screen = mainScene_.lock(); screen && screen->getChildByTag(kResultDialogTag)) return;
  eng::Node* b = button();
  if (!allowed(b, "handShow")) return;
  eng::Node* p = panel();
  if (!p) return;

  AudioUtil::btnpressEffect();
  closing_ = false;
  tool_ = Tool::Face;
  p->setVisible(true);

  std::weak_ptr<GasserBtn> weak = weak_from_this();
  set_touch(
      p,
      [weak](eng::ui::Widget* w) {
        if (auto self = weak.lock()) self->setGasser_touch(w->getTouchBeganPosition());
      },
      [weak](eng::ui::Widget* w) {
        if (auto self = weak.lock()) self->setGasser_move(w->getTouchMovePosition());
      },
      [weak](eng::ui::Widget* w) {
        if (auto self = weak.lock()) self->setGasser_end(w->getTouchEndPosition());
      });

  if (eng::Node* f = face()) {
    f->setVisible(true);
    if (eng::Node* marker = f->getChildByName("redpoint")) marker->setPosition(kFaceCentre + m.gasserPoint);
    f->setPosition(kInUseAt);
    f->setScale(0.9f);
    moveTagged(f, eng::Sequence::create(eng::ScaleTo::create(kPop, 1.1f), eng::ScaleTo::create(kPop, 1.0f)));
  }
  if (eng::Node* t = angleTool()) {
    t->stopAllActionsByTag(kPanelMoveTag);
    t->setVisible(true);
    t->setPosition(kSmallAngleToolAt);
    t->setScale(kSmallScale);
    showAngle(m.gasserAngle);
  }

  // The tutorial's button hint has done its job; the face hint follows it.
  if (shows(b, "handShow")) {
    removeNamed(b, "handShow");
    addHandShow2();
    if (Table::self_) Table::self_->removeTutorialLine();
    removeNamed(b, "charDialog");
  }
}

bool GasserBtn::isShowLayer() {
  if (!isOpen()) return false;
  if (closing_) return true;
  eng::Node* p = panel();
  if (G().match.isTutorial) {
    if (!shows(p, "handShowTouch")) return true;
    // The close hint has done its job; the force hint follows it.
    removeNamed(p, "handShowTouch");
    removeNamed(p, "touchAction");
    if (onForceHint) onForceHint();
  }
  closePanel();
  return true;
}

void GasserBtn::closePanel() {
  closing_ = true;
  tool_ = Tool::None;
  std::weak_ptr<GasserBtn> weak = weak_from_this();
  auto finish = [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->closing_ = false;
    if (eng::Node* p = self->panel()) p->setVisible(false);
    self->setGasserPos(buttonMarkerFor(G().match.gasserPoint), -G().match.gasserAngle);
  };
  eng::Node* t = angleTool();
  if (t) moveTagged(t, eng::MoveTo::create(kClose, {t->getPositionX(), kToolClosedY}));
  eng::Node* f = face();
  if (!f) {
    finish();
    return;
  }
  moveTagged(f, eng::Sequence::create(eng::MoveTo::create(kClose, {f->getPositionX(), kFaceClosedY}),
                                      eng::CallFunc::create(finish)));
}

void GasserBtn::showTool(Tool tool) {
  tool_ = tool;
  const bool faceInUse = tool == Tool::Face;
  if (eng::Node* f = face())
    moveTagged(f, eng::Spawn::create(eng::ScaleTo::create(kSwap, faceInUse ? 1.0f : kSmallScale),
                                     eng::MoveTo::create(kSwap, faceInUse ? kInUseAt : kSmallFaceAt)));
  if (eng::Node* t = angleTool())
    moveTagged(t, eng::Spawn::create(eng::ScaleTo::create(kSwap, faceInUse ? kSmallScale : 1.0f),
                                     eng::MoveTo::create(kSwap, faceInUse ? kSmallAngleToolAt : kInUseAt)));
}

// [SECTION] touches ------------------------------------------------------------------------------

void GasserBtn::setGasser_touch(Vec2 world) {
  eng::Node* p = panel();
  if (!p || tool_ == Tool::None || closing_) return;
  const Vec2 at = p->convertToNodeSpace(world);
  eng::Node* f = face();
  eng::Node* t = angleTool();

  if (tool_ == Tool::Face && inSquare(at, kSmallAngleToolAt, kSmallToolHalf)) {
    if (!allowed(t, "handAngleShowTouch")) return;
    // The tap hint has done its job; the elevation hint follows it.
    const bool guided = shows(t, "handAngleShowTouch");
    removeNamed(t, "handAngleShowTouch");
    removeNamed(t, "touchAction");
    if (guided) addHandShow3();
    showTool(Tool::AngleTool);
    return;
  }
  if (tool_ == Tool::AngleTool && at.x >= kSmallFaceMinX && at.x <= kSmallFaceMaxX && at.y >= kSmallFaceMinY &&
      at.y <= kSmallFaceMaxY) {
    if (allowed(f, "handShow2")) showTool(Tool::Face);
    return;
  }
  if (tool_ == Tool::Face && at.distance(kInUseAt) < kSpinRadius) {
    if (allowed(f, "handShow2")) setGasserPoint(at);
    return;
  }
  if (tool_ == Tool::AngleTool && inSquare(at, kInUseAt, kAngleToolHalf)) {
    if (allowed(t, "handShow3")) setAngelTool(world);
    return;
  }
  isShowLayer();
}

void GasserBtn::setGasser_move(Vec2 world) {
  eng::Node* p = panel();
  if (!p || tool_ == Tool::None || closing_) return;
  const Vec2 at = p->convertToNodeSpace(world);
  // Sliding off the face keeps the last point inside it.
  if (tool_ == Tool::Face && at.distance(kInUseAt) < kSpinRadius) {
    if (allowed(face(), "handShow2")) setGasserPoint(at);
  } else if (tool_ == Tool::AngleTool && inSquare(at, kInUseAt, kAngleToolHalf)) {
    if (allowed(angleTool(), "handShow3")) setAngelTool(world);
  }
}

void GasserBtn::setGasser_end(Vec2 world) {
  (void)world;
  // Only a guided stroke checks the release (against the level's target);
  // outside a tutorial a release changes nothing.
  if (G().match.isTutorial && !closing_) checkTutorialRelease();
}

void GasserBtn::checkTutorialRelease() {
  MatchState& m = G().match;
  const Lesson* lesson = m.cur_mode == mode_level ? lessonFor(m.curLevel) : nullptr;
  if (!lesson) return;
  eng::Node* f = face();
  eng::Node* t = angleTool();
  if (tool_ == Tool::Face && shows(f, "handShow2")) {
    const Vec2 d = m.gasserPoint - lesson->spinTarget;
    if (std::fabs(d.x) > kSpinSnap || std::fabs(d.y) > kSpinSnap) return;
    setGasserPoint(kInUseAt + lesson->spinTarget);
    removeNamed(f, "handShow2");
    if (lesson->raisesCue) addAngleTouch(kAngleTouchAt);
    else addHandTouch(kCloseHintAt);
    return;
  }
  // The tool must have finished growing: a release during the swap is not yet on it.
  if (tool_ == Tool::AngleTool && shows(t, "handShow3") && t->getScale() > 0.99f) {
    if (m.gasserAngle <= kElevationLow || m.gasserAngle >= kElevationHigh) return;
    m.gasserAngle = kElevationTarget;
    showAngle(kElevationTarget);
    removeNamed(t, "handShow3");
    addHandTouch(kCloseHintAt);
  }
}

// [SECTION] globals from a touch -----------------------------------------------------------------

void GasserBtn::setGasserPoint(Vec2 panelPoint) {
  G().match.gasserPoint = panelPoint - kInUseAt;
  // Placed from the spin itself, so the marker and the spin agree even while
  // the face is still growing.
  if (eng::Node* f = face())
    if (eng::Node* marker = f->getChildByName("redpoint")) marker->setPosition(kFaceCentre + G().match.gasserPoint);
}

void GasserBtn::setAngelTool(Vec2 world) {
  eng::Node* t = angleTool();
  if (!t) return;
  const Vec2 d = t->convertToNodeSpace(world) - kAnglePivot;
  const float direction = std::clamp(GetDegressFromXY(d.x, d.y), -kMaxElevation, 0.0f);
  G().match.gasserAngle = 0.0f - direction;  // never -0
  showAngle(G().match.gasserAngle);
}

void GasserBtn::showAngle(float elevation) {
  eng::Node* t = angleTool();
  if (!t) return;
  if (eng::Node* needle = t->getChildByName("red_angle")) needle->setRotation(-elevation);
  UI::setNodeString(t->getChildByName("angleText"), std::to_string(wholeDegrees(elevation)));
}

// [SECTION] markers -------------------------------------------------------------------------------

void GasserBtn::setGasserPos(Vec2 marker, float needleRotation) {
  eng::Node* b = button();
  if (!b) return;
  if (eng::Node* point = b->getChildByName("redpoint")) point->setPosition(marker);
  if (eng::Node* needle = b->getChildByName("gangle")) needle->setRotation(needleRotation);
}

Vec2 GasserBtn::buttonMarkerFor(Vec2 gasserPoint) {
  return kButtonCentre + gasserPoint * (kButtonRadius / kFaceCentre.x);
}

void GasserBtn::resetRedPos() {
  G().match.gasserAngle = 0;
  setGasserPos(kButtonCentre, 0);
}

// [SECTION] the computer's spin --------------------------------------------------------------------

void GasserBtn::setGasserbtnPoint() {
  MatchState& m = G().match;
  m.gasserPoint = {float(eng::randomInt(-kComputerSpin, kComputerSpin)),
                   float(eng::randomInt(-kComputerSpin, kComputerSpin))};
  setGasserPos(buttonMarkerFor(m.gasserPoint), -m.gasserAngle);
}

// [SECTION] tutorial ------------------------------------------------------------------------------

std::function<void()> GasserBtn::onForceHint;

namespace {

// Chat bubbles and hands on the spin button sit over the table (which is
// drawn after the button), so they take the match prompts' global z.
constexpr float kButtonHintZ = 900;

constexpr float kHandScale = 0.5f;
// Seconds: a hand's run to its target, the pause there, a rocking turn.
constexpr float kHandRun = 1.0f;
constexpr float kHandPause = 0.4f;
constexpr float kRock = 0.7f;
// The button hand's nudge towards the button, button space, out and back.
constexpr Vec2 kButtonHandAt{-20, 0};
constexpr Vec2 kButtonHandTo{-70, -50};
constexpr float kButtonHandRun = 0.5f;
// The elevation hand, angle tool space.
constexpr Vec2 kElevationHandFrom{260, 80};
constexpr Vec2 kElevationHandTo{260, 250};
// A chat bubble longer than this many seconds stays until removed.
constexpr float kPermanentBubble = 1000;

eng::NodePtr hand(const char* name, Vec2 at, float rotation, float sx, float sy) {
  auto h = eng::Sprite::create("game/hand1.png");
  h->setName(name);
  h->setPosition(at);
  h->setRotation(rotation);
  h->setScaleX(sx);
  h->setScaleY(sy);
  return h;
}

// Move to the target, wait, jump back to `backTo`, forever.
eng::ActionPtr runAndBack(Vec2 to, Vec2 backTo, float seconds) {
  return eng::RepeatForever::create(eng::Sequence::create(
      eng::MoveTo::create(seconds, to), eng::DelayTime::create(kHandPause), eng::MoveTo::create(0, backTo)));
}

// Turn to `to` degrees, wait, jump back to `from`, forever.
eng::ActionPtr rock(float from, float to) {
  return eng::RepeatForever::create(eng::Sequence::create(
      eng::RotateTo::create(kRock, to), eng::DelayTime::create(kHandPause), eng::RotateTo::create(0, from)));
}

eng::NodePtr finger(Vec2 at, float scale) {
  auto f = eng::Sprite::create("game/touchAction/finger_1.png");
  f->setName("touchAction");
  f->setScale(scale);
  f->setPosition(at);
  f->runAction(eng::RepeatForever::create(UI::createTouchAction()));
  return f;
}

}  // namespace

const GasserBtn::Lesson* GasserBtn::lessonFor(int level) {
  static const Lesson lessons[] = {
      {Tutorial2, 190, {-500, -20}, {280, 230}, {280, 230}, {280, 60}, 0, {0, -180}, false},
      {Tutorial3, 192, {-500, -20}, {280, 230}, {280, 230}, {280, 350}, 60, {0, 170}, false},
      {Tutorial4, 196, {-500, -120}, {260, 160}, {280, 160}, {430, 160}, 90, {175, -5}, false},
      {Tutorial5, 198, {-900, 0}, {280, 230}, {280, 230}, {340, 100}, 0, {78, -150}, true},
  };
  for (const Lesson& l : lessons)
    if (l.level == level) return &l;
  return nullptr;
}

void GasserBtn::addHandShow(int level) {
  eng::Node* b = button();
  const Lesson* lesson = lessonFor(level);
  if (!b || !lesson) return;
  removeTutorial();
  auto h = hand("handShow", kButtonHandAt, -60, -kHandScale, kHandScale);
  h->setGlobalZOrder(kButtonHintZ);
  h->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveTo::create(kButtonHandRun, kButtonHandTo),
                                                                eng::MoveTo::create(kButtonHandRun, kButtonHandAt))));
  b->addChild(h);
  std::vector<std::string> lines = Split(dtq_language(lesson->chatText), "|").value_or(std::vector<std::string>{});
  auto bubble = UI::creatChatDialog(lines, kPermanentBubble, lesson->chatAt, true);
  bubble->setName("charDialog");
  bubble->setGlobalZOrder(kButtonHintZ);
  b->addChild(bubble);
}

void GasserBtn::addHandShow2() {
  eng::Node* f = face();
  const MatchState& m = G().match;
  const Lesson* lesson = m.cur_mode == mode_level ? lessonFor(m.curLevel) : nullptr;
  if (!f || !lesson) return;
  removeNamed(f, "handShow2");
  auto h = hand("handShow2", lesson->handFrom, lesson->handRotation, kHandScale, kHandScale);
  h->runAction(runAndBack(lesson->handTo, lesson->handBackTo, kHandRun));
  f->addChild(h);
}

void GasserBtn::addHandShow3() {
  eng::Node* t = angleTool();
  if (!t) return;
  removeNamed(t, "handShow3");
  auto h = hand("handShow3", kElevationHandFrom, 0, kHandScale, kHandScale);
  h->runAction(runAndBack(kElevationHandTo, kElevationHandFrom, kHandRun));
  t->addChild(h);
}

void GasserBtn::addHandTouch(Vec2 point) {
  eng::Node* p = panel();
  if (!p) return;
  removeNamed(p, "handShowTouch");
  auto h = hand("handShowTouch", point, 20, kHandScale, kHandScale);
  h->runAction(rock(20, -30));
  p->addChild(h);
  addTouchAction(point);
}

void GasserBtn::addAngleTouch(Vec2 point) {
  eng::Node* t = angleTool();
  if (!t) return;
  removeNamed(t, "handAngleShowTouch");
  removeNamed(t, "touchAction");
  // Drawn on the small tool (scale 0.4), so the hand and finger are large in its space.
  auto h = hand("handAngleShowTouch", point, 20, 1.25f, 1.25f);
  h->runAction(rock(20, -30));
  t->addChild(h);
  t->addChild(finger({point.x - 80, point.y - 80}, 2));
}

void GasserBtn::addTouchAction(Vec2 point) {
  eng::Node* p = panel();
  if (!p) return;
  removeNamed(p, "touchAction");
  p->addChild(finger({point.x - 40, point.y - 40}, 0.8f));
}

void GasserBtn::removeTutorial() {
  eng::Node* b = button();
  removeNamed(b, "handShow");
  removeNamed(b, "charDialog");
  // The panel's hints of an unfinished lesson go with it.
  removeNamed(face(), "handShow2");
  removeNamed(angleTool(), "handShow3");
  removeNamed(angleTool(), "handAngleShowTouch");
  removeNamed(angleTool(), "touchAction");
  removeNamed(panel(), "handShowTouch");
  removeNamed(panel(), "touchAction");
}

}  // namespace game

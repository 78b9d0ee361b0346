/*
 * Turns touches on the table, the force bar and the wheel into a cue angle, a spot for the cue
 * ball and a strength handed to Table::cueShot. init binds the nodes and handlers; a gesture then
 * runs through its began, moved and ended or cancelled handlers, which keep its state in members
 * between calls. The flag moveWhite links the controls: while it is true, table drags move the
 * ball instead of the cue, and strikeAt makes no stroke. The automation entries at the end check
 * their input, report a refusal as text and otherwise run the same private steps as the touches.
 */
#include "app/entity/PlayerSelf.h"

#include <algorithm>
#include <cmath>

#include "app/data/Geometry.h"
#include "app/data/Globals.h"
#include "app/entity/Ball.h"
#include "app/entity/Cue.h"
#include "app/entity/GasserBtn.h"
#include "app/entity/Table.h"
#include "app/entity/TableRules.h"
#include "app/util/AudioUtil.h"
#include "app/util/CoreHelpers.h"
#include "app/util/UI.h"
#include "engine/core/Director.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace game {

using eng::Vec2;

// Shared by all instances and empty until assigned; both call sites test them first, so a lesson
// step still completes without them.
std::function<void()> PlayerSelf::onWheelHint;
std::function<void()> PlayerSelf::onForceHint;

namespace {

// Names of the tutorial's hints on the table that the controls look for.
constexpr const char* kForceHint = "handShowLidu";
// The swipe and wheel hints double as lesson state: a handler looks for its hint among the table's
// children, and removing the hint ends that step.
constexpr const char* kSwipeHint = "handShowhua";
constexpr const char* kSwipeLine = "whiteLine";
constexpr const char* kWheelHint = "handShowJiao";

double now() { return eng::Director::getInstance().getTotalTime(); }

// dynamic_cast turns a null or a node of another type into null, so callers may pass an unbound
// bar.
void setBar(eng::Node* bar, float percent) {
  if (auto* lb = dynamic_cast<eng::ui::LoadingBar*>(bar)) lb->setPercent(percent);
  else if (auto* pt = dynamic_cast<eng::ProgressTimer*>(bar)) pt->setPercentage(percent);
}

}  // namespace

// [SECTION] placing areas ------------------------------------------------------------

Vec2 PlacingArea::limit(int kind, Vec2 p) {
  if (kind <= 0) return p;
  p.x = std::max(p.x, kMinX);
  p.y = std::clamp(p.y, kMinY, kMaxY);
  // Kinds other than 1 share the wide right edge: (500, 40) becomes (300, 82) for kind 1 but (500,
  // 82) for kind 2.
  p.x = std::min(p.x, kind == 1 ? kHeadStringMaxX : kAnywhereMaxX);
  if (kind == 3) pointInalVidSnokerFaqiu(p);
  return p;
}

// [SECTION] set-up -------------------------------------------------------------------

PlayerSelf::PlayerSelf(std::optional<int> headimage) : Player(player_people, headimage) {}

// A wheel gesture cut short by the teardown never reaches wheelEnded, so its last click is stopped
// here.
PlayerSelf::~PlayerSelf() {
  if (clickId_) AudioUtil::stopEffect(*clickId_);
}

// Shared ownership matters: init takes weak_from_this, which is empty unless a shared_ptr owns the
// player, and then the handlers would do nothing.
PlayerSelfPtr PlayerSelf::create(std::optional<int> headimage) {
  auto p = std::make_shared<PlayerSelf>(headimage);
  p->setTable(&TableRules::instance());
  return p;
}

// A node that is not a Table leaves table_ null while the touch handlers are still bound to it,
// which is why the handlers test table_ before use.
void PlayerSelf::init(eng::Node* table, eng::Node* forceBtn_, eng::Node* anglePanel, eng::Node* forceInfo) {
  table_ = dynamic_cast<game::Table*>(table);
  forceBtn = forceBtn_;
  forceLb = forceBtn ? forceBtn->getChildByName("forceLb") : nullptr;
  forceCue = forceBtn ? get_child(forceBtn, "cuepanel.cue") : nullptr;
  // The layout nests the wheel in a panel of the same name; accept the wheel itself too.
  angleBtn = anglePanel ? anglePanel->getChildByName("angleBtn") : nullptr;
  if (!angleBtn) angleBtn = anglePanel;
  calibration[0] = angleBtn ? angleBtn->getChildByName("calibration_1") : nullptr;
  calibration[1] = angleBtn ? angleBtn->getChildByName("calibration_2") : nullptr;
  forceinfo = forceInfo;
  forceInfoBar = forceinfo ? forceinfo->getChildByName("force") : nullptr;
  forceInfoNum = forceinfo ? forceinfo->getChildByName("forcenum") : nullptr;

  setBar(forceLb, 0);
  setBar(forceInfoBar, 0);
  if (forceinfo) {
    forceinfo->setLocalZOrder(kForceInfoZ);
    forceinfo->setVisible(false);
  }

  // The controls outlive no match screen, but a handler may still fire while
  // the screen is torn down: hold the player weakly.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  // Pairs a handler with the widget getter that supplies its touch point. The locked pointer keeps
  // the player alive until the handler returns, and the downcast holds because the weak pointer
  // was taken from this object.
  auto on = [weak](void (PlayerSelf::*fn)(Vec2), Vec2 (eng::ui::Widget::*pos)() const) {
    return [weak, fn, pos](eng::ui::Widget* w) {
      auto self = weak.lock();
      if (self) (static_cast<PlayerSelf*>(self.get())->*fn)((w->*pos)());
    };
  };
  using W = eng::ui::Widget;
  set_touch(forceBtn, on(&PlayerSelf::forceBegan, &W::getTouchBeganPosition),
            on(&PlayerSelf::forceMoved, &W::getTouchMovePosition),
            on(&PlayerSelf::forceEnded, &W::getTouchEndPosition),
            on(&PlayerSelf::forceCancelled, &W::getTouchEndPosition));
  set_touch(table, on(&PlayerSelf::tableBegan, &W::getTouchBeganPosition),
            on(&PlayerSelf::tableMoved, &W::getTouchMovePosition),
            on(&PlayerSelf::tableEnded, &W::getTouchEndPosition),
            on(&PlayerSelf::tableCancelled, &W::getTouchEndPosition));
  // End and cancel share a handler because the wheel has nothing to commit on release: the cue has
  // already turned during the moves.
  set_touch(angleBtn, on(&PlayerSelf::wheelBegan, &W::getTouchBeganPosition),
            on(&PlayerSelf::wheelMoved, &W::getTouchMovePosition),
            on(&PlayerSelf::wheelEnded, &W::getTouchEndPosition),
            on(&PlayerSelf::wheelEnded, &W::getTouchEndPosition));

  score = 0;
  if (Home) {
    if (auto* t = Home->getChildByName<eng::ui::Text>("score_player")) scoreText = t;
    nameText = Home->getChildByName<eng::ui::Text>("name_play");
  }
  if (scoreText) scoreText->setString("0");
  if (nameText) nameText->setString(G().player.UserName);
}

// [SECTION] turn ---------------------------------------------------------------------

bool PlayerSelf::acceptsInput() {
  const auto& m = G().match;
  return m.cur_player == player_people && !m.isWorldRun && !Table::ball_doing &&
         Table::ForcePercent == 0;
}

// The order matters: an unfinished placing is dropped, the cue moves to the ball, then it is
// aimed, and only then is the path predicted, so the line matches the final position and angle.
void PlayerSelf::turnSelfDoing(bool whiteDropped, std::optional<float> cueAngle) {
  if (Table::MainScene) Table::MainScene->setBtnShow(true);
  game::Cue* cue = Table::Cue;
  Ball* white = Table::whiteball;
  if (moveWhite) {
    // A placing left over a ball when the last turn ended (its timer struck):
    // drop it, or the force control would stay locked for the whole turn.
    moveWhite = false;
    if (white) {
      white->setMask(1);
      if (white->wbTishi) white->wbTishi->setVisible(false);
      if (white->wbTishino) white->wbTishino->setVisible(false);
    }
  }
  if (cue) {
    cue->setShow(true);
    if (white && !whiteDropped) cue->setPos(white->getPositionX(), white->getPositionY());
  }
  // The first visit counts as 1; checkGame_mode8 compares shotNum with 1 to recognise a clearance
  // in one visit.
  if (shotNum == 0) shotNum = 1;
  if (cue) {
    // A given angle wins over the nearest ball; with neither, the cue is not re-aimed here.
    if (cueAngle) {
      cue->setAngle(*cueAngle);
    } else if (auto near = getNearMyBall(); near && white) {
      cue->setCueAngle(white->getPositionX(), white->getPositionY(), near->pos);
    }
    cue->setCue(G().player.curCue);
  }
  if (table_ && !whiteDropped) {
    table_->pathPredict();
    table_->pathPredictDelay();
  }
  if (table_) table_->doTishi();
  if (G().match.cur_mode == mode_singS) {
    if (mainScene)
      if (Player* other = mainScene->getAnotherPlayer()) other->hideSnokerHomeBall();
    showSnokerHomeBall(G().match.curGoalNum);
  }
  Player::turnSelfDoing(whiteDropped, cueAngle);
}

void PlayerSelf::redraw() {
  if (table_) table_->pathPredict();
}

// The ball's position is in its parent's space while touches are in world space, so it is
// converted before the two are combined. A ball without a parent has its position taken as world
// space.
Vec2 PlayerSelf::whiteWorld() const {
  Ball* white = Table::whiteball;
  if (!white) return {};
  eng::Node* parent = white->getParent();
  return parent ? parent->convertToWorldSpace(white->getPosition()) : white->getPosition();
}

// [SECTION] force control -------------------------------------------------------------

float PlayerSelf::forcePercentAt(Vec2 world) const {
  if (!forceLb) return 0;
  const float x = forceLb->convertToNodeSpace(world).x;
  // With 400 points for full strength, x = 100 gives 25 percent, x = 500 is held at 100 and x =
  // -20 at 0.
  return std::clamp(x / kForceBarLength * 100.0f, 0.0f, 100.0f);
}

void PlayerSelf::showForce(float percent, float barX) {
  setBar(forceLb, percent);
  setBar(forceInfoBar, percent);
  // The strength in numbers too, whole percent, as the finger pulls.
  UI::setNodeString(forceInfoNum, std::to_string(int(std::lround(percent))) + "%");
  // barX is not clamped: 100 puts the picture at -100, -30 leaves it at 0, and beyond 400 the
  // picture keeps sliding although the percentage stays at 100.
  if (forceCue) forceCue->setPositionY(std::min(0.0f, -barX));
  if (table_) table_->cuePumping(percent);
}

// Resets only the widgets; the stick on the table is put back by cuePumping(0) or taken over by
// cueShot.
void PlayerSelf::resetForceControl() {
  setBar(forceLb, 0);
  setBar(forceInfoBar, 0);
  if (forceCue) forceCue->setPositionY(0);
}

bool PlayerSelf::tutorialForceBlocked() const {
  if (!G().match.isTutorial) return false;
  return !table_ || !table_->getChildByName(kForceHint);
}

void PlayerSelf::forceBegan(Vec2 world) {
  // Cleared even when the touch is refused, so a later cancel cannot strike from a point of an
  // earlier gesture.
  forceLastMoved_.reset();
  if (!acceptsInput() || tutorialForceBlocked()) return;
  if (forceinfo) forceinfo->setVisible(true);
  const float x = forceLb ? forceLb->convertToNodeSpace(world).x : 0;
  showForce(forcePercentAt(world), x);
}

void PlayerSelf::forceMoved(Vec2 world) {
  if (!acceptsInput() || tutorialForceBlocked()) return;
  forceLastMoved_ = world;
  const float x = forceLb ? forceLb->convertToNodeSpace(world).x : 0;
  showForce(forcePercentAt(world), x);
}

void PlayerSelf::forceEnded(Vec2 world) {
  if (!acceptsInput() || tutorialForceBlocked()) {
    forceLastMoved_.reset();
    return;
  }
  forceLastMoved_.reset();
  strikeAt(forcePercentAt(world));
}

void PlayerSelf::forceCancelled(Vec2 world) {
  (void)world;
  const std::optional<Vec2> last = forceLastMoved_;
  forceLastMoved_.reset();
  // A cancel after an accepted move strikes at the last moved point, like a release there. Without
  // such a move there is no strength to use, and the controls just return to rest.
  if (last && acceptsInput()) {
    strikeAt(forcePercentAt(*last));
    return;
  }
  if (forceinfo) forceinfo->setVisible(false);
  resetForceControl();
  if (table_ && acceptsInput()) table_->cuePumping(0);
}

// Callers check acceptsInput first. In a lesson 79.5 percent only puts the stick back and 80
// strikes; elsewhere anything above 0 does.
void PlayerSelf::strikeAt(float percent) {
  if (forceinfo) forceinfo->setVisible(false);
  const bool tooWeak = percent <= 0 || (G().match.isTutorial && percent < kTutorialMinPercent);
  if (tooWeak || moveWhite) {
    // No stroke: the stick goes back against the ball.
    if (table_) table_->cuePumping(0);
  } else if (table_) {
    // A bank shot's steering left by the computer's last stroke is not the
    // person's.
    if (Table::whiteball) Table::whiteball->goalPoint.reset();
    table_->cueShot(percent);
    // The stroke uses up the ball in hand, and the turn's countdown stops with it.
    setMoveWhite(0);
    stopProgressTime();
  }
  resetForceControl();
}

// [SECTION] table ---------------------------------------------------------------------

void PlayerSelf::tableBegan(Vec2 world) {
  // A drag released over a ball leaves the placing unfinished: the next touch
  // on the cue ball picks it up again; any other touch is ignored, so the
  // person never aims or strikes from an overlapping spot.
  const bool unfinished = moveWhite;
  if (!acceptsInput()) return;
  touchStart_ = touchPrev_ = world;
  touchStartTime_ = now();
  // In a lesson the touch goes to the table's own check and never picks up the cue ball.
  if (G().match.isTutorial) {
    if (table_) table_->checkTutorialTouch(world);
    return;
  }
  Ball* white = Table::whiteball;
  if (isMoveWhite <= 0 || !white) return;
  eng::Node* parent = white->getParent();
  const Vec2 p = parent ? parent->convertToNodeSpace(world) : world;
  // The box is in the parent's space, hence the converted touch. Moving the origin by the margin
  // means the size must grow by twice as much: a box from 100 to 130 accepts 80 to 150.
  eng::Rect box = white->getBoundingBox();
  box.origin.x -= kGrabMargin;
  box.origin.y -= kGrabMargin;
  box.size.width += 2 * kGrabMargin;
  box.size.height += 2 * kGrabMargin;
  const bool onBall = p.x >= box.minX() && p.x <= box.maxX() && p.y >= box.minY() && p.y <= box.maxY();
  if (onBall) {
    beginPlacing();
  } else if (unfinished) {
    touchStartTime_ = -1;  // neither a tap nor a drag of the cue
  }
}

// The cue ball must exist: it is used here untested, and both callers have checked it.
void PlayerSelf::beginPlacing() {
  Ball* white = Table::whiteball;
  moveWhite = true;
  if (Table::Cue) Table::Cue->setShow(false);
  if (table_) table_->showTishiQu(isMoveWhite);
  if (white->wbTishi) white->wbTishi->setVisible(true);
  white->setMask(2);
  // Together with touchStart_ this lets a drag move the ball by the finger's offset, so it does
  // not jump to the fingertip.
  placeStartBall_ = white->getPosition();
}

void PlayerSelf::endPlacing() {
  Ball* white = Table::whiteball;
  if (table_) table_->removeTishiQu(isMoveWhite);
  moveWhite = false;
  // moveWhite is already false here, so even a missing cue ball cannot leave strikeAt blocked.
  if (!white) return;
  white->setMask(1);
  if (white->wbTishi) white->wbTishi->setVisible(false);
  if (white->wbTishino) white->wbTishino->setVisible(false);
  if (game::Cue* cue = Table::Cue) {
    // The cue must reach the ball's new spot before redraw predicts the path.
    cue->setShow(true);
    cue->setPos(white->getPositionX(), white->getPositionY());
  }
  redraw();
}

void PlayerSelf::tableMoved(Vec2 world) {
  if (!acceptsInput()) return;
  Ball* white = Table::whiteball;
  game::Cue* cue = Table::Cue;
  if (!white || !cue) return;
  if (moveWhite) {
    if (touchStartTime_ < 0) return;  // a touch away from an unfinished placing
    eng::Node* parent = white->getParent();
    const Vec2 a = parent ? parent->convertToNodeSpace(touchStart_) : touchStart_;
    const Vec2 b = parent ? parent->convertToNodeSpace(world) : world;
    // The offset is taken from the start of the drag, not the last move, so a ball held at an edge
    // rejoins the finger when it returns. Ball (200, 300) with a finger going from (210, 310) to
    // (250, 290) aims for (240, 280) before limiting.
    const Vec2 to = PlacingArea::limit(isMoveWhite, placeStartBall_ + (b - a));
    // An overlap only shows the marker and the ball still follows; tableEnded decides whether the
    // spot is accepted.
    if (white->wbTishino && table_) white->wbTishino->setVisible(table_->isCollisionBall(to));
    white->setPos(to);
    return;
  }
  const Vec2 c = whiteWorld();
  const float swept = CalcuAngle(c.x, c.y, touchPrev_, world);
  // Each sweep is added to the current angle, so the reference must advance or the same movement
  // would count again.
  touchPrev_ = world;
  if (G().match.isTutorial && table_ && table_->getChildByName(kSwipeHint)) {
    // The first lesson leads the cue towards one angle only.
    const float a = cue->getAngle();
    // Above 140 only a decreasing sweep counts. A step that overshoots, such as 141 - 3 = 138, is
    // pulled up to 140 by the next move, and at exactly 140 the cue stays put.
    if (a > kSwipeTarget) {
      if (swept < 0) cue->setAngle(a + swept);
    } else if (a < kSwipeTarget) {
      cue->setAngle(kSwipeTarget);
    }
  } else {
    cue->setAngle(cue->getAngle() + swept);
  }
  redraw();
}

void PlayerSelf::afterTutorialSwipe() {
  if (!G().match.isTutorial || !table_ || !table_->getChildByName(kSwipeHint) || !Table::Cue) return;
  const float a = Table::Cue->getAngle();
  // The bounds are exclusive: 139.2 completes the step, 141 does not. Otherwise the hint stays and
  // the person can swipe again.
  if (a > kSwipeTarget - 1 && a < kSwipeTarget + 1) {
    table_->removeChildByName(kSwipeHint);
    table_->removeChildByName(kSwipeLine);
    if (onWheelHint) onWheelHint();
  }
}

void PlayerSelf::tableEnded(Vec2 world) {
  if (!acceptsInput()) return;
  Ball* white = Table::whiteball;
  if (moveWhite) {
    if (touchStartTime_ < 0 || !white) return;
    if (!table_ || !table_->isCollisionBall(white->getPosition())) endPlacing();
    return;  // over a ball: still placing, wbTishino shows why
  }
  if (G().match.isTutorial) {
    afterTutorialSwipe();
    return;
  }
  if (touchStartTime_ < 0 || !white || !Table::Cue) return;
  // Only the start and end points are compared, both limits included, so the path between them
  // does not matter.
  const bool tap = (world - touchStart_).length() <= kTapDistance && now() - touchStartTime_ <= kTapSeconds;
  if (!tap) return;
  const Vec2 c = whiteWorld();
  // Centre and target must share a space, so both are world points. The angle is set outright,
  // replacing any small sweep tableMoved added during the tap.
  Table::Cue->setCueAngle(c.x, c.y, world);
  redraw();
}

void PlayerSelf::tableCancelled(Vec2 world) {
  (void)world;
  if (!acceptsInput()) return;
  if (G().match.isTutorial) {
    afterTutorialSwipe();
    return;
  }
  if (moveWhite && touchStartTime_ >= 0) endPlacing();
}

// [SECTION] wheel ---------------------------------------------------------------------

void PlayerSelf::wheelBegan(Vec2 world) {
  wheelPrev_ = world;
  // Forgetting the last click lets the first accepted turn of a new gesture sound at once.
  lastClick_.reset();
}

void PlayerSelf::wheelMoved(Vec2 world) {
  // A move without a preceding began only sets the reference point; there is no distance to
  // measure yet.
  if (!wheelPrev_) {
    wheelPrev_ = world;
    return;
  }
  if (!acceptsInput() || !Table::Cue) return;
  const bool tutorial = G().match.isTutorial;
  if (tutorial && (!table_ || !table_->getChildByName(kWheelHint))) return;
  const float dy = world.y - wheelPrev_->y;
  wheelPrev_ = world;
  for (eng::Node* strip : calibration) {
    if (!strip) continue;
    float y = strip->getPositionY() + dy;
    // The range from -137 to 547 is exactly one loop of 684 wide, so a wrapped strip lands back
    // inside it: -140 becomes 544. One wrap is enough while a single step is no longer than the
    // loop.
    if (y < kStripLow) y += kStripLoop;
    else if (y > kStripHigh) y -= kStripLoop;
    strip->setPositionY(y);
  }
  // Tested before tuning, so the step closes on the first move that finds the cue at 141.1 or
  // beyond. That move sets the exact angle and turns nothing further.
  if (tutorial && Table::Cue->getAngle() >= kWheelTarget) {
    table_->removeChildByName(kWheelHint);
    if (onForceHint) onForceHint();
    Table::Cue->setAngle(kWheelTarget);
    redraw();
    return;
  }
  // A dy of 50 points tunes by -0.5 degrees.
  if (table_) table_->tuningCue(-dy / kWheelPointsPerDegree);
  redraw();
  const double t = now();
  // Moves at 0, 0.05 and 0.15 seconds click at the first and third only.
  if (!lastClick_ || t - *lastClick_ >= kClickInterval) {
    clickId_ = AudioUtil::playEffect(Sound_turncue);
    lastClick_ = t;
  }
}

void PlayerSelf::wheelEnded(Vec2 world) {
  (void)world;
  wheelPrev_.reset();
  if (clickId_) AudioUtil::stopEffect(*clickId_);
  clickId_.reset();
}

// [SECTION] automation ----------------------------------------------------------------

namespace {
// Tests the same conditions as acceptsInput, split up to name the reason; a change to one belongs
// in the other.
std::optional<std::string> refusal() {
  const auto& m = G().match;
  if (m.cur_player != player_people) return "not the person's turn";
  if (m.isWorldRun || Table::ball_doing) return "balls are moving";
  if (Table::ForcePercent != 0) return "a stroke is under way";
  return std::nullopt;
}
}  // namespace

std::optional<std::string> PlayerSelf::aim(float degrees) {
  if (auto why = refusal()) return why;
  if (!std::isfinite(degrees)) return "the angle is not a number";
  if (!Table::Cue) return "there is no cue";
  // While placing, the cue is hidden and endPlacing will still move it to the ball's final spot.
  if (moveWhite) return "the cue ball is being placed";
  Table::Cue->setAngle(degrees);
  redraw();
  return std::nullopt;
}

std::optional<std::string> PlayerSelf::spin(float x, float y, std::optional<float> elevation) {
  if (auto why = refusal()) return why;
  // NaN compares false with everything and would slip past the range test, hence the isfinite
  // checks. The limit is exclusive: (120, 160) is exactly 200 away and refused.
  if (!std::isfinite(x) || !std::isfinite(y) || std::hypot(x, y) >= 200)
    return "the spin point must lie within 200 of the centre";
  if (elevation && (!std::isfinite(*elevation) || *elevation < 0 || *elevation > 89))
    return "the elevation must be 0 to 89 degrees";
  // Written only after both checks have passed, so a refusal changes neither value. An omitted
  // elevation keeps the current one.
  G().match.gasserPoint = {x, y};
  if (elevation) G().match.gasserAngle = *elevation;
  if (gasserBtn_)
    gasserBtn_->setGasserPos(GasserBtn::buttonMarkerFor(G().match.gasserPoint), -G().match.gasserAngle);
  return std::nullopt;
}

std::optional<std::string> PlayerSelf::strike(float percent) {
  if (auto why = refusal()) return why;
  // strikeAt drops a weak or blocked stroke without a word, so its conditions are checked here
  // first; nullopt then means that cueShot was called.
  if (!std::isfinite(percent) || percent <= 0 || percent > 100) return "the strength must be above 0 and at most 100";
  if (moveWhite) return "the cue ball is being placed";
  if (!table_) return "there is no table";
  if (G().match.isTutorial && percent < kTutorialMinPercent) return "the lesson's stroke needs at least 80 percent";
  strikeAt(percent);
  return std::nullopt;
}

std::optional<std::string> PlayerSelf::placeWhite(Vec2 tablePoint) {
  if (auto why = refusal()) return why;
  Ball* white = Table::whiteball;
  if (!white || !table_) return "there is no cue ball";
  if (isMoveWhite <= 0) return "the cue ball is not in hand";
  const Vec2 to = PlacingArea::limit(isMoveWhite, tablePoint);
  // The limited point is tested, not the requested one, and before beginPlacing, so a refusal
  // leaves the ball and the markers as they were.
  if (table_->isCollisionBall(to)) return "the spot overlaps an object ball";
  // A drag released over a ball has already begun the placing; this call then only finishes it.
  if (!moveWhite) beginPlacing();
  white->setPos(to);
  endPlacing();
  return std::nullopt;
}

}  // namespace game

#include "app/entity/Ball.h"

#include <algorithm>
#include <cmath>

#include "app/data/Globals.h"
#include "app/entity/AIWeight.h"
#include "app/entity/Table.h"
#include "app/util/AudioUtil.h"
#include "app/util/UI.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BallSprite.h"

namespace game {

namespace {

// The sphere is drawn by the same renderer as the shadow, sorted by global z,
// so it sits this much above the shadow's band (shadows 85..123, spheres
// 105..142 on the table, 171 in the tray) to keep every shadow beneath every
// sphere, and the sphere above the ring markers and the tray picture.
constexpr float kModelZLift = 20;
// The sphere model's own scale; its radius is chosen so that it shows the
// ball at exactly the body's radius.
constexpr float kModelScale = 0.89f;
// Degrees the model turns per point travelled on the table, and per point
// of the timed roll's displacement while dropping and in the tray.
constexpr float kRollDegreesPerPoint = 4.8f;
constexpr float kTimedRollDegreesPerPoint = 2.8f;
constexpr int kTishiTag = 446;

bool isSnookerMatch() { return G().match.cur_mode == mode_singS; }
float ballScaleOfMatch() { return isSnookerMatch() ? 0.92f : 1.0f; }

eng::Vec2 velocityOf(const eng::PhysicsBody& body) { return body.getVelocity(); }

}  // namespace

const char* ballStateName(BallState s) {
  switch (s) {
    case BallState::INTO: return "INTO";
    case BallState::MOVED: return "MOVED";
    case BallState::STOP: return "STOP";
  }
  return "?";
}

// [SECTION] creation ----------------------------------------------------------

std::string Ball::texturePath(int num) {
  int mode = G().match.cur_mode;
  bool snookerSet = mode == mode_singS || mode == mode_level;
  return std::string(snookerSet ? "ball/snoker" : "ball/eightball") + std::to_string(num) + ".png";
}

Ball::Ball(int n) {
  setTexture("shadow.png");
  setAnchorPoint({0.5f, 0.5f});
  setName("Ball_" + std::to_string(n));
  setTag(n);
  setScale(ballScaleOfMatch());
  setGlobalZOrder(n == 0 ? 123 : 111);

  const auto& mat = MATERIAL_DEFAULT;
  body_ = eng::PhysicsBody::createCircle(kRadius, eng::PhysicsMaterial(mat.density, mat.restitution, mat.friction));
  // The mass follows the density on the unscaled circle: π × 18² for every
  // ball, snooker balls included, which every stroke impulse is sized for.
  body_->setFriction(0);
  body_->setDensity(1);
  body_->setRestitution(1);
  body_->setRotationEnable(false);
  body_->setGravityEnable(false);
  body_->setTag(n);

  const eng::Vec2 centre = centreOfNode();
  model_ = eng::BallSprite::create(texturePath(n), kRadius / kModelScale);
  model_->setScale(kModelScale);
  model_->setPosition(centre);
  model_->setGlobalZOrder((n == 0 ? 122 : 110) + kModelZLift);
  rotation3D_ = {float(eng::randomInt(0, 360)), float(eng::randomInt(0, 360)), 0};
  model_->setRotation3D(rotation3D_.x, rotation3D_.y, 0);
  addChild(model_);

  auto marker = [&](const std::string& path, float globalZ) {
    auto s = eng::Sprite::create(path);
    s->setPosition(centre);
    s->setVisible(false);
    s->setGlobalZOrder(globalZ);
    addChild(s);
    return s.get();
  };
  tpCircle = marker("tip_circle.png", 1);
  tpCircle->setOpacity(10);
  if (n == 0) {
    // Above the cue ball's sphere, so the person sees them over the ball.
    hand = marker("game/hint_animation1.png", 122 + kModelZLift + 1);
    wbTishi = marker("game/transparent_circle.png", 122 + kModelZLift + 1);
    wbTishino = marker("game/baino.png", 122 + kModelZLift + 2);
  }
  init(n);
  setMask(ball_mask::inPlay);
}

Ball::~Ball() {
  // The world keeps the body while it is in; make sure it no longer points here.
  if (body_) body_->setNode(nullptr);
}

BallPtr Ball::create(int num) {
  auto ball = std::make_shared<Ball>(num);
  ball->body_->setNode(ball.get());
  return ball;
}

eng::Vec2 Ball::centreOfNode() const {
  auto s = getContentSize();
  return {s.width / 2, s.height / 2};
}

void Ball::init(int n) {
  num = n;
  isIntoHole = false;
  intoHole.reset();
  delay = 0;
  forceTemp = {};
  newVecAngle.reset();
  simulatPos.reset();
  fistGoal.reset();
  isCollision = false;
  weight = 100000;
  hole = 0;
  angele = 0;
  shotPoint.reset();
  goalPoint.reset();
}

void Ball::setPos(eng::Vec2 p) {
  setPosition(p);
  curPos = p;
  lastPoint = p;
}

void Ball::addForce(float fx, float fy) {
  body_->applyImpulse({fx, fy});
  forceTemp = {fx, fy};
}

void Ball::setMask(uint32_t mask) {
  body_->setCategoryBitmask(mask);
  body_->setCollisionBitmask(mask);
  body_->setContactTestBitmask(mask);
}

uint32_t Ball::getMask() const { return body_->getCategoryBitmask(); }

void Ball::setBallZOrder(int k) {
  model_->setGlobalZOrder(110.0f - 2.0f * k + kModelZLift);
  setGlobalZOrder(111.0f - 2.0f * k);
}

eng::Vec2 Ball::getVelocity() const { return velocityOf(*body_); }
void Ball::setVelocity(eng::Vec2 v) { body_->setVelocity(v); }

// [SECTION] per-frame update ----------------------------------------------------

BallState Ball::updateState() {
  const auto& geo = G().geo;
  const eng::Vec2 p = getPosition();
  if (isIntoHole) {
    moving();
    if (delay > 30) return BallState::INTO;
    if (delay < 10 && intoHole && !isIntoCurHole(p.x, p.y, geo.hole[*intoHole])) setPosition(geo.hole[*intoHole]);
    return BallState::MOVED;
  }
  if (auto h = isInto(p.x, p.y)) {
    setMask(ball_mask::dropped);
    isIntoHole = true;
    intoHole = *h;
    if (!isIntoCurHole(p.x, p.y, geo.hole[*h])) setPosition(geo.hole[*h]);
    const float speed = getVelocity().length();
    startDrop(*h);
    AudioUtil::playEffect(holeSoundFor(speed, num, *h), holeVolumeFor(speed));
    return BallState::MOVED;
  }
  if (moving()) return BallState::MOVED;
  curPos = getPosition();
  return BallState::STOP;
}

bool Ball::ballsMayRoll(int n) {
  // On the snooker table the reds and colours keep their orientation while
  // they travel; only the cue ball turns.
  return !(isSnookerMatch() && n != 0);
}

bool Ball::moving() {
  setRotation(0);
  eng::Vec2 pos = getPosition();
  if (num == 0 && simulatPos) {
    const eng::Vec2 g = *simulatPos;
    bool inside = g.x >= std::min(lastPoint.x, pos.x) && g.x <= std::max(lastPoint.x, pos.x) &&
                  g.y >= std::min(lastPoint.y, pos.y) && g.y <= std::max(lastPoint.y, pos.y);
    if (inside) {
      setPosition(g);
      pos = g;
      simulatPos.reset();
      if (fistGoal) isCollision = true;
    }
  }
  const eng::Vec2 d = pos - lastPoint;
  lastPoint = pos;
  if (ballsMayRoll(num)) turnModel(d, kRollDegreesPerPoint);

  eng::Vec2 v = body_->getVelocity();
  const float v2 = v.lengthSquared();
  if (v2 > kMaxSpeed2) {
    v *= std::sqrt(kMaxSpeed2 / v2);
    body_->setVelocity(v);
  }
  if (std::fabs(v.x) < kStopSpeed && std::fabs(v.y) < kStopSpeed) {
    body_->setVelocity({0, 0});
    return false;
  }
  v *= float(reduceVec);
  body_->setVelocity(v);

  auto& m = G().match;
  if (num == 0 && m.gasserAngle > 0) {
    // The curve of an elevated cue: the first terms brake along the stroke
    // (gy - 200 is never positive), the second push sideways by the side spin.
    const double a = m.gasserAngle;
    const double fx = forceTemp.x, fy = forceTemp.y;
    const double gx = m.gasserPoint.x, gy = m.gasserPoint.y;
    const double ix = a * fx * 0.0015 * (gy - 200) / 500 + a * fy * 0.0045 * gx / 500;
    const double iy = a * fy * 0.0015 * (gy - 200) / 200 - a * fx * 0.0045 * gx / 500;
    body_->applyImpulse({float(ix), float(iy)});
    m.gasserAngle -= 1;
    forceTemp *= 0.9f;
  }
  return true;
}

void Ball::turnModel(eng::Vec2 d, float degreesPerPoint, float kY) {
  if (d.x == 0 && d.y == 0) return;
  rotation3D_.x += degreesPerPoint * d.y;
  rotation3D_.y += degreesPerPoint * d.x * kY;
  // The same amounts as one turn about the table-plane axis at right angles
  // to the motion, so the sphere's surface moves with the ball.
  const eng::Vec2 axis{-d.y, d.x * kY};
  const float len = axis.length();
  if (len > 0) model_->rotateBy(axis.x / len, axis.y / len, 0, eng::degToRad(degreesPerPoint * len));
}

// [SECTION] pocket test ---------------------------------------------------------

bool Ball::isIntoCurHole(float x, float y, eng::Vec2 c) {
  const float dx = x - c.x, dy = y - c.y;
  return dx * dx + dy * dy < G().geo.hole_r2;
}

std::optional<int> Ball::isInto(float x, float y) {
  const eng::Rect& bounds = tableRect;
  if (x < bounds.minX() || x > bounds.maxX() || y < bounds.minY() || y > bounds.maxY()) return getCurHole({x, y});
  const auto& holes = G().geo.hole;
  for (int h = 1; h <= 6; ++h)
    if (isIntoCurHole(x, y, holes[h])) return h;
  // A centre past a pocket mouth or behind a cushion is off the cloth: no
  // body would stop it there, and a slow ball could come to rest outside the
  // table's play yet inside its bounds. It drops into the nearest pocket.
  if (Table::isOffCloth({x, y})) return getCurHole({x, y});
  return std::nullopt;
}

namespace {
// Below this speed (points per second) a ball takes the slow drop and falls
// in without touching a jaw; at full speed the pocket is at full volume.
constexpr float kCleanDropSpeed = 100;
constexpr float kLoudestDropSpeed = 1800;
}  // namespace

const std::string& Ball::holeSoundFor(float speed, int n, int pocket) {
  // No random draw: the game's random sequence must not depend on the sound.
  if (speed < kCleanDropSpeed) return Sound_Hole;
  if (speed >= kLoudestDropSpeed / 2) return Sound_Hole3;
  return (n + pocket) % 2 == 0 ? Sound_Hole2 : Sound_Hole3;
}

float Ball::holeVolumeFor(float speed) { return std::clamp(0.45f + 0.55f * speed / kLoudestDropSpeed, 0.45f, 1.0f); }

// [SECTION] drop and tray ---------------------------------------------------------

void Ball::startTimedRoll() {
  stopActionByTag(kRollTag);
  const float k = getParent() ? getParent()->getScaleY() : 1.0f;
  auto last = std::make_shared<eng::Vec2>(getPosition());
  auto roll = eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(0.05f), eng::CallFunc::create([this, last, k] {
        const eng::Vec2 p = getPosition();
        turnModel(p - *last, kTimedRollDegreesPerPoint, k);
        *last = p;
        rotation3D_.z = 0;
      })));
  roll->setTag(kRollTag);
  runAction(roll);
}

void Ball::startFallingLook(float after) {
  // The pocket swallows the light: the sphere darkens as it shrinks, through
  // the shrink's two phases, to nearly the black of the hole, and its shadow
  // leaves the cloth.
  const uint8_t half = kFallingHalfway, deep = kFallingDeep;
  model_->stopActionByTag(kFallTag);
  auto darken = eng::Sequence::create(eng::DelayTime::create(after), eng::TintTo::create(0.5f, half, half, half),
                                      eng::EaseSineIn::create(eng::TintTo::create(0.3f, deep, deep, deep)));
  darken->setTag(kFallTag);
  model_->runAction(darken);
  stopActionByTag(kFallTag);
  auto fade = eng::Sequence::create(eng::DelayTime::create(after), eng::FadeTo::create(0.5f, 0));
  fade->setTag(kFallTag);
  runAction(fade);
}

void Ball::resetFallingLook() {
  model_->stopActionByTag(kFallTag);
  model_->setColor(eng::Color3B(255, 255, 255));
  stopActionByTag(kFallTag);
  setOpacity(255);
}

void Ball::startDrop(int pocket) {
  const eng::Vec2 c = G().geo.hole[pocket];
  const eng::Vec2 v = getVelocity();
  const float v2 = v.lengthSquared();
  const float dist = (getPosition() - c).length();
  eng::FiniteTimeActionPtr shrink;
  if (v2 < 10000 && dist > 16) {
    // Slow drop: the ball glides to the centre, then sinks.
    setVelocity({0, 0});
    const float t = 0.8f - v2 / 15000.0f;
    startTimedRoll();
    auto glide = eng::Sequence::create(eng::MoveTo::create(t, c), eng::CallFunc::create([this] {
      if (num == 0) stopActionByTag(kRollTag);
    }));
    glide->setTag(kGlideTag);
    runAction(glide);
    shrink = eng::Sequence::create(eng::DelayTime::create(t), eng::ScaleTo::create(0.5f, 0.8f),
                                   eng::EaseSineIn::create(eng::ScaleTo::create(0.3f, 0.2f)));
    startFallingLook(t);
  } else {
    // Fast drop: it sinks while still running round inside the pocket ring,
    // then is drawn to the centre.
    if (num != 0) startTimedRoll();
    shrink = eng::Sequence::create(
        eng::ScaleTo::create(0.5f, 0.8f), eng::CallFunc::create([this] {
          setVelocity({0, 0});
          delay = 11;
        }),
        eng::EaseSineIn::create(eng::Spawn::create(eng::MoveTo::create(0.3f, c), eng::ScaleTo::create(0.3f, 0.2f))));
    startFallingLook(0);
  }
  if (num == 0) {
    runAction(eng::Sequence::create(shrink, eng::CallFunc::create([this] { delay = 60; })));
  } else {
    runAction(eng::Sequence::create(shrink, eng::CallFunc::create([this] { handOverToTray(); })));
  }
}

void Ball::handOverToTray() {
  auto self = std::static_pointer_cast<Ball>(shared());
  const float s = ballScaleOfMatch();
  setScale(s);
  // Out of the pocket and into the light of the tray.
  resetFallingLook();
  setVelocity({0, 0});
  body_->setRestitution(0);
  if (auto* world = body_->getWorld()) world->removeBody(body_.get());
  body_->setNode(nullptr);
  delay = 60;

  eng::Node* tray = Table::goalframe;
  if (!tray) {
    // No tray to show it in: the ball stays, hidden, where it dropped.
    stopAllActions();
    setVisible(false);
    return;
  }
  float wait = 0;
  for (const auto& child : tray->getChildren())
    if (dynamic_cast<Ball*>(child.get()) && child->getPositionX() < 70) wait += 0.3f;
  stopAllActions();
  removeFromParent(false);
  tray->addChild(self);
  int n = 0;
  for (const auto& child : tray->getChildren())
    if (dynamic_cast<Ball*>(child.get())) ++n;

  setGlobalZOrder(153);
  model_->setGlobalZOrder(151 + kModelZLift);
  setPosition(35, 0);
  lastPoint = {35, 0};
  setVisible(false);
  startTimedRoll();
  runAction(eng::Sequence::create(
      eng::DelayTime::create(wait), eng::Show::create(), eng::MoveTo::create(0.4f, {35, 30}),
      eng::MoveTo::create(2.5f - 0.1f * n, {778.0f - 37.0f * s * n, 35}), eng::CallFunc::create([this, n] {
        stopAllActions();
        if (Table::self_) Table::self_->showGoalFrame(false);
        // The click against the balls already lying there.
        if (n > 1) AudioUtil::playCollisionEffect(Sound_collosion, 0.6f);
      })));
}

// [SECTION] first contact and spin ------------------------------------------------

void Ball::setFirstCollisionVelocity(std::optional<float> radians) { newVecAngle = radians; }

void Ball::doFirstCollisionVelocity() {
  if (!newVecAngle) return;
  const float speed = getVelocity().length();
  const float a = *newVecAngle;
  setVelocity({speed * std::cos(a), -speed * std::sin(a)});
  newVecAngle.reset();
}

bool Ball::addGasserEffect() {
  auto& m = G().match;
  const eng::Vec2 F = forceTemp;
  m.gasserAngle = 0;
  bool applied = false;
  if (m.gasserPoint.x != 0) {
    const float gx = m.gasserPoint.x;
    body_->applyImpulse({F.y * 0.20f * gx / 200, F.x * 0.22f * gx / 200});
    m.gasserPoint.x = 0;
    applied = true;
  }
  if (m.gasserPoint.y != 0) {
    const float gy = m.gasserPoint.y;
    body_->applyImpulse({F.x * 0.2f * gy / 200, F.y * 0.2f * gy / 200});
    m.gasserPoint.y = 0;
    applied = true;
  }
  return applied;
}

void Ball::intervention() {
  if (!goalPoint) return;
  // Inside a contact callback the body is ahead of the node: steer from
  // where the step has the ball.
  const eng::Vec2 at = body_->getWorld() ? body_->getPosition() : getPosition();
  setVelocity(game::intervention(at, getVelocity(), goalPoint));
}

// [SECTION] markers -----------------------------------------------------------------

bool Ball::isTishiRunning() const { return tpCircle && tpCircle->getActionByTag(kTishiTag) != nullptr; }

void Ball::doTishi(bool show) {
  if (!tpCircle) return;
  if (show && !isTishiRunning()) {
    eng::Sprite* ring = tpCircle;
    auto rest = eng::CallFunc::create([ring] {
      ring->setVisible(false);
      ring->setOpacity(50);
      ring->setScale(1);
    });
    auto pulse = eng::RepeatForever::create(eng::Sequence::create(
        eng::Show::create(),
        UI::slowPulse(eng::Spawn::create(eng::ScaleTo::create(1, 1.8f), eng::FadeTo::create(1, 150))),
        UI::slowPulse(eng::Spawn::create(eng::ScaleTo::create(1, 1), eng::FadeTo::create(1, 60))), rest,
        eng::DelayTime::create(1.5f)));
    pulse->setTag(kTishiTag);
    tpCircle->setVisible(true);
    tpCircle->runAction(pulse);
    return;
  }
  tpCircle->stopActionByTag(kTishiTag);
  tpCircle->setVisible(false);
  tpCircle->setOpacity(50);
  tpCircle->setScale(1);
}

void Ball::showHand(bool show) {
  if (!hand) return;
  hand->stopAllActions();
  if (show && G().match.cur_player == player_people) {
    hand->setVisible(true);
    UI::createFrameAnimate("game/hint_animation", 3, 0.25f, true, hand);
  } else {
    hand->setVisible(false);
  }
}

// [SECTION] free spots ------------------------------------------------------------------

namespace {
// The ten directions tried behind a ball, in degrees off the first one.
constexpr float kFreePosOffsets[] = {0, 10, -10, 20, -20, 30, -30, 40, -40, 50};
}  // namespace

std::optional<eng::Vec2> Ball::getFreePos(float x, float y, float radians, std::span<const BallAt> balls) const {
  for (float off : kFreePosOffsets) {
    const float b = radians + Angle2radian(off);
    const eng::Vec2 c = eng::Vec2{x, y} + GetXYcomponentByRadian(-66, b);
    if (pointIsCollisisonBall(c, balls, num) && pointInalVidTable(c)) return c;
  }
  return std::nullopt;
}

std::optional<eng::Vec2> Ball::getSnokerFreePos(float x, float y, float radians,
                                                std::span<const BallAt> balls) const {
  for (float off : kFreePosOffsets) {
    const float b = radians + Angle2radian(off);
    eng::Vec2 c = eng::Vec2{x, y} + GetXYcomponentByRadian(-66, b);
    pointInalVidSnokerFaqiu(c);
    if (pointIsCollisisonBall(c, balls, num)) return c;
  }
  return std::nullopt;
}

std::optional<eng::Vec2> Ball::checkPoint(std::span<const BallAt> balls, eng::Vec2 point,
                                          std::optional<eng::Vec2> second) const {
  if (pointIsCollisisonBall(point, balls, num)) return point;
  if (second && pointIsCollisisonBall(*second, balls, num)) return second;
  return std::nullopt;
}

// [SECTION] overloads ----------------------------------------------------------------------

int getBallNum(const Ball* ball) { return ball ? ball->num : -1; }

std::optional<int> getBallNum(const eng::Node* node) {
  if (auto* b = dynamic_cast<const Ball*>(node)) return b->num;
  return std::nullopt;
}

namespace {
std::optional<int> numOf(const Ball* b) { return b ? std::optional<int>(b->num) : std::nullopt; }
}  // namespace

bool IsSmallBall(const Ball* ball) { return IsSmallBall(numOf(ball)); }
bool IsBigBall(const Ball* ball) { return IsBigBall(numOf(ball)); }
bool IsEightBall(const Ball* ball) { return IsEightBall(numOf(ball)); }
bool IsNotEightBall(const Ball* ball) { return IsNotEightBall(numOf(ball)); }
bool IsSameBall(const Ball* a, const Ball* b) { return IsSameBall(numOf(a), numOf(b)); }

std::vector<BallAt> ballsAt(std::span<Ball* const> balls) {
  std::vector<BallAt> out;
  out.reserve(balls.size());
  for (Ball* b : balls)
    if (b) out.push_back({b->num, b->getPosition()});
  return out;
}

bool pointIsCollisisonBall(eng::Vec2 point, std::span<Ball* const> balls, int n) {
  auto at = ballsAt(balls);
  return pointIsCollisisonBall(point, std::span<const BallAt>(at), n);
}

}  // namespace game

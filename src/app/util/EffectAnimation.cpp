#include "app/util/EffectAnimation.h"

#include <cmath>

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/render/DrawNode.h"
#include "engine/render/ParticleSystem.h"

namespace game {

using eng::Color4B;
using eng::Vec2;

namespace {

constexpr const char* kWinResource = "win_effects";
constexpr const char* kCoinResource = "jinbidiaoluo";
constexpr const char* kWinMovement = "win_effect";
constexpr const char* kUpgradeMovement = "upgrade_effect";
constexpr const char* kCoinMovement = "Animation1";

// Seconds per movement. The coin shower must outlast the 0.7 s after which
// the falling-coins overlay starts its second shower.
constexpr float kWinSeconds = 1.5f;
constexpr float kUpgradeSeconds = 1.6f;
constexpr float kCoinSeconds = 1.8f;

// The game's warm palette for celebrations.
constexpr Color4B kGold{255, 214, 92, 255};
constexpr Color4B kGoldDeep{214, 150, 30, 255};
constexpr Color4B kGoldLight{255, 244, 190, 255};
constexpr Color4B kGreen{92, 220, 120, 255};
constexpr Color4B kGreenDeep{30, 150, 70, 255};

constexpr const char* kSoftDot = "Default/defaultParticle.png";

Color4B withAlpha(Color4B c, uint8_t a) { return Color4B(c.r, c.g, c.b, a); }

// A soft round glow: many faint concentric discs, so that their alphas add
// up to a smooth fall-off from the centre.
void drawGlow(eng::DrawNode& d, float radius, Color4B c, int rings = 14) {
  for (int i = rings; i >= 1; --i) {
    float f = float(i) / float(rings);
    d.drawSolidCircle(Vec2(0, 0), radius * f, withAlpha(c, 16), 48);
  }
}

// A four-pointed star of `r` points, its thin arms along the axes.
void drawSparkle(eng::DrawNode& d, float r, Color4B c) {
  float w = r * 0.18f;
  d.drawPolygon({Vec2(0, r), Vec2(w, 0), Vec2(0, -r), Vec2(-w, 0)}, c);
  d.drawPolygon({Vec2(r, 0), Vec2(0, w), Vec2(-r, 0), Vec2(0, -w)}, c);
  d.drawSolidCircle(Vec2(0, 0), w * 1.4f, withAlpha(kGoldLight, 255), 16);
}

// A coin seen face on: rim, face, inner ring and a highlight, 2r across.
void drawCoin(eng::DrawNode& d, float r) {
  d.drawSolidCircle(Vec2(0, 0), r, kGoldDeep, 32);
  d.drawSolidCircle(Vec2(0, 0), r * 0.84f, kGold, 32);
  d.drawCircle(Vec2(0, 0), r * 0.6f, withAlpha(kGoldDeep, 200), r * 0.08f, 32);
  d.drawSolidCircle(Vec2(-r * 0.3f, r * 0.32f), r * 0.18f, withAlpha(kGoldLight, 220), 16);
}

eng::ParticleDef sparkleBurst() {
  eng::ParticleDef p;
  p.texture = kSoftDot;
  p.totalParticles = 48;
  p.emissionRate = 160;
  p.duration = 0.3f;
  p.life = 0.8f;
  p.lifeVar = 0.3f;
  p.speed = 230;
  p.speedVar = 90;
  p.angle = 90;
  p.angleVar = 180;
  p.gravity = Vec2(0, -120);
  p.startSize = 20;
  p.startSizeVar = 8;
  p.endSize = 4;
  p.startColor = Color4B(255, 230, 140, 255);
  p.startColorVar = Color4B(0, 25, 60, 0);
  p.endColor = Color4B(255, 180, 60, 0);
  return p;
}

eng::ParticleDef risingMotes() {
  eng::ParticleDef p;
  p.texture = kSoftDot;
  p.totalParticles = 40;
  p.emissionRate = 40;
  p.duration = 0.9f;
  p.life = 0.9f;
  p.lifeVar = 0.2f;
  p.speed = 130;
  p.speedVar = 40;
  p.angle = 90;
  p.angleVar = 15;
  p.posVar = Vec2(70, 10);
  p.startSize = 14;
  p.startSizeVar = 4;
  p.endSize = 2;
  p.startColor = Color4B(190, 255, 170, 230);
  p.endColor = Color4B(255, 240, 150, 0);
  return p;
}

eng::ParticleSystemPtr makeParticles(const eng::ParticleDef& def) {
  auto ps = eng::ParticleSystem::create(def);
  // Relative particles follow the node, so the effect scales with it.
  ps->setPositionType(eng::ParticleSystem::PositionType::Relative);
  ps->setAutoRemoveOnFinish(true);
  return ps;
}

// Fades a part out over the last `seconds` of a movement of `total` seconds.
eng::FiniteTimeActionPtr fadeAtEnd(float total, float seconds) {
  return eng::Sequence::create(eng::DelayTime::create(total - seconds), eng::FadeOut::create(seconds));
}

}  // namespace

EffectAnimation::EffectAnimation(const std::string& resource) : resource_(resource) {
  // A fixed start per resource: each instance then varies as it plays.
  rng_ = 2166136261u;
  for (char c : resource) rng_ = (rng_ ^ uint8_t(c)) * 16777619u;
  if (movementNames(resource).empty()) eng::log("effect: unknown animation resource \"%s\"", resource.c_str());
}

std::vector<std::string> EffectAnimation::movementNames(const std::string& resource) {
  if (resource == kWinResource) return {kWinMovement, kUpgradeMovement};
  if (resource == kCoinResource) return {kCoinMovement};
  return {};
}

float EffectAnimation::movementDuration(const std::string& resource, const std::string& movement) {
  if (resource == kWinResource && movement == kWinMovement) return kWinSeconds;
  if (resource == kWinResource && movement == kUpgradeMovement) return kUpgradeSeconds;
  if (resource == kCoinResource && movement == kCoinMovement) return kCoinSeconds;
  return 0;
}

bool EffectAnimation::hasMovement(const std::string& movement) const {
  return movementDuration(resource_, movement) > 0;
}

float EffectAnimation::rand(float lo, float hi) {
  // A small linear congruential generator is plenty for scattering shapes.
  rng_ = rng_ * 1664525u + 1013904223u;
  return lo + (hi - lo) * float(rng_ >> 8) / float(1u << 24);
}

void EffectAnimation::stop() {
  stopAllActionsByTag(kMovementTag);
  removeAllChildren();
  playing_ = false;
}

bool EffectAnimation::play(const std::string& movement) {
  stop();
  movement_ = movement;
  float seconds = movementDuration(resource_, movement);
  bool known = seconds > 0;
  if (!known) {
    eng::log("effect: \"%s\" has no movement \"%s\"", resource_.c_str(), movement.c_str());
  } else if (movement == kWinMovement) {
    buildWinEffect();
  } else if (movement == kUpgradeMovement) {
    buildUpgradeEffect();
  } else {
    buildCoinShower();
  }
  playing_ = true;
  if (callback_) callback_(this, MovementEvent::Start, movement_);
  auto end = eng::Sequence::create(eng::DelayTime::create(seconds),
                                   eng::CallFunc::create([this] { finish(); }));
  end->setTag(kMovementTag);
  runAction(end);
  return known;
}

void EffectAnimation::finish() {
  playing_ = false;
  // The callback may remove this node: keep it alive until we return.
  auto keep = shared();
  if (callback_) callback_(this, MovementEvent::Complete, movement_);
}

// [SECTION] win_effect: rays, glow and sparkles ---------------------------------

void EffectAnimation::buildWinEffect() {
  const float T = kWinSeconds;

  auto glow = eng::DrawNode::create();
  glow->setBlendMode(eng::BlendMode::Additive);
  drawGlow(*glow, 170, kGold);
  glow->setScale(0.4f);
  glow->runAction(eng::EaseOut::create(eng::ScaleTo::create(0.3f, 1.0f), 2));
  glow->runAction(fadeAtEnd(T, 0.6f));
  addChild(glow);

  // Sixteen rays of uneven length turning slowly as they open.
  auto rays = eng::DrawNode::create();
  rays->setBlendMode(eng::BlendMode::Additive);
  const int n = 16;
  for (int i = 0; i < n; ++i) {
    float a = eng::degToRad(360.0f * float(i) / float(n) + rand(-4, 4));
    float len = rand(190, 290);
    float half = eng::degToRad(rand(2.5f, 4.5f));
    Vec2 tipL(std::cos(a - half) * len, std::sin(a - half) * len);
    Vec2 tipR(std::cos(a + half) * len, std::sin(a + half) * len);
    rays->drawTriangle(Vec2(0, 0), tipL, tipR, withAlpha(kGold, 45));
    // A brighter, shorter core down the middle of each ray.
    Vec2 coreL(std::cos(a - half * 0.4f) * len * 0.7f, std::sin(a - half * 0.4f) * len * 0.7f);
    Vec2 coreR(std::cos(a + half * 0.4f) * len * 0.7f, std::sin(a + half * 0.4f) * len * 0.7f);
    rays->drawTriangle(Vec2(0, 0), coreL, coreR, withAlpha(kGoldLight, 70));
  }
  rays->setScale(0.2f);
  rays->runAction(eng::EaseOut::create(eng::ScaleTo::create(0.35f, 1.1f), 2));
  rays->runAction(eng::RotateBy::create(T, 50));
  rays->runAction(fadeAtEnd(T, 0.7f));
  addChild(rays);

  // Twinkling stars scattered round the centre, each popping in turn.
  for (int i = 0; i < 7; ++i) {
    auto star = eng::DrawNode::create();
    star->setBlendMode(eng::BlendMode::Additive);
    drawSparkle(*star, rand(18, 34), withAlpha(kGoldLight, 255));
    float a = eng::degToRad(rand(0, 360));
    float r = rand(70, 200);
    star->setPosition(std::cos(a) * r, std::sin(a) * r);
    star->setScale(0);
    float start = rand(0.05f, 0.6f);
    star->runAction(eng::Sequence::create(
        eng::DelayTime::create(start), eng::EaseBackOut::create(eng::ScaleTo::create(0.2f, 1)),
        eng::ScaleTo::create(0.25f, 0.6f), eng::ScaleTo::create(0.25f, 0)));
    star->runAction(eng::RotateBy::create(T, rand(-90, 90)));
    addChild(star);
  }

  addChild(makeParticles(sparkleBurst()));
}

// [SECTION] upgrade_effect: glow, rising arrow, motes ---------------------------

void EffectAnimation::buildUpgradeEffect() {
  const float T = kUpgradeSeconds;

  auto glow = eng::DrawNode::create();
  glow->setBlendMode(eng::BlendMode::Additive);
  drawGlow(*glow, 150, kGreen);
  glow->setScale(0.5f);
  glow->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::EaseSineInOut::create(eng::ScaleTo::create(0.4f, 1.05f)),
      eng::EaseSineInOut::create(eng::ScaleTo::create(0.4f, 0.85f)))));
  glow->runAction(fadeAtEnd(T, 0.5f));
  addChild(glow);

  // Two thin chevrons climbing behind the arrow.
  for (int i = 0; i < 2; ++i) {
    auto chevron = eng::DrawNode::create();
    chevron->setBlendMode(eng::BlendMode::Additive);
    chevron->drawPoly({Vec2(-46, -18), Vec2(0, 18), Vec2(46, -18)}, false, withAlpha(kGoldLight, 150), 7);
    chevron->setPosition(0, -30);
    chevron->setOpacity(0);
    float start = 0.3f + 0.3f * float(i);
    chevron->runAction(eng::Sequence::create(
        eng::DelayTime::create(start),
        eng::Spawn::create(eng::FadeIn::create(0.15f), eng::MoveBy::create(0.7f, Vec2(0, 170)),
                           eng::Sequence::create(eng::DelayTime::create(0.4f), eng::FadeOut::create(0.3f)))));
    addChild(chevron);
  }

  // An upward arrow 140 high: a shaft and a head, green inside a golden edge.
  auto arrow = eng::DrawNode::create();
  arrow->drawPolygon({Vec2(-24, -70), Vec2(24, -70), Vec2(24, 12), Vec2(-24, 12)}, kGreen);
  arrow->drawPolygon({Vec2(-58, 10), Vec2(58, 10), Vec2(0, 70)}, kGreen);
  arrow->drawPolygon({Vec2(-14, -62), Vec2(-4, -62), Vec2(-4, 14), Vec2(-14, 14)},
                     withAlpha(Color4B(220, 255, 220, 255), 120));
  arrow->drawPoly({Vec2(-24, -70), Vec2(24, -70), Vec2(24, 10), Vec2(58, 10), Vec2(0, 70), Vec2(-58, 10),
                   Vec2(-24, 10)},
                  true, kGold, 3);
  arrow->drawSegment(Vec2(-22, -68), Vec2(22, -68), 2, kGreenDeep);
  arrow->setPosition(0, -90);
  arrow->setOpacity(0);
  arrow->runAction(eng::FadeIn::create(0.2f));
  arrow->runAction(eng::EaseOut::create(eng::MoveTo::create(1.0f, Vec2(0, 40)), 2.5f));
  arrow->runAction(fadeAtEnd(T, 0.4f));
  addChild(arrow);

  addChild(makeParticles(risingMotes()));
}

// [SECTION] Animation1: the coin shower --------------------------------------------

void EffectAnimation::buildCoinShower() {
  const float T = kCoinSeconds;
  const int coins = 22;
  for (int i = 0; i < coins; ++i) {
    auto coin = eng::Node::create();
    auto face = eng::DrawNode::create();
    drawCoin(*face, rand(16, 24));
    coin->addChild(face);

    float delay = rand(0, 0.35f);
    float rise = rand(0.25f, 0.4f);
    float fall = T - delay - rise - 0.05f;
    float vx = rand(-300, 300);  // points per second sideways
    float up = rand(30, 150);
    coin->setScale(rand(0.8f, 1.15f));
    coin->setVisible(false);
    coin->runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::Show::create(),
        eng::EaseOut::create(eng::MoveBy::create(rise, Vec2(vx * rise, up)), 2),
        eng::EaseIn::create(eng::MoveBy::create(fall, Vec2(vx * fall * 0.6f, -760)), 2)));
    coin->runAction(fadeAtEnd(T - 0.02f, 0.25f));
    // The spin: the face narrows to its edge and widens again.
    float turn = rand(0.12f, 0.22f);
    face->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(turn, 0.12f, 1), eng::ScaleTo::create(turn, 1, 1))));
    coin->setRotation(rand(-30, 30));
    coin->setCascadeOpacityEnabled(true);
    addChild(coin);
  }

  // A short glint where the coins burst out.
  auto flash = eng::DrawNode::create();
  flash->setBlendMode(eng::BlendMode::Additive);
  drawSparkle(*flash, 60, withAlpha(kGoldLight, 230));
  flash->setScale(0.2f);
  flash->runAction(eng::Spawn::create(eng::ScaleTo::create(0.25f, 1.2f),
                                      eng::Sequence::create(eng::DelayTime::create(0.1f),
                                                            eng::FadeOut::create(0.3f))));
  addChild(flash);
}

}  // namespace game

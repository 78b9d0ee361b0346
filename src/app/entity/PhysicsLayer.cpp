#include "app/entity/PhysicsLayer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/data/Globals.h"
#include "app/entity/Ball.h"
#include "app/entity/Cue.h"
#include "app/entity/Table.h"
#include "app/util/AudioUtil.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

int PhysicsLayer::curCollisionNum = 0;
float PhysicsLayer::collision_ball = 0;
float PhysicsLayer::collision_cushion = 0;

namespace {

using PairKey = std::pair<const eng::PhysicsBody*, const eng::PhysicsBody*>;

// The cue-ball contacts counted in curCollisionNum, so that each is counted
// off exactly once: at its first pre-solve, or when it separates without one.
std::set<PairKey>& pendingPairs() {
  static std::set<PairKey> pairs;
  return pairs;
}

PairKey keyOf(const eng::PhysicsContact& c) {
  const eng::PhysicsBody* a = c.getBodyA();
  const eng::PhysicsBody* b = c.getBodyB();
  return a < b ? PairKey{a, b} : PairKey{b, a};
}

bool isBallTag(const eng::Node* n) { return n && n->getTag() >= 0 && n->getTag() < Table::kBallTagLimit; }

// A cushion face ("a1".."a6") or a jaw ("edge_1", "edge_2"): the rubber a
// ball thuds against. The mouth closures behind the pockets ("edgeb") and the
// pocket rings are the pocket's business, heard in its own sound.
bool isCushion(const eng::Node* n) {
  if (!n || n->getTag() < rail_left || n->getTag() > rail_upper) return false;
  return n->getName() != "edgeb";
}

// A node's position in the world as the step sees it: a ball's body may have
// moved since its node was last written.
eng::Vec2 worldPos(eng::Node* n) {
  if (auto* ball = dynamic_cast<Ball*>(n))
    if (ball->getBody()->getWorld()) return ball->getBody()->getPosition();
  return n->getPosition();
}

eng::Vec2 velocityOf(eng::Node* n) {
  if (auto* ball = dynamic_cast<Ball*>(n)) return ball->getVelocity();
  return {};
}

struct Pair {
  eng::Node* a = nullptr;
  eng::Node* b = nullptr;
  eng::Node* white = nullptr;  // the cue ball, when it is one of the two
  eng::Node* other = nullptr;  // the other node then
};

Pair nodesOf(const eng::PhysicsContact& c) {
  Pair p;
  p.a = c.getBodyA() ? c.getBodyA()->getNode() : nullptr;
  p.b = c.getBodyB() ? c.getBodyB()->getNode() : nullptr;
  if (!p.a || !p.b) return p;
  if (p.a->getTag() == 0) {
    p.white = p.a;
    p.other = p.b;
  } else if (p.b->getTag() == 0) {
    p.white = p.b;
    p.other = p.a;
  }
  return p;
}

ShotPlayer* currentPlayer() { return Table::MainScene ? Table::MainScene->getCurPlayer() : nullptr; }

}  // namespace

PhysicsLayer::PhysicsLayer(eng::PhysicsWorld& world) : world_(&world) {
  setName("PhysicsLayer");
  resetCollisionCount();
  collision_ball = 0;
  collision_cushion = 0;
  eng::PhysicsContactListener listener;
  listener.onContactBegin = &PhysicsLayer::onContactBegin;
  listener.onContactPreSolve = &PhysicsLayer::onContactPreSolve;
  listener.onContactPostSolve = &PhysicsLayer::onContactPostSolve;
  listener.onContactSeparate = &PhysicsLayer::onContactSeparate;
  listenerId_ = world.addContactListener(std::move(listener));
}

PhysicsLayerPtr PhysicsLayer::create(eng::PhysicsWorld& world) { return std::make_shared<PhysicsLayer>(world); }

void PhysicsLayer::cleanup() {
  if (world_ && listenerId_) world_->removeContactListener(listenerId_);
  listenerId_ = 0;
  world_ = nullptr;
  resetCollisionCount();
  eng::Node::cleanup();
}

void PhysicsLayer::resetCollisionCount() {
  curCollisionNum = 0;
  pendingPairs().clear();
}

bool PhysicsLayer::playFrameCollisionSound() {
  bool played = false;
  if (collision_ball > 0) {
    AudioUtil::playCollisionEffect(Sound_collosion, collision_ball);
    played = true;
  }
  if (collision_cushion > 0) {
    AudioUtil::playCollisionEffect(Sound_cushion, collision_cushion);
    played = true;
  }
  collision_ball = 0;
  collision_cushion = 0;
  return played;
}

// [SECTION] events --------------------------------------------------------------

bool PhysicsLayer::onContactBegin(eng::PhysicsContact& c) {
  Pair p = nodesOf(c);
  if (!p.a || !p.b) return true;
  const auto& m = G().match;
  if (m.OnSimulating == 1) {
    // The prediction's trial has met its first body: the ghost ball goes here.
    if (p.white && Table::self_) Table::self_->OnSimuLated(worldPos(p.white));
    return true;
  }
  if (m.OnSimulating == 0) {
    if (p.white && pendingPairs().insert(keyOf(c)).second) ++curCollisionNum;
    if (m.isServerBall && m.cur_mode == mode_sing9)
      if (ShotPlayer* player = currentPlayer()) player->kickCheck(p.a, p.b);
  }
  // The tests that follow come after the counting: an ignored contact still counts.
  eng::Node* ring = p.a->getTag() == Table::kPocketRingTag ? p.a
                    : p.b->getTag() == Table::kPocketRingTag ? p.b
                                                             : nullptr;
  if (ring) {
    eng::Node* ball = ring == p.a ? p.b : p.a;
    const eng::Vec2 bp = worldPos(ball);
    // A dropped ball on the table side of the ring, not yet near its
    // centre, passes into the ring.
    if (bp.distance(ring->getPosition()) > 18 && holeBodyCollision(ring, bp.x, bp.y)) return false;
  } else if (!checkEdge(p.a, p.b)) {
    return false;
  }
  playCollisionEffect(p.a, p.b, c.getNormal());
  return true;
}

bool PhysicsLayer::onContactPreSolve(eng::PhysicsContact& c, eng::PhysicsContactPreSolve&) {
  if (G().match.OnSimulating != 0) return true;
  Pair p = nodesOf(c);
  if (!p.white) return true;
  auto& pending = pendingPairs();
  auto it = pending.find(keyOf(c));
  if (it == pending.end()) return true;  // already past its first pre-solve
  if (!Table::ball_doing) {
    // A touch between resting balls (a cue ball placed against a ball) is no
    // stroke's first contact: it must not use up the aim's pending target.
    pending.erase(it);
    if (curCollisionNum > 0) --curCollisionNum;
    return true;
  }
  // The gate asks only while this is the one cue-ball contact waiting.
  if (curCollisionNum == 1 && !doCheckWhiteFistCollision(p.white, p.other)) return false;
  pending.erase(it);
  if (curCollisionNum > 0) --curCollisionNum;
  return true;
}

void PhysicsLayer::onContactSeparate(eng::PhysicsContact& c) {
  auto& pending = pendingPairs();
  auto it = pending.find(keyOf(c));
  if (it == pending.end()) return;
  // Refused at begin or by the gate until it parted: it will never be
  // pre-solved, so it no longer waits.
  pending.erase(it);
  if (curCollisionNum > 0) --curCollisionNum;
}

void PhysicsLayer::onContactPostSolve(eng::PhysicsContact& c, const eng::PhysicsContactPostSolve&) {
  Pair p = nodesOf(c);
  if (!p.white) return;
  const auto& m = G().match;
  auto* white = dynamic_cast<Ball*>(p.white);
  if (!white) return;
  if (m.OnSimulating == 2) {
    // The trial's first contact was resolved: its outcome draws the lines.
    const eng::Vec2 u = white->getVelocity();
    const eng::Vec2 w = velocityOf(p.other);
    const float total = u.length() + w.length();
    if (Table::self_) {
      Table::self_->OnSimuLatedVel(u, total);
      Table::self_->OnSimuLatedVel2(p.other, w, total);
    }
    return;
  }
  if (m.OnSimulating != 0) return;
  // Balls at rest that touch (a cue ball placed against a ball, a rack) are
  // resolved in every resting step too. Those are no stroke's contacts: they
  // must neither record a first contact nor spend the spin point, whose push
  // would set resting balls rolling while the next stroke is being aimed.
  if (!Table::ball_doing) return;
  if (auto* ball = dynamic_cast<Ball*>(p.other); ball && isBallTag(p.other)) {
    const eng::Vec2 ov = ball->getVelocity();
    if (ov.x == 0 && ov.y == 0) {
      // A struck ball left without speed gets a share of the cue ball's,
      // along the line of centres.
      float d = 0.01f;
      if (Table::Cue)
        if (auto bd = Table::Cue->getBallD()) d = *bd;
      const float speed = white->getVelocity().length() * d;
      eng::Vec2 dir = worldPos(p.other) - worldPos(p.white);
      const float len = dir.length();
      if (len > 0) ball->setVelocity(dir * (speed / len));
    }
  }
  whiteBallCollision(p.white, p.other);
}

// [SECTION] rules of contacts -------------------------------------------------------

bool PhysicsLayer::checkEdge(eng::Node* a, eng::Node* b) {
  auto jawTest = [](eng::Node* jaw, eng::Node* ball, bool startJaw) {
    const eng::Vec2 bp = worldPos(ball);
    const eng::Vec2 jp = jaw->getPosition();
    const int tag = jaw->getTag();
    const bool side = tag == rail_left || tag == rail_right;
    const bool along = tag == rail_lower || tag == rail_upper;
    // A jaw at a face's start is ignored for balls beyond that start along
    // the face, a jaw at its end for balls before the end.
    if (startJaw) {
      if (side && bp.y > jp.y) return false;
      if (along && bp.x > jp.x) return false;
    } else {
      if (side && bp.y < jp.y) return false;
      if (along && bp.x < jp.x) return false;
    }
    return true;
  };
  if (a->getName() == "edge_2") return jawTest(a, b, true);
  if (b->getName() == "edge_2") return jawTest(b, a, true);
  if (a->getName() == "edge_1") return jawTest(a, b, false);
  if (b->getName() == "edge_1") return jawTest(b, a, false);
  return true;
}

bool PhysicsLayer::holeBodyCollision(eng::Node* ring, float x, float y) {
  const eng::Vec2 h = ring->getPosition();
  const std::string& n = ring->getName();
  if (n == "d1") return x > h.x && y > h.y;
  if (n == "d2") return x > h.x && y < h.y;
  if (n == "d3") return y > h.y;
  if (n == "d4") return y < h.y;
  if (n == "d5") return x < h.x && y > h.y;
  if (n == "d6") return x < h.x && y < h.y;
  return false;
}

void PhysicsLayer::playCollisionEffect(eng::Node* a, eng::Node* b, std::optional<eng::Vec2> normal) {
  if (G().match.OnSimulating != 0 || !a || !b) return;
  const bool balls = isBallTag(a) && isBallTag(b);
  const bool cushion = (isBallTag(a) && isCushion(b)) || (isCushion(a) && isBallTag(b));
  if (!balls && !cushion) return;
  // How hard the contact is: the speed at which the two close along the
  // normal (a cushion does not move). A grazing touch is quiet however fast
  // the balls run, and two balls meeting head on are loud, not silent.
  const eng::Vec2 rel = velocityOf(a) - velocityOf(b);
  const bool useNormal = normal && normal->lengthSquared() > 0.25f;
  const float closing = useNormal ? std::fabs(rel.dot(*normal)) : rel.length();
  if (closing < kSilentSpeed) return;
  if (balls) {
    collision_ball = std::max(collision_ball, closing / kClickFullSpeed);
  } else {
    collision_cushion = std::max(collision_cushion, closing / kThudFullSpeed);
  }
}

bool PhysicsLayer::doCheckWhiteFistCollision(eng::Node* whiteNode, eng::Node* other) {
  auto* white = dynamic_cast<Ball*>(whiteNode);
  if (!white) return true;
  if (!white->fistGoal) {
    white->newVecAngle.reset();
    return true;
  }
  if (other->getTag() == *white->fistGoal) {
    // The predicted target itself: the world resolves it, the post-solve
    // turns both balls to their scripted directions.
    white->simulatPos.reset();
    white->fistGoal.reset();
    return true;
  }
  // Any other ball before the ghost position: the cue ball passes through.
  if (isBallTag(other) && white->simulatPos) return false;
  if (white->simulatPos) {
    eng::Node* t = Table::self_ ? Table::self_->getChildByTag(*white->fistGoal) : nullptr;
    auto* target = isBallTag(t) ? dynamic_cast<Ball*>(t) : nullptr;
    if (G().match.gasserAngle == 0) {
      if (target && Table::Cue) {
        target->setVelocity(white->getVelocity() * Table::Cue->ballPercent);
        whiteBallCollision(whiteNode, target);
      }
    } else {
      white->fistGoal.reset();
      if (target) target->newVecAngle.reset();
    }
    white->simulatPos.reset();
  }
  white->newVecAngle.reset();
  white->fistGoal.reset();
  return true;
}

void PhysicsLayer::whiteBallCollision(eng::Node* whiteNode, eng::Node* other) {
  auto* white = dynamic_cast<Ball*>(whiteNode);
  if (!white) return;
  if (ShotPlayer* player = currentPlayer()) {
    player->setFistCollision(other);
  } else if (auto* ball = dynamic_cast<Ball*>(other)) {
    // No rules to ask (a bare table): the struck ball still follows its line.
    ball->doFirstCollisionVelocity();
  }
  white->fistGoal.reset();
  white->doFirstCollisionVelocity();
  white->addGasserEffect();
  if (other->getTag() > Table::kBallTagLimit && white->goalPoint)
    white->intervention();
  else
    white->goalPoint.reset();
}

}  // namespace game

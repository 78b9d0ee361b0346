// The match's contact handling: a layer carrying the physics world's contact
// listener. The match screen adds one (createPhysicsLayer) to its tree; the
// listener leaves the world when the layer is cleaned up.
//
// The listener decides which contacts the world resolves (one-sided jaws,
// dropped balls entering a pocket ring), tells the rules what they need (the
// cue ball's contacts, cushion contacts on the nine-ball break), records the
// loudness of the frame's ball-to-ball contacts, and carries out the
// scripted first contact that makes a stroke follow the aim lines (see
// Table::pathPredict). It branches on OnSimulating: 0 during play, above 0
// while the prediction steps the world for its own trial.
//
// The callbacks run inside the world's steps: they may change velocities and
// masks but never step the world.
//
// Sounds of contacts: two balls click and a ball on a cushion or jaw thuds,
// each as loud as the contact is hard (the speed at which the two close along
// the contact normal); a frame plays at most one click and one thud, at the
// loudness of its hardest contact of each kind.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Node.h"

namespace eng {
class PhysicsBody;
class PhysicsWorld;
class PhysicsContact;
class PhysicsContactPreSolve;
struct PhysicsContactPostSolve;
}

namespace game {

class PhysicsLayer;
using PhysicsLayerPtr = std::shared_ptr<PhysicsLayer>;

class PhysicsLayer : public eng::Node {
 public:
  explicit PhysicsLayer(eng::PhysicsWorld& world);
  static PhysicsLayerPtr create(eng::PhysicsWorld& world);
  void cleanup() override;

  // [SECTION] the listener's events -------------------------------------------
  static bool onContactBegin(eng::PhysicsContact& contact);
  static bool onContactPreSolve(eng::PhysicsContact& contact, eng::PhysicsContactPreSolve& solve);
  static void onContactPostSolve(eng::PhysicsContact& contact, const eng::PhysicsContactPostSolve& solved);
  static void onContactSeparate(eng::PhysicsContact& contact);

  // [SECTION] the rules of contacts --------------------------------------------
  // False when the contact is with a jaw the ball is beside rather than in
  // the pocket mouth (it must be ignored).
  static bool checkEdge(eng::Node* a, eng::Node* b);
  // Whether (x, y) lies on the table side of the pocket ring.
  static bool holeBodyCollision(eng::Node* ring, float x, float y);
  // Records the loudness of a contact between two balls, or of a ball and a
  // cushion face or jaw. `normal` is the contact's unit normal; without it
  // the whole relative speed counts, as for a head-on contact.
  static void playCollisionEffect(eng::Node* a, eng::Node* b, std::optional<eng::Vec2> normal = std::nullopt);
  // Volume 1 from these closing speeds up, points per second; a contact
  // closing slower than kSilentSpeed is a touch and makes no sound.
  static constexpr float kClickFullSpeed = 1200;
  static constexpr float kThudFullSpeed = 1500;
  static constexpr float kSilentSpeed = 15;
  // False when the cue ball must not collide with `other` in this step.
  static bool doCheckWhiteFistCollision(eng::Node* white, eng::Node* other);
  // The consequences of a cue-ball contact: the first contact for the rules,
  // the scripted directions, the spin, the bank-shot steering.
  static void whiteBallCollision(eng::Node* white, eng::Node* other);

  // [SECTION] module values ------------------------------------------------------
  // Cue-ball contacts that have begun and have not yet had their first
  // pre-solve (a refused one stays counted until it separates).
  static int curCollisionNum;
  // The loudness of the frame's loudest ball-to-ball contact; 0 when none.
  static float collision_ball;
  // The same for the frame's contacts of a ball with a cushion face or jaw.
  static float collision_cushion;
  // Back to no pending contacts (a replay).
  static void resetCollisionCount();
  // After the frame's table update: plays the click and the thud once each
  // at their recorded loudness, if any, and clears them. True when one played.
  static bool playFrameCollisionSound();

  const char* typeName() const override { return "PhysicsLayer"; }

 private:
  eng::PhysicsWorld* world_;
  int listenerId_ = 0;
};

}  // namespace game

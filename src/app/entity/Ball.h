// One ball on the table: a shadow sprite carrying a circular physics body
// and, as its child, the lit sphere that turns as the ball travels.
//
// The physics world alone is frictionless and fully elastic; the ball lays
// the game's own motion rules over it once per frame (updateState): a speed
// limit, a velocity factor, a stop threshold, the curve of an elevated cue,
// the pocket test by distance and the drop into the tray.
//
// Space: positions are table coordinates (the table node's own space, design
// points, y up); the node's parent is the table while the ball is in play and
// the tray once it has been pocketed. Angles in degrees follow the game's
// convention (clockwise on screen, direction (cos a, -sin a)); fields named
// in radians say so.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/data/Geometry.h"
#include "engine/render/Sprite.h"

namespace eng {
class BallSprite;
class PhysicsBody;
}

namespace game {

class Ball;
using BallPtr = std::shared_ptr<Ball>;

// What a frame's update reports about a ball.
enum class BallState {
  INTO,   // pocketed and done: the table hands it on
  MOVED,  // still moving (or dropping)
  STOP,   // at rest
};
const char* ballStateName(BallState s);

// The ball's collision masks (category, collision and contact test alike).
namespace ball_mask {
constexpr uint32_t inPlay = 0x1;    // meets balls and cushions
constexpr uint32_t inHand = 0x2;    // cue ball being placed, or in a prediction trial: cushions only
constexpr uint32_t dropped = 0x4;   // in a pocket: pocket rings and other dropped balls
constexpr uint32_t gliding = 0x0;   // cue ball gliding back to its spot: nothing
}  // namespace ball_mask

// The model's rotation as three angles in degrees, kept as the game adds to
// them (the sphere itself is turned incrementally by the same amounts).
struct ModelRotation {
  float x = 0, y = 0, z = 0;
};

class Ball : public eng::Sprite {
 public:
  // Physics of every ball: radius at scale 1 (the body follows the node's
  // scale), and the speed limit squared in (points per second)².
  static constexpr float kRadius = 18;
  static constexpr float kMaxSpeed2 = 8700000;
  // Below this speed on both axes (points per second) a ball stops.
  static constexpr float kStopSpeed = 5;
  // Action tags: the slow drop's glide, the timed roll, the cue ball's
  // return glide (Table::whiteballReset), the hint ring's pulse.
  static constexpr int kGlideTag = 444;
  static constexpr int kRollTag = 445;
  static constexpr int kReturnTag = 121;
  // The fall's darkening of the sphere and fading of the shadow.
  static constexpr int kFallTag = 447;
  // The sphere's colour half-way down the pocket and at the bottom (of 255).
  static constexpr uint8_t kFallingHalfway = 150;
  static constexpr uint8_t kFallingDeep = 28;

  explicit Ball(int num);
  ~Ball() override;
  // A new ball with its body (not yet in any world) and markers.
  static BallPtr create(int num);

  // Resets the per-stroke and per-drop fields (not curPos, lastPoint, lidu).
  void init(int num);
  // Places the ball at rest there: curPos and lastPoint follow.
  void setPos(eng::Vec2 p);
  // Applies the impulse to the body and keeps it in forceTemp.
  void addForce(float fx, float fy);
  void setMask(uint32_t mask);
  uint32_t getMask() const;
  // Draw order of rack slot k: later slots beneath earlier ones.
  void setBallZOrder(int k);

  // The frame's update (Table::updateBall calls it during a stroke).
  BallState updateState();

  // The pocket a ball centred at (x, y) drops into, or none: a centre that
  // left the table's bounds, or went off the cloth past a pocket mouth or
  // behind a cushion, drops into the nearest pocket; otherwise the first
  // pocket 1..6 closer than hole_r.
  static std::optional<int> isInto(float x, float y);
  static bool isIntoCurHole(float x, float y, eng::Vec2 holeCentre);
  // The pocket's voice and loudness for ball `num` arriving in `pocket` at
  // `speed` points per second: a slow ball drops in cleanly, a quicker one
  // knocks on a jaw or rattles between the jaws (the ball and the pocket pick
  // which, so a run of pots does not repeat one sound); louder the faster.
  static const std::string& holeSoundFor(float speed, int num, int pocket);
  static float holeVolumeFor(float speed);

  // The scripted first contact's direction for this ball (radians).
  void setFirstCollisionVelocity(std::optional<float> radians);
  // Turns the velocity to newVecAngle keeping the speed, once.
  void doFirstCollisionVelocity();
  // The cue ball's spin at its first contact: ends the curve and pushes the
  // ball by the spin point. True when an impulse was applied.
  bool addGasserEffect();
  // Steers the cue ball towards goalPoint after its first cushion (the
  // bank shots of the computer and of the autopilot): the same speed, turned
  // to the goal, which is used up. Nothing without a goal point.
  void intervention();

  // Back to the full light after a drop (the tray, the cue ball's return).
  void resetFallingLook();

  // Starts (or, when it pulses already, stops) the target hint ring.
  void doTishi(bool show);
  bool isTishiRunning() const;
  // Cue ball: the ball-in-hand hint, shown only while the person is to play.
  void showHand(bool show);

  // A spot 66 points behind the ball at (x, y), looking along `radians`,
  // free of every other ball and inside the free-placement area; none when
  // all ten angles fail.
  std::optional<eng::Vec2> getFreePos(float x, float y, float radians,
                                      std::span<const BallAt> balls) const;
  // The same, each candidate moved into the snooker D first.
  std::optional<eng::Vec2> getSnokerFreePos(float x, float y, float radians,
                                            std::span<const BallAt> balls) const;
  // The point if free of every other ball, else the second point if free, else none.
  std::optional<eng::Vec2> checkPoint(std::span<const BallAt> balls, eng::Vec2 point,
                                      std::optional<eng::Vec2> second) const;

  eng::PhysicsBody* getBody() const { return body_.get(); }
  const std::shared_ptr<eng::PhysicsBody>& bodyPtr() const { return body_; }
  eng::Vec2 getVelocity() const;
  void setVelocity(eng::Vec2 v);
  eng::BallSprite* getModel() const { return model_.get(); }
  const ModelRotation& modelRotation() const { return rotation3D_; }
  // The picture the model shows for this ball in the current mode.
  static std::string texturePath(int num);

  const char* typeName() const override { return "Ball"; }

  // [SECTION] fields ---------------------------------------------------------
  int num = 0;                          // ball number; 0 the cue ball
  bool isIntoHole = false;              // dropped into a pocket, out of play
  std::optional<int> intoHole;          // that pocket, 1..6
  float delay = 0;                      // drop progress: 11 after a fast drop's first phase, 60 when over
  eng::Vec2 forceTemp;                  // last impulse of addForce; the cue ball's stroke
  std::optional<float> newVecAngle;     // scripted first-contact direction, radians
  std::optional<eng::Vec2> simulatPos;  // cue ball: the ghost position still to reach
  std::optional<int> fistGoal;          // cue ball: tag of the body the prediction meets first
  bool isCollision = false;             // cue ball: the ghost position was reached with a target pending
  eng::Vec2 curPos;                     // last resting or placed position
  eng::Vec2 lastPoint;                  // position at the previous update
  // The computer's evaluation of this ball (weighting of its shots).
  float weight = 100000;
  int hole = 0;
  float angele = 0;
  std::optional<eng::Vec2> shotPoint;
  std::optional<eng::Vec2> goalPoint;   // cue ball: where a bank shot is steered after its cushion
  float lidu = 0;

  // Markers, centred on the ball and hidden at first; hand, wbTishi and
  // wbTishino exist on the cue ball only.
  eng::Sprite* tpCircle = nullptr;
  eng::Sprite* hand = nullptr;
  eng::Sprite* wbTishi = nullptr;
  eng::Sprite* wbTishino = nullptr;

 private:
  // The motion step; false when the ball came to rest.
  bool moving();
  void turnModel(eng::Vec2 d, float degreesPerPoint, float kY = 1);
  void startDrop(int pocket);
  // Darkens the sphere and fades the shadow over the sinking, which begins `after` seconds from now.
  void startFallingLook(float after);
  void handOverToTray();
  void startTimedRoll();
  eng::Vec2 centreOfNode() const;
  static bool ballsMayRoll(int num);

  std::shared_ptr<eng::PhysicsBody> body_;
  std::shared_ptr<eng::BallSprite> model_;
  ModelRotation rotation3D_;
  bool handWasShown_ = false;
  friend class Table;
};

// [SECTION] ball overloads of the geometry and ball-class helpers --------------

int getBallNum(const Ball* ball);
// The number of a node that is a ball; none for any other body.
std::optional<int> getBallNum(const eng::Node* node);
bool IsSmallBall(const Ball* ball);
bool IsBigBall(const Ball* ball);
bool IsEightBall(const Ball* ball);
bool IsNotEightBall(const Ball* ball);
bool IsSameBall(const Ball* a, const Ball* b);
// The placement view of some balls: numbers and centres.
std::vector<BallAt> ballsAt(std::span<Ball* const> balls);
bool pointIsCollisisonBall(eng::Vec2 point, std::span<Ball* const> balls, int n);

}  // namespace game

// How the table reaches the match screen and the players without knowing
// them: the match screen implements TableHost and hands itself to
// Table::setMainScene; each player implements ShotPlayer.
//
// Everything here is called on the engine's thread, some of it from inside
// the physics world's contact callbacks (setFistCollision, kickCheck), where
// the world may not be stepped.
#pragma once

namespace eng {
class Node;
}

namespace game {

class Ball;

// What the table and its contact handling ask of the player whose turn it is.
class ShotPlayer {
 public:
  virtual ~ShotPlayer() = default;

  // Every contact of the cue ball with another body during a stroke: a ball
  // (tag below 100) or a cushion, jaw or pocket ring. The rules record the
  // first ball met and turn it to its scripted direction
  // (Ball::doFirstCollisionVelocity).
  virtual void setFistCollision(eng::Node* other) = 0;
  // Nine-ball break only: the two bodies of every contact that begins.
  virtual void kickCheck(eng::Node* a, eng::Node* b) = 0;
  // Whether this player may hit the ball of that number first.
  virtual bool isMyBalls(int num) = 0;

  // Set by the table when the cue ball dropped in the stroke; the rules clear it.
  bool intoWhiteBall = false;
};

class TableHost {
 public:
  virtual ~TableHost() = default;

  // The shooter; may be null (no player yet).
  virtual ShotPlayer* getCurPlayer() = 0;
  // The person's player, whose balls decide the ghost ball's colour and the
  // hint rings; may be null.
  virtual ShotPlayer* getPlayerSelf() = 0;
  // Each object ball that dropped, once it has reached the tray.
  virtual void addBallToHome(Ball* ball) = 0;
  // Shows or hides the person's stroke controls.
  virtual void setBtnShow(bool show) = 0;
};

}  // namespace game

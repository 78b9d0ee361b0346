// The cue stick behind the cue ball and the aim lines it carries: the aim
// line from the cue ball to the ghost ball, the ghost ball with the short
// line of the cue ball's departure, and the short line of the object ball's
// departure. The lengths of the two short lines show how the speed is shared
// at the first contact.
//
// Space: the cue and every line are children of the table, in table
// coordinates. The cue's rotation is the aim angle (degrees clockwise; the
// stroke goes along (cos a, -sin a)) and its anchor lies on the cue ball's
// centre, so the stick lies behind the ball.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Types.h"
#include "engine/render/Sprite.h"

namespace eng {
class Scale9Sprite;
}

namespace game {

class Cue;
using CuePtr = std::shared_ptr<Cue>;

class Cue : public eng::Sprite {
 public:
  // Height of every line, points.
  static constexpr float kLineHeight = 22;

  Cue();
  // The cue of the player's current cue number.
  static CuePtr create();

  // Picture and shine of cue 1..3 (others fall back to 1).
  void setCue(int cueNum);
  int getCueNum() const { return cueNum_; }
  void addLine(eng::Scale9Sprite* line, eng::Sprite* simulatBall, eng::Node* whiteballLine);
  void addBallLine(eng::Scale9Sprite* ballLine);

  // Moves the cue and the aim line's start to (x, y).
  void setPos(float x, float y);
  // Shows or hides the cue; the lines show only with it and only while the
  // person is to play. During the computer's turn the cue is half see-through.
  void setShow(bool show);
  bool isShowing() const { return state; }

  // Turning: by the angle a finger swept around the cue ball (window
  // coordinates of the ball, previous and current touch) ...
  void calcuAngle(float x, float y, eng::Vec2 previous, eng::Vec2 current);
  // ... towards a point from the ball at (x, y) ...
  void setCueAngle(float x, float y, eng::Vec2 point);
  // ... or by some degrees. The aim line turns with the cue.
  void tuningAngle(float degrees);
  // Sets the aim angle outright (degrees).
  void setAngle(float degrees);
  float getAngle() const { return getRotation(); }

  // The aim line runs to the point, where the ghost ball stands.
  void setSimulatBall(eng::Vec2 point);
  // The ghost ball in white (the first ball met may be hit first) or red.
  void setSimulBallColor(bool mayHit);
  bool isSimulBallWhite() const { return ghostWhite_; }
  // The cue ball's departure: angle in degrees and length factor 0..1.
  void setWhiteBallLine(float degrees, float factor);
  // The object ball's departure at the ball's centre; hidden with show false.
  void setBallLine(bool show, eng::Vec2 point, float degrees, float factor);
  void setVecPercent(float white, float ball);
  // The object-ball line's factor, or none while that line is hidden.
  std::optional<float> getBallD() const { return ballD; }

  // Points a line of that factor is drawn long with the current cue:
  // 40 × factor, plus 16 when above 1, times 17 when between 0 and 1, then
  // scaled by the cue's reticle percentage.
  static float shownLength(float factor, int cueNum);

  // For the state dump and tests.
  eng::Vec2 getSimulatPoint() const { return ghost_; }
  bool hasGhost() const { return hasGhost_; }
  float whiteLineAngle() const { return whiteAngle_; }
  float whiteLineFactor() const { return whiteFactor_; }
  float ballLineAngle() const { return ballAngle_; }
  float ballLineFactor() const { return ballFactor_; }
  bool ballLineVisible() const;
  float aimLineLength() const { return aimLength_; }
  eng::Scale9Sprite* getLine() const { return line; }
  eng::Sprite* getSimulatBall() const { return simulatBall; }
  eng::Scale9Sprite* getBallLine() const { return ballLine; }

  const char* typeName() const override { return "Cue"; }

  // [SECTION] fields ----------------------------------------------------------
  bool state = false;               // the cue is shown
  float whitePercet = 0;            // share of speed the cue ball keeps at the scripted contact
  float ballPercent = 0;            // share the struck ball receives
  std::optional<float> ballD;       // factor of the shown object-ball line
  eng::Sprite* animalNode = nullptr;  // the shine of cues 2 and 3

 private:
  void applyLineVisibility();
  eng::Scale9Sprite* whiteLinePicture() const;

  eng::Scale9Sprite* line = nullptr;
  eng::Sprite* simulatBall = nullptr;
  eng::Node* whiteballLine = nullptr;
  eng::Scale9Sprite* ballLine = nullptr;
  int cueNum_ = 1;
  eng::Vec2 ghost_;
  bool hasGhost_ = false;
  bool ghostWhite_ = true;
  float whiteAngle_ = 0, whiteFactor_ = 0;
  float ballAngle_ = 0, ballFactor_ = 0;
  float aimLength_ = 0;
};

}  // namespace game

/*
 * Places, turns and shows the cue, and sizes the aim lines from values the caller supplies; no
 * prediction is computed here. Turning goes through setAngle, which keeps the aim line on the
 * cue's angle, while setSimulatBall stretches that line to the ghost ball. The line nodes are raw
 * pointers handed in by addLine and addBallLine and may be null. Their visibility is decided in
 * applyLineVisibility from the shown state, the current player, the ghost and ballD.
 */
#include "app/entity/Cue.h"

#include <string>

#include "app/data/Geometry.h"
#include "app/data/Globals.h"
#include "app/util/UtilEffects.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/Scale9Sprite.h"

namespace game {

namespace {
// The cue pictures are 640 points wide; the anchor lies 30 points beyond the
// tip, so the tip stops that far short of the cue ball's centre.
constexpr float kCuePictureWidth = 640;
constexpr float kTipGap = 30;
// The aim line ends this far short of the ghost ball's centre.
constexpr float kAimLineShort = 17;
// Opacity of the cue during the computer's turn.
constexpr uint8_t kOpponentOpacity = 140;

bool personToPlay() { return G().match.cur_player == player_people; }
}  // namespace

Cue::Cue() { setGlobalZOrder(220); }

CuePtr Cue::create() {
  auto cue = std::make_shared<Cue>();
  cue->setCue(G().player.curCue);
  return cue;
}

void Cue::setCue(int cueNum) {
  if (cueNum < 1 || cueNum > cue_count) cueNum = 1;
  cueNum_ = cueNum;
  setTexture("game/qiugan" + std::to_string(cueNum) + ".png");
  // An anchor x above 1 lies outside the picture: 1 + 30 / 640 = 1.046875 of its width.
  setAnchorPoint({1 + kTipGap / kCuePictureWidth, 0.5f});
  if (!animalNode) {
    auto shine = eng::Sprite::create();
    shine->setGlobalZOrder(222);
    addChild(shine);
    animalNode = shine.get();
  }
  const auto size = getContentSize();
  animalNode->setPosition(size.width / 2 - 10, size.height / 2);
  // Stops the previous cue's endless shine first, so that repeated cue changes do not stack
  // animations on the one node.
  animalNode->stopAllActions();
  if (cueNum == 1) {
    animalNode->setVisible(false);
    return;
  }
  animalNode->setVisible(true);
  animalNode->runAction(eng::RepeatForever::create(cueNum == 2 ? UtilEffects::getAnimal2()
                                                               : UtilEffects::getAnimal3()));
}

void Cue::addLine(eng::Scale9Sprite* aim, eng::Sprite* ghost, eng::Node* whiteLine) {
  line = aim;
  simulatBall = ghost;
  whiteballLine = whiteLine;
  applyLineVisibility();
}

void Cue::addBallLine(eng::Scale9Sprite* objectLine) {
  ballLine = objectLine;
  // Without a factor the new line stays hidden until setBallLine supplies one.
  ballD.reset();
  applyLineVisibility();
}

void Cue::setPos(float x, float y) {
  setPosition(x, y);
  if (line) line->setPosition(x, y);
}

void Cue::setShow(bool show) {
  state = show;
  setVisible(show);
  // The player is read only at this call, so a change of turn needs another setShow to update the
  // opacity.
  setOpacity(personToPlay() ? 255 : kOpponentOpacity);
  applyLineVisibility();
}

bool Cue::ballLineVisible() const { return ballLine && ballLine->isVisible(); }

void Cue::applyLineVisibility() {
  const bool lines = state && personToPlay();
  if (line) line->setVisible(lines);
  if (simulatBall) simulatBall->setVisible(lines && hasGhost_);
  if (ballLine) ballLine->setVisible(lines && ballD.has_value());
}

void Cue::calcuAngle(float x, float y, eng::Vec2 previous, eng::Vec2 current) {
  setAngle(getRotation() + CalcuAngle(x, y, previous, current));
}

void Cue::setCueAngle(float x, float y, eng::Vec2 point) { setAngle(GetDegressFromXY(point.x - x, point.y - y)); }

void Cue::tuningAngle(float degrees) { setAngle(getRotation() + degrees); }

void Cue::setAngle(float degrees) {
  setRotation(degrees);
  if (line) line->setRotation(degrees);
}

void Cue::setSimulatBall(eng::Vec2 point) {
  ghost_ = point;
  hasGhost_ = true;
  if (line) {
    // Measured from the aim line's own position, so setPos must come first. A ghost 100 points
    // away gives 83; one nearer than 17 gives 0 instead of a negative width.
    const float len = (point - line->getPosition()).length() - kAimLineShort;
    aimLength_ = len > 0 ? len : 0;
    line->setContentSize({aimLength_, kLineHeight});
    line->setRotation(getRotation());
  }
  if (simulatBall) simulatBall->setPosition(point);
  // This moves the object line to the ghost, so setBallLine has to follow to put it on the struck
  // ball.
  if (ballLine) ballLine->setPosition(point);
  applyLineVisibility();
}

void Cue::setSimulBallColor(bool mayHit) {
  ghostWhite_ = mayHit;
  if (simulatBall) simulatBall->setTexture(mayHit ? "loops.png" : "red_loops.png");
}

float Cue::shownLength(float factor, int cueNum) {
  float w = 40 * factor;
  // The test is on 40 × factor, not on the factor: 0.5 gives 20 + 16 = 36, and 0.02 gives 0.8 × 17
  // = 13.6. Both branches approach 17 at w = 1, so the length does not jump.
  if (w > 1)
    w += 16;
  else if (w > 0)
    w *= 17;
  if (cueNum < 1 || cueNum > cue_count) cueNum = 1;
  return w * float(CueReticle[cueNum]) / 100.0f;
}

eng::Scale9Sprite* Cue::whiteLinePicture() const {
  return whiteballLine ? dynamic_cast<eng::Scale9Sprite*>(whiteballLine->getChildByName("line")) : nullptr;
}

void Cue::setWhiteBallLine(float degrees, float factor) {
  whiteAngle_ = degrees;
  whiteFactor_ = factor;
  if (whiteballLine) whiteballLine->setRotation(degrees);
  if (auto* pic = whiteLinePicture()) pic->setContentSize({shownLength(factor, G().player.curCue), kLineHeight});
}

void Cue::setBallLine(bool show, eng::Vec2 point, float degrees, float factor) {
  if (show) {
    // While the cue is hidden a show request is dropped whole, leaving the earlier factor and
    // angle; hiding still works.
    if (!state) return;
    ballD = factor;
    ballAngle_ = degrees;
    ballFactor_ = factor;
    if (ballLine) {
      ballLine->setPosition(point);
      ballLine->setRotation(degrees);
      ballLine->setContentSize({shownLength(factor, G().player.curCue), kLineHeight});
    }
  } else {
    ballD.reset();
    if (ballLine) ballLine->setVisible(false);
  }
  applyLineVisibility();
}

void Cue::setVecPercent(float white, float ball) {
  whitePercet = white;
  ballPercent = ball;
}

}  // namespace game

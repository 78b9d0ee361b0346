// The game's pointing hand: a white glove-like hand with a blue cuff and a
// dark outline, the index finger stretched out. It is the one hand of every
// hint (the tutorial finger, the hint hands), so all of them look alike.
#pragma once

#include "kit/Canvas.h"

namespace assetgen {

// Where and how the hand is drawn. The fingertip lies at (tipX, tipY) in
// picture pixels; angle turns the hand clockwise in radians from pointing
// straight up; at scale 1 the hand is about 100 px from fingertip to cuff.
// Its soft shadow falls (shadowDx, shadowDy) away with the given blur.
struct HandPose {
  double tipX = 0, tipY = 0;
  double angle = 0;
  double scale = 1;
  double shadowBlur = 4, shadowDx = 4, shadowDy = 6, shadowAlpha = 0.4;
};

void drawPointingHand(Canvas& c, const HandPose& pose);

}  // namespace assetgen

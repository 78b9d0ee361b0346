// Recurring things drawn on many pictures: stars, coins, balls, glints.
// All take picture pixels (origin top left, y down) and a radius in pixels.
#pragma once

#include <cairo.h>

#include <string>

#include "kit/Canvas.h"

namespace assetgen {

// Starts a path of a star with the given number of points. rotationDeg 0
// puts the first point straight up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg = 0);

// The reward star: bevelled gold (or grey for one not earned) with a soft
// shadow. outer is the radius of the points; leave about 12 % of it as
// margin for the shadow and the rounded outline.
void drawRewardStar(Canvas& c, double cx, double cy, double outer, bool grey = false);

// A gold coin with a raised rim and a star struck in its face.
void drawCoin(Canvas& c, double cx, double cy, double r);

// How a ball looks: its colour, stripe or solid, and the number on its disc
// (0 for none).
struct BallLook {
  Rgba colour;
  bool striped = false;
  int number = 0;
};
// The pool ball of that number (0 the cue ball, 1..15).
BallLook poolBall(int number);
// A ball lit from the upper left, with a small specular highlight.
void drawBall(Canvas& c, double cx, double cy, double r, const BallLook& look);

// The inks of a title or number drawn into a picture: a vertical gradient
// from light (top) through mid to shade (under the middle), an outline and a
// soft shadow below.
struct TitleInk {
  Rgba light, mid, shade, outline;
};
// The reward gold of titles and positive numbers, and the danger red of fouls.
TitleInk goldInk();
TitleInk dangerInk();
// Draws text centred on (x, y) with its ink size em pixels, in the title
// style: shadow, outline of outlineWidth, gradient fill, a shine on the upper
// half. Returns the ink's extents (x, y, width, height in pixels).
struct InkBox {
  double x, y, width, height;
};
InkBox drawTitleText(Canvas& c, const std::string& utf8, double x, double y, double em, const TitleInk& ink,
                     double outlineWidth);

// A four-pointed glint of the given radius, rotated by rotationDeg, added
// onto the picture (it brightens what is below). intensity 0..1.
void drawGlint(Canvas& c, double cx, double cy, double r, const Rgba& colour, double intensity,
               double rotationDeg = 0);

}  // namespace assetgen

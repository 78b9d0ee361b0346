// The geometry of the two table pictures, in table coordinates: design
// points with the origin at the picture's bottom-left corner and y up, the
// space the game's physics bodies are built in. The pocket centres, the
// cushion faces and the jaws are the game's own numbers; a picture drawn
// from them shows every cushion where a ball bounces and every pocket where
// a ball drops.
//
// The picture's rows run top-down, so a table point (x, y) is the picture
// point (x, height - y): use toPicture().
#pragma once

#include "kit/Palette.h"

namespace assetgen {

struct TablePoint {
  double x, y;
};

// One cushion: the face p1 -> p2 that balls bounce off, and the jaws from
// the face's ends to the outer corners, p2 -> p3 and p1 -> p4. The outer
// corners lie on the line where the cushion meets the wooden rail.
struct CushionShape {
  TablePoint p1, p2, p3, p4;
};

// A pocket opening: the hole drawn around the pocket centre. rx and ry are
// the hole's radii; the corner holes are circles of the drop radius, the
// snooker middle holes are squeezed to stay inside the narrow rail.
struct PocketShape {
  TablePoint centre;
  double rx, ry;
};

struct TableShape {
  int width, height;           // the picture, pixels = design points
  PocketShape pockets[6];      // pockets 1 to 6: lower left, upper left, lower middle, upper middle,
                               // lower right, upper right
  CushionShape cushions[6];    // cushions 1 to 6: left, right, lower left, upper left, lower right,
                               // upper right
  double bedLeft, bedBottom;   // the cloth bed under the cushions, up to the wooden rail
  double bedRight, bedTop;
  double dropRadius;           // a ball whose centre comes closer to a pocket centre drops
  Rgba cloth, glow;

  TablePoint toPicture(TablePoint p) const { return {p.x, height - p.y}; }
};

// The pool table of eight-ball, nine-ball and the challenge levels,
// "game/table.png", 1122 x 619.
inline constexpr TableShape kPoolTable{
    1122,
    619,
    {{{52, 50}, 29, 29},
     {{52, 570}, 29, 29},
     {{561, 38}, 29, 29},
     {{561, 580}, 29, 29},
     {{1071, 50}, 29, 29},
     {{1071, 570}, 29, 29}},
    {{{65, 105}, {65, 518}, {45, 540}, {45, 80}},
     {{1060, 105}, {1060, 515}, {1080, 540}, {1080, 80}},
     {{103, 62}, {525, 62}, {538, 45}, {85, 45}},
     {{103, 558}, {525, 558}, {538, 578}, {85, 578}},
     {{600, 62}, {1020, 62}, {1038, 45}, {585, 45}},
     {{600, 558}, {1020, 558}, {1038, 578}, {585, 578}}},
    45,
    45,
    1080,
    578,
    29,
    palette::poolCloth,
    palette::poolGlow,
};

// The snooker table, "game/snooker_table.png", 1120 x 618. Its rails are
// narrow: the middle pockets' drop circles (radius 25 around y 22 and 596)
// reach the picture's edges, so their holes are drawn as ellipses 25 wide
// and 20 high around the same centres.
inline constexpr TableShape kSnookerTable{
    1120,
    618,
    {{{40, 40}, 25, 25},
     {{40, 580}, 25, 25},
     {{560, 22}, 25, 20},
     {{560, 596}, 25, 20},
     {{1080, 40}, 25, 25},
     {{1080, 580}, 25, 25}},
    {{{45, 85}, {45, 530}, {25, 555}, {25, 65}},
     {{1076, 85}, {1076, 530}, {1100, 555}, {1100, 65}},
     {{85, 44}, {525, 44}, {538, 25}, {60, 25}},
     {{85, 574}, {525, 574}, {538, 596}, {65, 596}},
     {{595, 44}, {1030, 44}, {1058, 30}, {580, 30}},
     {{595, 574}, {1030, 574}, {1058, 596}, {580, 596}}},
    25,
    25,
    1100,
    596,
    25,
    palette::snookerCloth,
    palette::snookerGlow,
};

// Snooker markings, table coordinates: the baulk line x = 275 between the
// lower and the upper cushion, the D on its left (centre (275, 306), radius
// 80) and the spots of the colours 2 to 7 (yellow, green, brown, blue, pink,
// black).
inline constexpr double kBaulkX = 275;
inline constexpr TablePoint kDCentre{275, 306};
inline constexpr double kDRadius = 80;
inline constexpr TablePoint kColourSpots[6] = {{275, 225}, {275, 306}, {275, 389},
                                               {560, 306}, {710, 306}, {960, 306}};

}  // namespace assetgen
